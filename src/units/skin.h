#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

// A look that a unit can be bought in.
struct SkinData {
  static void Describe(Type<SkinData>& type);

  // The catalog ids of its template and of the item that unlocks it.
  std::string prefabID;
  std::string skinId;
  std::string spriteID;
  std::string secondarySpriteID;
};

// On a skin's template: which unit it dresses, and the skins above and below it in the upgrade line.
class Skin : public Component {
 public:
  static void Describe(Type<Skin>& type);

  std::string baseGuardianID;
  std::string upgrade;
  std::string downgrade;
};

}  // namespace vorrak
