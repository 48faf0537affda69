#pragma once

#include <cstdint>

#include "content/team_id.h"

namespace vorrak {

// Lanes are numbered from 0. Even ones belong to team A and odd ones to team B.
using LaneId = std::int8_t;

inline constexpr LaneId kNoLane = -1;
inline constexpr int kMaxLanes = 6;

}  // namespace vorrak
