/*
 * Sends one JSON request to the backend and repeats it while no answer comes or a gateway fails.
 * Begin starts the coroutine Carry, which builds the HTTP request, counts it as pending and
 * fetches until an answer is final or the attempts run out. Conclude then turns that last response
 * into a call of `deliver` or `failure`.
 */
#include "net/backend/backend_caller.h"

#include <fmt/format.h>
#include <sodium.h>

#include "net/http/http.h"

namespace vorrak {
namespace {

using backend::Error;
using backend::ErrorCode;

constexpr double kFirstPauseSeconds = 0.5;

std::string NewRequestId() {
  std::array<std::uint8_t, 16> bytes;
  randombytes_buf(bytes.data(), bytes.size());
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

// No answer, or one from a backend or a proxy that could not serve it just then.
bool IsWorthRepeating(const HttpResponse& response) {
  return response.status == 0 || (response.status >= 502 && response.status <= 504);
}

Error Unreadable(const HttpResponse& response) {
  Error error = Error::Of(ErrorCode::MalformedAnswer, "The backend's answer could not be read");
  // A failed response keeps its real status, say 500; a successful one with an unreadable body
  // keeps the 0 that Error::Of gives.
  if (!response.Succeeded()) error.httpStatus = response.status;
  return error;
}

}  // namespace

void BackendCaller::Begin(Exchange exchange) {
  StartRoutine(Carry(std::move(exchange)));
}

Task BackendCaller::Carry(Exchange exchange) {
  HttpRequest request{.url = exchange.path,
                      .body = std::move(exchange.body),
                      .headers = {{"Content-Type", "application/json"}, {"Request-Id", NewRequestId()}},
                      .timeoutSeconds = patience.secondsEach};
  if (!exchange.credential.empty()) request.headers["Authorization"] = "Bearer " + exchange.credential;

  ++pending;
  HttpResponse response;
  double pause = kFirstPauseSeconds;
  // The pause doubles after each try: with 3 attempts it waits 0.5 and then 1 second, and the
  // third response is final whatever it is.
  for (int attempt = 1;; ++attempt, pause *= 2) {
    co_await Http::Fetch(request, response);
    if (!IsWorthRepeating(response) || attempt == patience.attempts) break;
    co_await RealSeconds(pause);
  }
  // Counted down before Conclude, so a callback that reads PendingRequests no longer finds this
  // request in it.
  --pending;
  Conclude(exchange, response);
}

void BackendCaller::Conclude(const Exchange& exchange, const HttpResponse& response) {
  if (response.status == 0) {
    return exchange.failure(
        Error::Of(ErrorCode::ConnectionError, "Cannot reach the backend: " + response.error));
  }
  try {
    if (response.Succeeded()) return exchange.deliver(response.body);
    const auto error = backend::DecodeJson<Error>(response.body);
    // An error body without a code, such as `{}`, decodes to code 0 and tells the caller nothing.
    exchange.failure(error.code == 0 ? Unreadable(response) : error);
  } catch (const DataError&) {
    exchange.failure(Unreadable(response));
  }
}

}  // namespace vorrak
