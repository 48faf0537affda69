#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"

namespace vorrak {

struct HttpRequest {
  // One that begins with "/" is on the backend: "/documents/staging/balance.json".
  std::string url;
  // With a body the request is a POST.
  std::optional<std::string> body;
  std::map<std::string, std::string> headers;
  double timeoutSeconds = 15;
};

struct HttpResponse {
  bool Succeeded() const { return error.empty(); }

  int status = 0;  // 0 when no answer came
  std::string body;
  std::string error;  // empty exactly when the status is 2xx
};

// Carries one world's requests. Tests put their own in place of the network.
class HttpTransport {
 public:
  using Finish = std::function<void(HttpResponse)>;

  virtual ~HttpTransport() = default;

  // `finish` is to be called once, inside a later Poll; with the status 0 and an error after a time-out.
  virtual void Start(const HttpRequest& request, Finish finish) = 0;
  virtual void Poll() = 0;
};

// The current world's web requests. Each is answered exactly once, at the start of a later frame.
class Http {
 public:
  static void Send(HttpRequest request, Callback<HttpResponse> answer);

  // For routines: `HttpResponse response; co_await Http::Fetch({.url = address}, response);`
  static Task Fetch(HttpRequest request, HttpResponse& response);

  // Before the world's first request.
  static void UseTransport(std::unique_ptr<HttpTransport> transport);
};

}  // namespace vorrak
