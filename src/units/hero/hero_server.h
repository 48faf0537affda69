#pragma once

#include <string>

#include "engine/type_info.h"
#include "net/network_view.h"
#include "units/match_context.h"

namespace vorrak {

class HeroicUnitController;
class UnitInfo;
class UnitSkillContainer;

// The server's half of a hero: it applies the owner's reports to the server's copy, whose casts are the
// ones that count, and passes them on to the other players. It listens to no one but the owner.
class HeroServer : public NetworkComponent {
 public:
  static void Describe(Type<HeroServer>& type);

  // For a bot's hero.
  void EngageTarget(UnitInfo& target);

 private:
  void Awake() override;
  void OnInitialized();
  void OnMatchPhaseChanged(MatchPhase phase);
  void OnBotSkillActivated(UnitSkillContainer& skill);

  bool Accepts(const CallInfo& call) const;
  template <class... Args>
  void Relay(std::string_view name, const CallInfo& call, const Args&... args);

  void AutoAttackTarget(ViewId targetId, const CallInfo& call);
  void HandleEngageTarget(ViewId targetId, const CallInfo& call);
  void ReceivePlayerMovementInput(Vec3 direction, const CallInfo& call);
  void HandleExecuteSkillWithPoint(const std::string& skillId, Vec3 point, const CallInfo& call);
  void HandleExecuteSkillWithTarget(const std::string& skillId, ViewId targetId, const CallInfo& call);

  Handle<HeroicUnitController> hero;
  // In game time.
  double lastInputAt = -kInfinity;
};

}  // namespace vorrak
