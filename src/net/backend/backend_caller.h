#pragma once

#include <functional>
#include <string>

#include "engine/event.h"
#include "net/backend/error.h"
#include "net/backend/json_codec.h"

namespace vorrak {

struct HttpResponse;

// What the backend's two clients share. Each request is answered exactly once, in a later frame. One that
// gets no answer is sent again under the same request id, so the backend carries it out at most once.
class BackendCaller : public Object {
 public:
  // Those not answered yet. A program that is about to quit waits for its writes.
  int PendingRequests() const { return pending; }

 protected:
  struct Patience {
    int attempts = 1;
    double secondsEach = 0;
  };

  explicit BackendCaller(Patience patience) : patience(patience) {}

  template <class Operation>
  void Post(const Operation& operation, std::string credential, Callback<typename Operation::Answer> success,
            Callback<backend::Error> failure) {
    Begin({Operation::kPath, backend::EncodeJson(operation), std::move(credential),
           [success = std::move(success)](const std::string& json) {
             success(backend::DecodeJson<typename Operation::Answer>(json));
           },
           std::move(failure)});
  }

 private:
  struct Exchange {
    std::string path;
    std::string body;
    std::string credential;
    std::function<void(const std::string& json)> deliver;  // throws DataError
    Callback<backend::Error> failure;
  };

  void Begin(Exchange exchange);
  Task Carry(Exchange exchange);
  static void Conclude(const Exchange& exchange, const HttpResponse& response);

  Patience patience;
  int pending = 0;
};

}  // namespace vorrak
