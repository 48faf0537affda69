// A player's keys and texts.
#pragma once

#include "backend/call.h"

namespace vorrak::backend {

enum class Visibility { Private, Public };

// The entries with one of `keys` (all when there are none) that are at least as visible as `lowest`.
TextMap ReadPlayerData(const Call& call, const std::string& playerId, const Names& keys, Visibility lowest);

void WritePlayerData(const Call& call, const std::string& playerId, const TextMap& data,
                     Visibility visibility);
void RemovePlayerData(const Call& call, const std::string& playerId, const Names& keys);

}  // namespace vorrak::backend
