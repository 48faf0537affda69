// The client's names for what the backend keeps. The keys of rewards and battle statistics are settings.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/clock.h"

namespace vorrak {

namespace data_keys {

inline constexpr auto kCatalogVersion = "Gloam Store";
// The item class of the offers of premium currency, which has no ItemType.
inline constexpr auto kGloamPointClass = "GloamPoint";
inline constexpr auto kRatingStatistic = "Rating";

// Player data that the client writes.
inline constexpr auto kCurrentPortrait = "CurrentPortrait";
inline constexpr auto kFirstEpicCard = "FirstEpicCard";
inline constexpr auto kUpgrades = "Upgrades";
inline constexpr auto kHasSpentHc = "HasSpentHc";

}  // namespace data_keys

using TextMap = std::map<std::string, std::string>;
// By currency code or statistic name.
using Amounts = std::map<std::string, int>;

// Stored texts are not to be trusted: one that does not read as asked counts as absent.
std::optional<std::string> FindText(const TextMap& data, const std::string& key);
std::optional<int> FindInt(const TextMap& data, const std::string& key);
std::optional<DateTime> FindDate(const TextMap& data, const std::string& key);

}  // namespace vorrak
