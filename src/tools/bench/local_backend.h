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
  LocalBackend(const std::filesystem::path& folder, const std::filesystem::path& titleFolder);

  std::string Url() const { return http.Url(); }

 private:
  const backend::Service service;
  const backend::HttpServer http;
};

}  // namespace vorrak
