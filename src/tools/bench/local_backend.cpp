#include "tools/bench/local_backend.h"

#include <fmt/format.h>

#include <stdexcept>

#include "backend/secrets.h"
#include "net/backend/client_operations.h"
#include "net/backend/json_codec.h"
#include "net/backend/server_operations.h"

namespace vorrak {
namespace {

// What the lobby grants an account on its first visit.
constexpr auto kStarterBundle = "noobie_items";
constexpr auto kTitleId = "vorrak";

}  // namespace

LocalBackend::LocalBackend(const std::filesystem::path& folder, const std::filesystem::path& titleFolder,
                           std::string serverKey)
    : serverKey(std::move(serverKey)),
      service({.database = "sqlite:" + (folder / "backend.db").string(),
               .titleFolder = titleFolder,
               .serverKey = this->serverKey}),
      http(service, {}) {}

std::string LocalBackend::CreatePlayer(const std::string& deviceId) const {
  const auto login = backend::DecodeJson<backend::Login>(
      Post(backend::LoginWithDevice::kPath,
           backend::EncodeJson(
               backend::LoginWithDevice{.deviceId = deviceId, .createAccount = true, .titleId = kTitleId}),
           ""));
  Post(backend::GrantItem::kPath, backend::EncodeJson(backend::GrantItem{login.playerId, kStarterBundle}),
       serverKey);
  return login.playerId;
}

std::string LocalBackend::Post(const std::string& path, const std::string& body,
                               const std::string& credential) const {
  const backend::Response response =
      service.Handle({"POST", path, "Bearer " + credential, backend::NewSecret(), body});
  if (response.status != 200)
    throw std::runtime_error(
        fmt::format("{} failed: {}", path, backend::DecodeJson<backend::Error>(response.body).Formatted()));
  return response.body;
}

}  // namespace vorrak
