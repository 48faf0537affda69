/*
 * Counts guardian placements per account and turns the counts into text and back. Accounts and
 * their guardians are lists of pairs, searched from the front, which keeps the order of first
 * naming in the encoded text. Entry and Count add what is missing, and the methods that change
 * counts go through them.
 */
#include "match/protocol/guardian_match_usage.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/text.h"

namespace vorrak {
namespace {

template <class Pairs>
auto FindKey(Pairs& pairs, std::string_view key) {
  return std::ranges::find_if(pairs, [&](const auto& pair) { return pair.first == key; });
}

}  // namespace

// "acc1-g1=2,g2=0" gives the half "acc1", then the pairs "g1=2" and "g2=0". An account is added
// before its pairs are read, so it is kept even if none of them is usable.
void GuardianMatchUsage::Decode(std::string_view encoded) {
  for (const std::string& block : Split(encoded, "?")) {
    if (block.empty()) continue;
    const std::vector<std::string> halves = Split(block, "-");
    const std::string& userID = halves.front();
    AddUser(userID);
    if (halves.size() < 2) continue;
    // Cut from the block itself, just past the account id and its dash.
    for (const std::string& pair : Split(std::string_view(block).substr(userID.size() + 1), ",")) {
      const std::vector<std::string> sides = Split(pair, "=");
      if (sides.size() != 2) continue;
      if (const auto count = ParseInt(sides[1])) AddUsage(userID, sides[0], *count);
    }
  }
}

// An account without guardians becomes "acc1-", which Decode reads back as an account with no
// counts.
std::string GuardianMatchUsage::GetEncoded() const {
  std::vector<std::string> blocks;
  for (const auto& [userID, counts] : guardianUsage) {
    std::vector<std::string> pairs;
    for (const auto& [guardianID, count] : counts) pairs.push_back(fmt::format("{}={}", guardianID, count));
    blocks.push_back(userID + "-" + Join(pairs, ","));
  }
  return Join(blocks, "?");
}

void GuardianMatchUsage::InitializeUsage(std::string_view userID, std::span<const std::string> guardianIDs) {
  AddUser(userID);
  for (const std::string& guardianID : guardianIDs) {
    // The assignment also resets a guardian that is already listed; the 0 passed in only serves a
    // new one.
    if (!guardianID.empty()) Count(userID, guardianID, 0) = 0;
  }
}

void GuardianMatchUsage::AddUsage(std::string_view userID, std::string_view guardianID) {
  // A new guardian starts at 0, so its first placement makes 1.
  if (!userID.empty() && !guardianID.empty()) ++Count(userID, guardianID, 0);
}

void GuardianMatchUsage::AddUsage(std::string_view userID, std::string_view guardianID, int count) {
  // The count is used only for a new entry: "g1=2,g1=5" leaves g1 at 2.
  Count(userID, guardianID, count);
}

void GuardianMatchUsage::RemoveUsage(std::string_view userID, std::string_view guardianID) {
  Counts& counts = Entry(userID);
  // A guardian that is not listed is left out rather than added.
  if (const auto found = FindKey(counts, guardianID); found != counts.end()) --found->second;
}

GuardianMatchUsage::Counts GuardianMatchUsage::GetUsageForUser(std::string_view userID) const {
  const auto found = FindKey(guardianUsage, userID);
  return found == guardianUsage.end() ? Counts() : found->second;
}

// The reference points into a vector, so it holds only until another account is added.
GuardianMatchUsage::Counts& GuardianMatchUsage::Entry(std::string_view userID) {
  const auto found = FindKey(guardianUsage, userID);
  return found == guardianUsage.end() ? guardianUsage.emplace_back(userID, Counts()).second : found->second;
}

int& GuardianMatchUsage::Count(std::string_view userID, std::string_view guardianID, int whenNew) {
  Counts& counts = Entry(userID);
  const auto found = FindKey(counts, guardianID);
  return found == counts.end() ? counts.emplace_back(guardianID, whenNew).second : found->second;
}

}  // namespace vorrak
