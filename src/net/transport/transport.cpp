#include "net/transport/transport.h"

#include <chrono>

#include "engine/world.h"

namespace vorrak {

std::unique_ptr<Transport> Transport::Create(Medium medium) {
  if (const auto& create = PerWorld<TransportOverride>().create) return create(medium);
  return medium == Medium::Udp ? CreateUdpTransport() : CreateTcpTransport();
}

double Transport::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace vorrak
