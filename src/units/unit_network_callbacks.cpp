/*
 * Gives a unit its components and plays what the server announces about it. The build call goes to
 * the factory, which adds navigation and AI only in the program that decides the match. Both cast
 * calls run the skill through the unit's skills and then meet in ShowCast, which turns and
 * animates the unit.
 */
#include "units/unit_network_callbacks.h"

#include "core/log.h"
#include "engine/engine.h"
#include "match/lanes/player_lane_identity.h"
#include "skills/casters/skills_container.h"
#include "units/ai/unit_ai.h"
#include "units/looks/unit_animator.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/movement/movers.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(UnitNetworkInstantiateFactory);
VORRAK_TYPE(UnitNetworkCallbacks);

void UnitNetworkInstantiateFactory::BuildNetworkUnitBasedOnNetworkRole() {
  Host().GetOrAddComponent<PlayerLaneQuery>();
  if (MatchContext::Decides()) CreateNetworkUnitRoleOwner();
}

void UnitNetworkInstantiateFactory::CreateNetworkUnitRoleOwner() {
  const UnitInfo& unit = *GetComponent<UnitInfo>();
  if (unit.IsZuvodiv() || unit.IsHero()) return;
  Host().GetOrAddComponent<UnitNavMeshIntermediary>().Initialize();
  Host().GetOrAddComponent<UnitAI>();
}

void UnitNetworkCallbacks::Describe(Type<UnitNetworkCallbacks>& type) {
  // Senders call these methods by the strings, so a renamed string needs the same change at its
  // senders.
  type.Call("NetGameBuildUnitBasedOnRoleCallback", &UnitNetworkCallbacks::NetGameBuildUnitBasedOnRoleCallback,
            From::Server)
      .Call("CastSkillCallback", &UnitNetworkCallbacks::CastSkillCallback, From::Server)
      .Call("CastSkillAtPositionCallback", &UnitNetworkCallbacks::CastSkillAtPositionCallback, From::Server)
      .Call("VoidDeath", &UnitNetworkCallbacks::VoidDeath, From::Server);
}

// The lane is not read: what gets built depends on the unit and on the program alone.
void UnitNetworkCallbacks::NetGameBuildUnitBasedOnRoleCallback(LaneId) {
  GetComponent<UnitNetworkInstantiateFactory>()->BuildNetworkUnitBasedOnNetworkRole();
}

void UnitNetworkCallbacks::CastSkillCallback(const std::string& skillId, int seed, ViewId targetId) {
  const Handle<UnitInfo> target = NetworkView::FindComponent<UnitInfo>(targetId);
  // A target that this program cannot find drops the cast without a log entry, before the skill
  // runs.
  if (!Host().IsActive() || !target) return;
  const auto skill = GetComponent<UnitInfo>()->Skills().CastSkill(skillId, target, seed);
  ShowCast(skillId, skill, target->Position());
}

void UnitNetworkCallbacks::CastSkillAtPositionCallback(const std::string& skillId, int seed, Vec3 point) {
  if (!Host().IsActive()) return;
  ShowCast(skillId, GetComponent<UnitInfo>()->Skills().CastSkillAt(skillId, point, seed), point);
}

// The skill has already been cast when this runs. An empty handle means that the cast gave no
// skill, so the unit neither turns nor animates.
void UnitNetworkCallbacks::ShowCast(const std::string& skillId, const Handle<UnitSkillContainer>& skill,
                                    Vec3 towards) {
  if (!skill) return Log::Error("Missing skill name {}", skillId);
  UnitInfo& unit = *GetComponent<UnitInfo>();
  TurnTowards(Host(), towards);
  unit.Animator().RunSkillAnimations(*skill);
  // A unit that casts must be alive on the server, so a copy without hit points has drifted and
  // asks for a correction.
  if (unit.Stats().CurrentHp() <= 0 && !MatchContext::Decides()) unit.RequestDesyncFixServer();
}

void UnitNetworkCallbacks::VoidDeath() {
  // A program without a presenter ignores the announcement.
  if (const auto presenter = MatchContext::Presenter()) presenter->PlayVoidDeath(*GetComponent<UnitInfo>());
}

}  // namespace vorrak
