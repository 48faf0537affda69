/*
 * Keeps one transport per world, hands requests to it and has it polled in the Receive phase,
 * where the answers come back. Send gives an answer outside 2xx an error text, and Fetch builds on
 * Send by letting a routine wait until the answer has been stored.
 */
#include "net/http/http.h"

#include "engine/world.h"
#include "net/http/curl_transport.h"
#include "net/service_access.h"

namespace vorrak {
namespace {

struct HttpState : Object {
  HttpState() {
    World::Current().On(FramePhase::Receive).Add(*this, [this] {
      if (transport) transport->Poll();
    });
  }

  std::unique_ptr<HttpTransport> transport;
};

}  // namespace

void Http::Send(HttpRequest request, Callback<HttpResponse> answer) {
  if (request.url.starts_with('/')) request.url.insert(0, ServiceAccess::Current().backendUrl);
  std::unique_ptr<HttpTransport>& transport = PerWorld<HttpState>().transport;
  // Made at the first request, so a transport set through UseTransport before then is the one that
  // serves it.
  if (!transport) transport = MakeCurlTransport();
  transport->Start(request, [answer = std::move(answer)](HttpResponse response) {
    // Whole-number division keeps the hundreds: 204 gives 2 and passes, 404 gives 4 and gets "HTTP
    // status 404". An error that the transport has set already is kept.
    if (response.status / 100 != 2 && response.error.empty()) {
      response.error = fmt::format("HTTP status {}", response.status);
    }
    answer(std::move(response));
  });
}

Task Http::Fetch(HttpRequest request, HttpResponse& response) {
  Object waiter;  // takes the callback with it when the routine is stopped
  std::optional<HttpResponse> arrived;
  Send(std::move(request), {waiter, [&arrived](const HttpResponse& answer) { arrived = answer; }});
  co_await Until([&arrived] { return arrived.has_value(); });
  response = *std::move(arrived);
}

void Http::UseTransport(std::unique_ptr<HttpTransport> transport) {
  PerWorld<HttpState>().transport = std::move(transport);
}

}  // namespace vorrak
