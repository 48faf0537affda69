/*
 * Turns a client's callbacks into fields that a test can poll until count rises.
 */
#pragma once

#include <optional>

#include "engine/object.h"
#include "net/backend/error.h"

namespace vorrak::backend {

// Sends one request and keeps what comes of it.
template <class Operation>
struct Outcome : Object {
  template <class Client>
  Outcome(Client& client, const Operation& operation) {
    // Both handlers point to this object, so it has to stay in place until the answer arrives.
    client.Send(operation,
                {*this, [this](const typename Operation::Answer& given) { answer = given, ++count; }},
                {*this, [this](const Error& given) { error = given, ++count; }});
  }

  std::optional<typename Operation::Answer> answer;
  std::optional<Error> error;
  int count = 0;
};

}  // namespace vorrak::backend
