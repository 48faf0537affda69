/*
 * Ties the fields of SkinData and Skin to the names the type system knows them by, so renaming a
 * string here breaks the match with existing data.
 */
#include "units/skin.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Skin);

void SkinData::Describe(Type<SkinData>& type) {
  type.Field("prefabID", &SkinData::prefabID)
      .Field("skinId", &SkinData::skinId)
      .Field("spriteID", &SkinData::spriteID)
      .Field("secondarySpriteID", &SkinData::secondarySpriteID);
}

void Skin::Describe(Type<Skin>& type) {
  type.Field("baseGuardianID", &Skin::baseGuardianID)
      .Field("upgrade", &Skin::upgrade)
      .Field("downgrade", &Skin::downgrade);
}

}  // namespace vorrak
