#include "net/http/curl_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_map>

#include "net/service_access.h"

namespace vorrak {
namespace {

constexpr size_t kLargestAnswer = 32 << 20;
constexpr long kConnectionsPerHost = 64;

struct Transfer {
  // The header list has to outlive the handle.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
  HttpResponse response;
  HttpTransport::Finish finish;
};

size_t AppendToBody(char* bytes, size_t size, size_t count, void* target) {
  std::string& body = *static_cast<std::string*>(target);
  if (body.size() + size * count > kLargestAnswer) return 0;
  body.append(bytes, size * count);
  return size * count;
}

class CurlTransport : public HttpTransport {
 public:
  CurlTransport() {
    curl_multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, kConnectionsPerHost);
  }

  ~CurlTransport() override {
    for (const auto& [handle, transfer] : transfers) curl_multi_remove_handle(multi.get(), handle);
  }

  void Start(const HttpRequest& request, Finish finish) override {
    auto transfer = std::make_unique<Transfer>();
    transfer->finish = std::move(finish);
    Configure(*transfer, request);
    CURL* handle = transfer->handle.get();
    transfers.emplace(handle, std::move(transfer));
    curl_multi_add_handle(multi.get(), handle);
    // Sending now saves a frame, which on a server is a tenth of a second.
    Advance();
  }

  void Poll() override {
    if (transfers.empty()) return;
    Advance();
    std::vector<std::unique_ptr<Transfer>> finished;
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
      if (message->msg == CURLMSG_DONE)
        finished.push_back(Conclude(message->easy_handle, message->data.result));
    }
    for (const auto& transfer : finished) transfer->finish(std::move(transfer->response));
  }

 private:
  static void Configure(Transfer& transfer, const HttpRequest& request) {
    CURL* handle = transfer.handle.get();
    const auto addHeader = [&](const std::string& line) {
      transfer.headers.reset(curl_slist_append(transfer.headers.release(), line.c_str()));
    };
    addHeader("Expect:");
    for (const auto& [name, value] : request.headers) addHeader(name + ": " + value);

    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                     std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer.headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer.response.body);
    const std::string& trusted = ServiceAccess::Current().trustedCertificates;
    if (!trusted.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, trusted.c_str());
    if (request.body) {
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
      curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.body->data());
    }
  }

  void Advance() {
    int running = 0;
    curl_multi_perform(multi.get(), &running);
  }

  std::unique_ptr<Transfer> Conclude(CURL* handle, CURLcode result) {
    std::unique_ptr<Transfer> transfer = std::move(transfers.extract(handle).mapped());
    if (result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
      transfer->response.status = static_cast<int>(status);
    } else {
      transfer->response = {.error = curl_easy_strerror(result)};
    }
    curl_multi_remove_handle(multi.get(), handle);
    return transfer;
  }

  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlTransport() {
  return std::make_unique<CurlTransport>();
}

}  // namespace vorrak
