#pragma once

#include "net/backend/backend_client.h"
#include "services/answers.h"

namespace vorrak {

// Sends one request for `owner`. `success` takes the answer or nothing, and a failure reaches `error` as
// text.
template <class Operation, class Success>
void AskBackend(Object& owner, Operation operation, Success success, ErrorCallback error) {
  BackendClient::Current().Send(
      std::move(operation), {owner, std::move(success)},
      {owner, [error](const backend::Error& failure) { error(failure.Formatted()); }});
}

}  // namespace vorrak
