#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorrak {

// How often each account placed each guardian in one match. It travels with the results as a text,
// "acc1-g1=2,g2=0?acc2-g3=1", so no id may contain one of those four signs.
class GuardianMatchUsage {
 public:
  // Guardian ids with their counts, in the order in which they were first named.
  using Counts = std::vector<std::pair<std::string, int>>;

  GuardianMatchUsage() = default;
  explicit GuardianMatchUsage(std::string_view encoded) { Decode(encoded); }

  // Adds to what is there. Malformed pairs are skipped.
  void Decode(std::string_view encoded);
  std::string GetEncoded() const;

  void AddUser(std::string_view userID) { Entry(userID); }
  // Sets each of those guardians to 0.
  void InitializeUsage(std::string_view userID, std::span<const std::string> guardianIDs);
  // Counts one more.
  void AddUsage(std::string_view userID, std::string_view guardianID);
  // Only for a guardian that the account does not list yet.
  void AddUsage(std::string_view userID, std::string_view guardianID, int count);
  void RemoveUsage(std::string_view userID, std::string_view guardianID);

  // Empty for an unknown account.
  Counts GetUsageForUser(std::string_view userID) const;

 private:
  Counts& Entry(std::string_view userID);
  int& Count(std::string_view userID, std::string_view guardianID, int whenNew);

  std::vector<std::pair<std::string, Counts>> guardianUsage;
};

}  // namespace vorrak
