/*
 * Finds the handler for a request and runs guarded work in one transaction, after checking who
 * calls. For a write, RunOnce wraps the work: it answers from a stored receipt if there is one,
 * and otherwise does the work and stores its answer. A player must be authenticated before that,
 * because the player id is part of the receipt's id.
 */
#include "backend/routes.h"

#include "backend/accounts/accounts.h"
#include "backend/refusal.h"

namespace vorrak::backend {
namespace {

// Far longer than any caller keeps repeating a request.
constexpr std::chrono::hours kReceiptLifetime(24);

// The receipt is written in the transaction of the work, so there is never one without the other.
std::string RunOnce(const Call& call, const std::function<std::string(const Call&)>& work) {
  const Request& request = call.request;
  RequireName("Request-Id", request.requestId);
  const std::string id = request.requestId + "/" + call.playerId;
  const std::string requestHash = Fingerprint(request.target + "\n" + request.body);

  // Without the lock before the lookup, two repeats arriving together could both find no receipt
  // and both do the work.
  call.database.Lock(id);
  for (const auto& [hash, answer] : call.database.Query<std::string, std::string>(
           "SELECT request_hash, answer FROM receipts WHERE id = ?", id)) {
    if (hash != requestHash)
      throw Refusal(ErrorCode::RequestIdReused, "The request id belongs to another request");
    return answer;
  }
  std::string answer = work(call);
  call.database.Execute("INSERT INTO receipts (id, request_hash, answer, expires_at) VALUES (?, ?, ?, ?)", id,
                        requestHash, answer, ToStored(call.now + kReceiptLifetime));
  return answer;
}

}  // namespace

void Routes::Add(const std::string& method, const std::string& path, Handler handler, Pace pace) {
  routes[method + " " + path] = {std::move(handler), pace};
}

const Routes::Route* Routes::Find(const std::string& method, std::string_view path) const {
  // For "/files/a/b" the folder is "/files/". Deeper folders are not tried, and an exact path wins
  // over the folder.
  const std::string_view folder = path.substr(0, path.find('/', 1) + 1);
  for (std::string_view candidate : {path, folder}) {
    const auto found = routes.find(method + " " + std::string(candidate));
    if (found != routes.end()) return &found->second;
  }
  return nullptr;
}

Response Routes::RunGuarded(const Context& context, Caller caller, Effect effect, const Work& work) {
  const std::string& serverKey = context.options.serverKey;
  // While no server key is set, server calls are refused, whatever credential they bring.
  if (caller == Caller::Server &&
      (serverKey.empty() || !SameSecret(context.request.Credential(), serverKey))) {
    throw Refusal(ErrorCode::NotAuthenticated, "The server key is missing or wrong");
  }
  return {.body = context.Transact([&](Call& call) {
    if (caller == Caller::Player) call.playerId = Accounts(call).Authenticate();
    return effect == Effect::Write ? RunOnce(call, work) : work(call);
  })};
}

}  // namespace vorrak::backend
