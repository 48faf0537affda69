#include "backend/refusal.h"
#include "backend/routes.h"
#include "engine/text.h"
#include "net/backend/client_operations.h"

namespace vorrak::backend {
namespace {

constexpr std::string_view kDocuments = "/documents/";

CatalogEntries ServeCatalog(const Call& call, const GetCatalog& request) {
  call.title.RequireCatalog(request.catalog);
  return {call.title.catalog.Entries()};
}

Data ServeTitleData(const Call& call, const GetTitleData& request) {
  return {OnlyNamed(call.title.data, request.keys)};
}

ScriptRun ServeScript(const Call&, const RunScript& request) {
  return {.error = ScriptError{.message =
                                   fmt::format("No function named \"{}\" is registered", request.function)}};
}

Response ServeDocument(const Context& context) {
  const std::vector<std::string> path = Split(context.request.Path().substr(kDocuments.size()), "/");
  std::optional<std::string> document =
      path.size() == 2 ? context.title.Document(path[0], path[1]) : std::nullopt;
  if (!document) throw Refusal(ErrorCode::NotFound, "No such document");
  return {.body = *std::move(document)};
}

// Healthy is able to write: a full disk or a database that has become read-only still answers reads. The
// change is undone within the transaction, yet the database has to write it.
Response ServeHealth(const Context& context) {
  context.Transact([](const Call& call) {
    call.database.Execute("UPDATE schema_version SET version = version + 1");
    call.database.Execute("UPDATE schema_version SET version = version - 1");
  });
  return {.body = EncodeJson(Done{})};
}

}  // namespace

void AddTitleRoutes(Routes& routes) {
  routes.ForPlayers(ServeCatalog, Effect::Read);
  routes.ForPlayers(ServeTitleData, Effect::Read);
  routes.ForPlayers(ServeScript, Effect::Read);
  routes.Add("GET", std::string(kDocuments), ServeDocument);
  routes.Add("GET", "/health", ServeHealth);
}

}  // namespace vorrak::backend
