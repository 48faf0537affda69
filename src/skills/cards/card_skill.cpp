/*
 * Binds the authored keys of a card level to the members that hold them. Keys and members differ
 * in name: "cost" fills PlasmaCharges and "power" fills perWavePowerStatData.
 */
#include "skills/cards/card_skill.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(CardSkill);

void CardConfiguration::Describe(Type<CardConfiguration>& type) {
  type.Field("cost", &CardConfiguration::PlasmaCharges)
      .Field("range", &CardConfiguration::CardRange)
      .Field("cooldown", &CardConfiguration::CoolDown)
      .Field("power", &CardConfiguration::perWavePowerStatData)
      .Field("shake", &CardConfiguration::shakeParameters)
      .Field("role", &CardConfiguration::mainRoleSprite)
      .Field("secondRole", &CardConfiguration::secondaryRoleSprite);
}

// id is not bound, as OnLoaded takes it from the asset's name; neither are cardLevel and
// expScalar, which are run-time values.
void CardSkill::Describe(Type<CardSkill>& type) {
  type.Base<EffectsContainer>()
      .Field("info", &CardSkill::info)
      .Field("config", &CardSkill::Configuration)
      .Field("details", &CardSkill::cardDetailData);
}

}  // namespace vorrak
