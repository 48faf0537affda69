#pragma once

#include "engine/type_info.h"
#include "match/server/match_component.h"
#include "units/unit_faction.h"

namespace vorrak {

// Lets the tutorial's client set the pace and the difficulty. The requests count only from the one human of a
// tutorial or a local match, where nothing is at stake.
class TutorialAdjustments : public MatchComponent {
 public:
  static void Describe(Type<TutorialAdjustments>& type);

  // While the units are held, what comes into the fight after the hold began, a creature that the wave sends
  // or a unit that stands up again, is held too.
  void Update() override;

 private:
  static bool Heeds(const CallInfo& call);

  void GrantOnboardingBonusResources(int gold, int plasmaCharges, const CallInfo& call);
  void BuildPhaseTimerAdjustment(float seconds, const CallInfo& call);
  void AdjustResistanceLossMultiplier(float multiplier, const CallInfo& call);
  void AdjustUnitHealth(int lane, UnitFaction faction, float multiplier, const CallInfo& call);
  void PauseUnitsServer(const CallInfo& call);
  void UnpauseUnitsServer(const CallInfo& call);
  void HoldEveryUnit();

  bool areUnitsHeld = false;
};

}  // namespace vorrak
