#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace vorrak {

// What one kind of bot brings into a match.
struct BotLoadout {
  static void Describe(Type<BotLoadout>& type);

  std::string hero;
  std::array<std::string, 3> guardians;
  // Card group ids. A smaller deck takes the first of them.
  std::array<std::string, 7> cards;
  std::vector<std::string> skins;
};

// The hand-made loadouts that bots draw from.
class BotLoadouts : public Asset {
 public:
  static void Describe(Type<BotLoadouts>& type);

  // Logs an error and gives nothing when there is none.
  const BotLoadout* GetRandomLoadout() const;
  // Logs an error for each guardian that is unknown or named twice.
  bool ValidateUnits() const;

  std::vector<BotLoadout> loadouts;

 private:
  void OnLoaded() override;
};

}  // namespace vorrak
