#pragma once

#include <vector>

#include "engine/component.h"

namespace vorrak {

// Below a hero: shows the glyphs that go with its level.
class HeroicUnitAuraControl : public Component {
 public:
  static void Describe(Type<HeroicUnitAuraControl>& type);

  void ActivateGlyphForLevel(int level);

 private:
  struct Glyph {
    static void Describe(Type<Glyph>& type);

    Handle<GameObject> glyphObject;
    // Counted from 0, and both inclusive.
    int minLevel = 0;
    int maxLevel = 0;
  };

  std::vector<Glyph> glyphs;
};

}  // namespace vorrak
