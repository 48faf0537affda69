#pragma once

#include "engine/localization.h"
#include "net/backend/backend_client.h"
#include "services/answers.h"

namespace vorrak {

// A failure as the player may read it, always in the player's language: the refusal's own term where it has
// one, otherwise whether the server was reached at all. The backend's words are English and meant for the
// log.
inline std::string ErrorText(const backend::Error& failure) {
  if (std::optional<std::string> own = Localization::Find("BackendErrors/" + failure.codeName)) return *own;
  return Localization::Get(failure.httpStatus == 0 ? "BackendErrors/ConnectionError" : "BackendErrors/Other");
}

// Sends one request for `owner`. `success` takes the answer or nothing, and a failure reaches `error` as
// text.
template <class Operation, class Success>
void AskBackend(Object& owner, Operation operation, Success success, ErrorCallback error) {
  BackendClient::Current().Send(
      std::move(operation), {owner, std::move(success)},
      {owner, [error](const backend::Error& failure) { error(ErrorText(failure)); }});
}

}  // namespace vorrak
