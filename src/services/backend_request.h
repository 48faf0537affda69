#pragma once

#include "engine/localization.h"
#include "net/backend/backend_client.h"
#include "services/answers.h"

namespace vorrak {

// A failure as the player may read it: in the player's language where the refusal has a term of its own,
// otherwise the backend's words.
inline std::string ErrorText(const backend::Error& failure) {
  return Localization::Find("BackendErrors/" + failure.codeName).value_or(failure.Formatted());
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
