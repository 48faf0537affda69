/*
 * Wraps the backend client's callbacks in tasks, so that a reward rule can read, decide and write
 * as one straight routine. The requests go through Ask, which waits until either the caller's
 * answer or its error is filled. Values that were read can come back as the condition of a change,
 * and an AccountGate::Pass held over the whole sequence keeps a second one for that account out.
 */
#include "lobby_server/rewards/backend_steps.h"

#include "core/log.h"
#include "engine/text.h"
#include "net/backend/backend_server_client.h"

namespace vorrak {
namespace {

template <class Operation>
Task Ask(Operation operation, std::optional<typename Operation::Answer>& answer,
         std::optional<backend::Error>& error) {
  Object asker;
  BackendServerClient::Current().Send(operation,
                                      {asker, [&](const Operation::Answer& given) { answer = given; }},
                                      {asker, [&](const backend::Error& given) { error = given; }});
  // Both must come in empty: a leftover value would end the wait before the reply.
  co_await Until([&] { return answer || error; });
  if (error) Log::Warning("{} for {} failed: {}", Operation::kPath, operation.playerId, error->Formatted());
}

}  // namespace

std::optional<int> StoredValues::Count(const std::string& key) const {
  const auto found = texts.find(key);
  if (found == texts.end() || found->second.empty()) return 0;
  const std::optional<int> count = ParseInt(found->second);
  // An empty result compares as less than 0, so "7" gives 7, while "-2" and "abc" give nothing.
  return count >= 0 ? count : std::nullopt;
}

std::optional<DateTime> StoredValues::Date(const std::string& key) const {
  const auto found = texts.find(key);
  return found == texts.end() || found->second.empty() ? kEarliestDate : ParseDate(found->second);
}

Task ReadStoredValues(std::string playerId, std::vector<std::string> keys,
                      std::optional<StoredValues>& values) {
  std::optional<backend::Data> answer;
  std::optional<backend::Error> error;
  co_await Ask(backend::GetUserData{std::move(playerId), keys}, answer, error);
  if (!answer) co_return;
  values = {std::move(answer->data)};
  // A key that the player lacks gets an empty text, so a change conditional on these values also
  // covers its absence.
  for (const std::string& key : keys) values->texts.try_emplace(key);
}

Task ReadInventory(std::string playerId, std::optional<backend::Inventory>& inventory) {
  std::optional<backend::Error> error;
  co_await Ask(backend::GetUserInventory{std::move(playerId)}, inventory, error);
}

Task ChangePlayer(backend::ChangePlayer change, ChangeOutcome& outcome) {
  std::optional<backend::Granted> granted;
  co_await Ask(std::move(change), granted, outcome.error);
  if (!granted) co_return;
  for (const backend::ItemInstance& item : granted->items) outcome.grantedIds.push_back(item.itemId);
}

AccountGate::Pass::Pass(AccountGate& gate, const std::string& accountId) : accounts(gate.accounts) {
  // Only the first pass for an account gets an entry. A refused one has nothing to erase, so its
  // end leaves the first in place.
  if (const auto [position, isNew] = accounts->insert(accountId); isNew) entry = position;
}

AccountGate::Pass::~Pass() {
  // Set iterators stay valid while other accounts come and go.
  if (entry) accounts->erase(*entry);
}

}  // namespace vorrak
