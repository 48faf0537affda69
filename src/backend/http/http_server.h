#pragma once

#include <memory>
#include <string>

namespace vorrak::backend {

class Service;

struct ListenOptions {
  std::string address = "127.0.0.1";
  int port = 0;  // 0 takes any free port
  // PEM files. With them the server speaks HTTPS; without them it refuses any address but loopback.
  std::string certificateFile;
  std::string privateKeyFile;
};

// Serves a Service over HTTP on threads of its own, from its construction to its destruction. Requests
// that it has read by then are carried out and answered, for up to 30 s; others are closed unanswered.
class HttpServer {
 public:
  // Throws std::runtime_error when it cannot listen.
  HttpServer(const Service& service, const ListenOptions& options);
  ~HttpServer();

  // "http://127.0.0.1:7000"
  std::string Url() const;

 private:
  class Loop;

  std::unique_ptr<Loop> loop;
};

}  // namespace vorrak::backend
