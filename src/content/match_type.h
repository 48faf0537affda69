#pragma once

#include "engine/enum_names.h"

namespace vorrak {

enum class MatchType { None, Local, Practice, OneVsOne, TwoVsTwo, ThreeVsThree };
VORRAK_ENUM(MatchType, None, Local, Practice, OneVsOne, TwoVsTwo, ThreeVsThree)

// The humans and bots of a match that the lobby makes: 1 for practice, 2, 4 or 6, and 0 for any other kind.
constexpr int GetTotalPlayersForGameType(MatchType type) {
  switch (type) {
    case MatchType::Practice:
      return 1;
    case MatchType::OneVsOne:
      return 2;
    case MatchType::TwoVsTwo:
      return 4;
    case MatchType::ThreeVsThree:
      return 6;
    default:
      return 0;
  }
}

}  // namespace vorrak
