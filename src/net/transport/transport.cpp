/*
 * Chooses the transport for a medium, with the world's override going before real sockets, and
 * supplies the clocks by which silence is judged.
 */
#include "net/transport/transport.h"

#include <algorithm>
#include <chrono>

#include "engine/world.h"

namespace vorrak {
namespace {

constexpr double kLongestCountedFrame = 1;

}  // namespace

std::unique_ptr<Transport> Transport::Create(Medium medium) {
  if (const auto& create = PerWorld<TransportOverride>().create) return create(medium);
  return medium == Medium::Udp ? CreateUdpTransport() : CreateTcpTransport();
}

double Transport::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PatienceClock::Advance(const Transport& transport) {
  const double reading = transport.Now();
  // The first call adds nothing, having no earlier reading. Readings of 10, 10.5 and 15 add 0, 0.5
  // and 1.
  elapsed += std::clamp(reading - lastReading.value_or(reading), 0.0, kLongestCountedFrame);
  lastReading = reading;
}

}  // namespace vorrak
