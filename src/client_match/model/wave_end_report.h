#pragma once

#include <string>

#include "engine/task.h"

namespace vorrak {

// What happened in the player's own lane in one combat phase.
struct WaveEndReportData {
  void Clear() { *this = {}; }
  std::string ToString() const;
  // Clears the report and fills it in until the running combat phase ends. It must outlast the routine.
  Task Gather();

  int goldEarned = 0;
  int plasmaEarned = 0;
  int voidKilled = 0;
  // The most attackers that were alive at once.
  int voidTotal = 0;
  int guardiansLost = 0;
  int guardiansTotal = 0;
  bool laneLost = false;
  // A lane of the player's team, the own one or an ally's, let the wave through.
  bool teamLaneLost = false;
};

}  // namespace vorrak
