/*
 * Provides the world's server client and its patience: six attempts of 4 seconds each, with pauses
 * of 15.5 seconds in total.
 */
#include "net/backend/backend_server_client.h"

#include "engine/world.h"

namespace vorrak {

BackendServerClient& BackendServerClient::Current() {
  return PerWorld<BackendServerClient>();
}

BackendServerClient::BackendServerClient() : BackendCaller({.attempts = 6, .secondsEach = 4}) {}

}  // namespace vorrak
