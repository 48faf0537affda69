#pragma once

#include <string>
#include <vector>

#include "content/match_type.h"
#include "content/records/match_results.h"
#include "engine/component.h"

namespace vorrak {

// Fills the store of the last match's results with made-up values when it starts, as the match scene
// does after a real match, so that the lobby's results screen can be looked at without playing.
class MatchResultsPopulator : public Component {
 public:
  static void Describe(Type<MatchResultsPopulator>& type);

  // 6 for three against three, 4 for two against two, else 2.
  static int PlayerCount(MatchType matchType);

  bool canPopulate = false;
  MatchType matchType = MatchType::OneVsOne;
  // One a player, in the order of the guardian lists below.
  std::vector<MatchResultsParams> results;
  std::vector<std::string> guardianUsage1;
  std::vector<std::string> guardianUsage2;
  std::vector<std::string> guardianUsage3;
  std::vector<std::string> guardianUsage4;
  std::vector<std::string> guardianUsage5;
  std::vector<std::string> guardianUsage6;

 private:
  void Start() override;
  const std::vector<std::string>& GuardiansOf(int player) const;
};

}  // namespace vorrak
