// A backend inside the benchmark's own process, on loopback, for the programs and players that a bench
// starts.
#pragma once

#include <filesystem>
#include <string>

#include "backend/http/http_server.h"
#include "backend/service.h"

namespace vorrak {

class LocalBackend {
 public:
  // Keeps its database in `folder`, and serves the catalogue, title data and documents of `titleFolder`.
  // Servers that read or change accounts call it with `serverKey`; without one, none can.
  LocalBackend(const std::filesystem::path& folder, const std::filesystem::path& titleFolder,
               std::string serverKey = {});

  std::string Url() const { return http.Url(); }

  // A new account, made as a first start of the game on that device makes it, holding what a new player's
  // first visit to the lobby gives. Its id. Needs the server key.
  std::string CreatePlayer(const std::string& deviceId) const;

 private:
  // The answer's body. Throws when the request fails.
  std::string Post(const std::string& path, const std::string& body, const std::string& credential) const;

  const std::string serverKey;
  const backend::Service service;
  const backend::HttpServer http;
};

}  // namespace vorrak
