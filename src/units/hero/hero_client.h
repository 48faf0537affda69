#pragma once

#include <string>

#include "net/network_view.h"

namespace vorrak {

class HeroicUnitController;
class UnitSkillContainer;

// A client's half of a hero: it reports the decisions of the player's own hero to the server, and applies
// what the server relays to the others.
class HeroClient : public NetworkComponent {
 public:
  static void Describe(Type<HeroClient>& type);

 private:
  void Awake() override;
  void OnInitialized();
  void OnSkillActivated(UnitSkillContainer& skill);
  Task LockTapsDuring(Handle<UnitSkillContainer> skill);

  Handle<UnitSkillContainer> FindRelayedSkill(const std::string& skillId) const;
  void HandleEngageTarget(ViewId targetId);
  void AutoAttackTarget(ViewId targetId);
  void HandleExecuteSkillWithPoint(const std::string& skillId, Vec3 point);
  void HandleExecuteSkillWithTarget(const std::string& skillId, ViewId targetId);

  Handle<HeroicUnitController> hero;
};

}  // namespace vorrak
