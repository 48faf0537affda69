/*
 * Shows the glyph objects whose level range contains the hero's level and hides the others.
 */
#include "units/hero/heroic_unit_aura_control.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(HeroicUnitAuraControl);

void HeroicUnitAuraControl::Describe(Type<HeroicUnitAuraControl>& type) {
  type.Field("glyphs", &HeroicUnitAuraControl::glyphs);
}

void HeroicUnitAuraControl::Glyph::Describe(Type<Glyph>& type) {
  type.Field("glyphObject", &Glyph::glyphObject)
      .Field("minLevel", &Glyph::minLevel)
      .Field("maxLevel", &Glyph::maxLevel);
}

// Both bounds count: with ranges 0 to 2 and 3 to 5, level 3 shows the second. Overlapping ranges
// show together.
void HeroicUnitAuraControl::ActivateGlyphForLevel(int level) {
  for (const Glyph& glyph : glyphs)
    glyph.glyphObject->SetActive(glyph.minLevel <= level && level <= glyph.maxLevel);
}

}  // namespace vorrak
