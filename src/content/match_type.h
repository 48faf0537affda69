#pragma once

#include "engine/enum_names.h"

namespace vorrak {

enum class MatchType { None, Local, Practice, OneVsOne, TwoVsTwo, ThreeVsThree };
VORRAK_ENUM(MatchType, None, Local, Practice, OneVsOne, TwoVsTwo, ThreeVsThree)

}  // namespace vorrak
