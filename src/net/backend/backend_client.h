#pragma once

#include <deque>

#include "net/backend/backend_caller.h"
#include "net/backend/client_operations.h"
#include "net/connection.h"

namespace vorrak {

// A player's door to the backend, and the holder of the session:
//
//   BackendClient::Current().Send(backend::GetCatalog{.catalog = version},
//                                 {*this, [](const backend::CatalogEntries& catalog) { ... }},
//                                 {*this, [](const backend::Error& error) { ... }});
class BackendClient : public BackendCaller {
 public:
  static BackendClient& Current();

  BackendClient();

  bool IsLoggedIn() const { return !ticket.empty(); }
  const std::string& PlayerId() const { return playerId; }
  // Goes on as the player of that login, as after every login that it sends itself.
  void TakeSession(const backend::Login& login);

  // Takes any request of client_operations.h.
  template <class Operation>
  void Send(Operation operation, Callback<typename Operation::Answer> success = {},
            Callback<backend::Error> failure = {}) {
    if constexpr (requires { operation.titleId; }) operation.titleId = titleId;
    if constexpr (std::is_same_v<typename Operation::Answer, backend::Login>) {
      bool onlyIfCreated = false;
      if constexpr (requires { operation.onlyIfCreated; }) onlyIfCreated = operation.onlyIfCreated;
      success = AfterTakingSession(std::move(success), onlyIfCreated);
    }
    Post(operation, ticket, std::move(success), std::move(failure));
  }

  // These go out one at a time, so that an earlier write never overtakes a later one.
  void Send(backend::UpdateUserData update, Callback<backend::Done> success = {},
            Callback<backend::Error> failure = {});

  // For connecting to a lobby or a match as whoever is logged in at that moment.
  static TokenSource Tokens(Audience audience);

  std::string titleId = "vorrak";

 private:
  struct Write {
    backend::UpdateUserData update;
    std::string ticket;
    Callback<backend::Done> success;
    Callback<backend::Error> failure;
  };

  Callback<backend::Login> AfterTakingSession(Callback<backend::Login> success, bool onlyIfCreated);
  void PostOldestWrite();
  Write FinishOldestWrite();

  std::string ticket;
  std::string playerId;
  std::deque<Write> writes;
};

}  // namespace vorrak
