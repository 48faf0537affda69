/*
 * Keeps one row per player and key, so writing an existing key replaces its text and its
 * visibility. Writing and removing send one statement per key and rely on the caller's transaction
 * to make the batch all or nothing.
 */
#include "backend/players/player_data.h"

#include "backend/refusal.h"

namespace vorrak::backend {

TextMap ReadPlayerData(const Call& call, const std::string& playerId, const Names& keys, Visibility lowest) {
  TextMap data;
  // The order of the enum does the filtering: Private is 0 and lets rows of both kinds through,
  // while Public is 1 and leaves only those stored with 1.
  for (auto& [key, value] : call.database.Query<std::string, std::string>(
           "SELECT name, value FROM player_data WHERE account_id = ? AND is_public >= ?", playerId,
           static_cast<int64_t>(lowest))) {
    data.emplace(std::move(key), std::move(value));
  }
  return OnlyNamed(std::move(data), keys);
}

void WritePlayerData(const Call& call, const std::string& playerId, const TextMap& data,
                     Visibility visibility) {
  constexpr size_t kLargestValue = 4096;
  for (const auto& [key, value] : data) {
    RequireName("key", key);
    // size() counts bytes, so 4096 bytes pass and 4097 do not, even if they make fewer characters.
    if (value.size() > kLargestValue) throw Refusal::InvalidField("data", "A value is too long");
    call.database.Execute(
        "INSERT INTO player_data (account_id, name, value, is_public) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value, is_public = excluded.is_public",
        playerId, key, value, static_cast<int64_t>(visibility));
  }
}

void RemovePlayerData(const Call& call, const std::string& playerId, const Names& keys) {
  for (const std::string& key : keys) {
    call.database.Execute("DELETE FROM player_data WHERE account_id = ? AND name = ?", playerId, key);
  }
}

}  // namespace vorrak::backend
