#pragma once

#include "net/backend/backend_caller.h"
#include "net/backend/server_operations.h"
#include "net/service_access.h"

namespace vorrak {

// A game server's door to the backend. It needs ServiceAccess::serverKey, and keeps trying for long enough
// to outlast a restart of the backend.
class BackendServerClient : public BackendCaller {
 public:
  static BackendServerClient& Current();

  BackendServerClient();

  // Takes any request of server_operations.h.
  template <class Operation>
  void Send(const Operation& operation, Callback<typename Operation::Answer> success = {},
            Callback<backend::Error> failure = {}) {
    Post(operation, ServiceAccess::Current().serverKey, std::move(success), std::move(failure));
  }
};

}  // namespace vorrak
