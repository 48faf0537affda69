/*
 * Brings a unit into play and looks up what the rest of the class relies on: its definition,
 * skills, navigation, allegiance and size. Awake gathers the components and hooks the mod events,
 * Start fixes the starting place and lane, and OnEnable, OnDisable and OnDestroy pass changes of
 * state on to listeners. The definition, the skills container and the navigation are fetched when
 * first needed and then kept in members. For all but bastions, DestroyUnit begins with
 * ServerDisableUnit, and OnEnable clears the mark that it leaves.
 */
#include "units/unit_info.h"

#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "net/network.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "skills/effects/unit_mod.h"
#include "units/ai/unit_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/looks/unit_animator.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/movement/unit_teleporter.h"

namespace vorrak {
namespace {

constexpr float kBlankUnitHp = 10000;
constexpr float kLeastModelRadius = 1;
constexpr double kSecondsTillUpgradable = 1;

// With a store, the ID is tried as an asset ID and then as that of a skin, and the asset files are
// not consulted. Without one, an ID of "x" is looked for at "units/data/x". Null means that
// nothing was found.
std::shared_ptr<UnitData> FindDefinition(const std::string& assetID) {
  if (assetID.empty()) return nullptr;
  const Handle<UnitDataStore> store = UnitDataStore::Instance();
  if (!store) return Assets::Find<UnitData>("units/data/" + assetID);
  const auto data = store->GetUnitDataByAssetID(assetID);
  return data ? data : store->GetUnitDatabySkinPrefabId(assetID);
}

}  // namespace

VORRAK_TYPE(UnitInfo);

// The call names must match the strings given to View().Call. The direction must fit too:
// FixDesyncClient is sent with To::Server, so it is entered as From::Client.
void UnitInfo::Describe(Type<UnitInfo>& type) {
  type.Field("assetID", &UnitInfo::assetID)
      .Field("faction", &UnitInfo::faction)
      .Field("unitType", &UnitInfo::unitType)
      .Field("isZuvodiv", &UnitInfo::isZuvodiv)
      .Field("isBoss", &UnitInfo::isBoss)
      .Field("creatorLaneID", &UnitInfo::creatorLaneID)
      .Field("newSkills", &UnitInfo::newSkills)
      .Field("modelSize", &UnitInfo::modelSize)
      .Field("radiusMultiplier", &UnitInfo::radiusMultiplier)
      .Field("projectileOrigin", &UnitInfo::projectileOrigin)
      .Field("additionalOrigins", &UnitInfo::additionalOrigins)
      .Field("hipShadow", &UnitInfo::hipShadow)
      .Field("statusEffectsPrefab", &UnitInfo::statusEffectsPrefab)
      .Field("statusHeadHeightOffset", &UnitInfo::statusHeadHeightOffset)
      .Field("healthBarYOffset", &UnitInfo::healthBarYOffset)
      .Field("unitRoleImage", &UnitInfo::unitRoleImage)
      .Field("fallSoundGroup", &UnitInfo::fallSoundGroup)
      .Field("soundGroupSequenceTotal", &UnitInfo::soundGroupSequenceTotal)
      .Call("SetUnitHealthCallback", &UnitInfo::SetUnitHealthCallback, From::Server)
      .Call("ForceUnitHealthCallbackClient", &UnitInfo::ForceUnitHealthCallbackClient, From::Server)
      .Call("ChangeFactionOnClients", &UnitInfo::ChangeFactionOnClients, From::Server)
      .Call("SetKnockbackEndPos", &UnitInfo::SetKnockbackEndPos, From::Server)
      .Call("NetGameSetActive", &UnitInfo::NetGameSetActive, From::Server)
      .Call("FixDesyncClient", &UnitInfo::FixDesyncClient, From::Client);
}

void UnitInfo::Awake() {
  timeTillUpgradable = Time::Real() + kSecondsTillUpgradable;
  hero = GetComponent<HeroicUnitController>();
  Host().GetOrAddComponent<NetworkView>();
  teleporter = Host().GetOrAddComponent<UnitTeleporter>();
  animator = Host().GetOrAddComponent<UnitAnimator>();
  Mods().ModAdded.Add(*this, &UnitInfo::OnModChanged);
  Mods().ModRemoved.Add(*this, &UnitInfo::OnModChanged);
  // A client may ask for the health before the first frame.
  stats.ResetHp();

  // A bastion gets no smoother, so SetUnitHealth has nothing to send its health through.
  if (isZuvodiv) return;
  if (statusEffectsPrefab) Instantiate(statusEffectsPrefab, {.parent = Host()});
  smoother = Host().GetOrAddComponent<UnitMovementSmoother>();
}

void UnitInfo::Start() {
  buildPhasePosition = Position();
  currentLane = creatorLaneID;
  // A unit destroyed before its first frame must keep the zero health that DestroyUnit gave it.
  if (!hasFallen) stats.ResetHp();
  Skills();
  // Casts name their targets by view, and in the training room no spawner hands those out.
  if (MatchContext::Current().isTrainingRoom && !View().Id().IsAssigned()) {
    View().SetId(Network::AllocateViewId());
  }
}

void UnitInfo::OnEnable() {
  // Lets DestroyUnit work again, since it returns at once while this is set. A DeathSequence still
  // in its first wait sees the change and ends without showing the death.
  hasFallen = false;
  // Deactivation ends a push wherever it is.
  if (smoother && !push.IsRunning()) smoother->ToggleUpdating(true);
  if (!isDead) return;
  EnabledStateChange.Raise(*this, true);
  // Listeners have heard of the enabling by now. An attacker still marked dead is then switched
  // off whole, while guardians and heroes stay for their revival.
  if (faction == UnitFaction::Attacker && !IsHero()) Host().SetActive(false);
}

void UnitInfo::OnDisable() {
  EnabledStateChange.Raise(*this, false);
}

void UnitInfo::OnDestroy() {
  Mods().DestroyMods();
  Destroyed.Raise(*this);
}

void UnitInfo::OnModChanged(UnitInfo&, UnitMod& mod) {
  // Runs for mods that come and mods that go; those that leave movement speed alone need no
  // refresh.
  if (mod.ModEffect.StatChanges.MoveSpeed.Amount == 0) return;
  if (const auto navigation = NavIntermediary()) navigation->RefreshMovementSpeed();
}

void UnitInfo::ReloadData() {
  // Dropped before the refill, so that Data() finds the new definition. References taken earlier
  // from Data() or GetSkillData() must not be used after this, as the unit may have held the last
  // pointer to the old one.
  data = nullptr;
  stats.ResetHp();
}

UnitData& UnitInfo::Data() const {
  if (!data) data = FindDefinition(assetID);
  if (!data) {
    // The blank is kept like a real definition, so one that turns up later is not noticed until
    // ReloadData.
    data = std::make_shared<UnitData>();
    data->maxHP = kBlankUnitHp;
  }
  return *data;
}

const std::vector<std::shared_ptr<Skill>>& UnitInfo::GetSkillData() const {
  return newSkills.empty() ? Data().skillData : newSkills;
}

SkillsContainer& UnitInfo::Skills() {
  if (!skills) {
    // Stored before Init, so that a call to Skills() from within it would find this container and
    // not make a second.
    skills = GameObject::Create("Skills", Host()).AddComponent<SkillsContainer>();
    skills->Init(GetSkillData());
  }
  return *skills;
}

Handle<UnitNavMeshIntermediary> UnitInfo::NavIntermediary() const {
  // Looked up once it is there: movement asks for it on most frames.
  if (!navigation || &navigation->Host() != &Host()) navigation = GetComponent<UnitNavMeshIntermediary>();
  return navigation;
}

bool UnitInfo::IsAlive() const {
  return stats.CurrentHp() > 0 && smoother && smoother->IsEnabled() && IsEnabled();
}

LaneId UnitInfo::GetLaneID() const {
  return LaneUtility::GetUnitLane(Host());
}

UnitAllegiance UnitInfo::GetUnitAllegianceToLane(LaneId lane) const {
  const bool fightsForItsLane = IsHero() || faction == UnitFaction::Defender;
  // Two equal answers make an ally. An attacker whose creator lane is on the asking lane's team
  // gives true and false, hence an enemy; a guardian there gives true twice, hence an ally.
  return LaneUtility::IsSameTeam(lane, creatorLaneID) == fightsForItsLane ? UnitAllegiance::Ally
                                                                          : UnitAllegiance::Enemy;
}

void UnitInfo::ChangeFaction(UnitFaction newFaction) {
  faction = newFaction;
  if (MatchContext::IsServer()) View().Call("ChangeFactionOnClients", To::Others, newFaction);
}

float UnitInfo::GetUnitRadius() const {
  const float meanWidth = (modelSize.x + modelSize.z) / 2;
  // The floor comes before the multiplier: a model 1 by 1 wide has half a width of 0.5, raised to
  // 1, and a multiplier of 0.5 still brings the radius down to 0.5.
  return std::max(meanWidth / 2, kLeastModelRadius) * radiusMultiplier;
}

GameObject& UnitInfo::GetAdditionalBoneOrigin(int position) const {
  const int count = static_cast<int>(additionalOrigins.size());
  if (position < 1) {
    Log::Warning("Desired Additional Bone Origin is invalid. Has to be greater or equal to 1");
  } else if (position > count) {
    Log::Warning(
        "Desired Additional Bone Origin is larger than the current array in the unit.  Check the desired "
        "position or add more origins.");
  }
  // With three origins, position 0 gives the first and 5 the last. An empty list must skip the
  // clamp, whose upper bound would lie below its lower one.
  const Handle<GameObject> origin =
      count > 0 ? additionalOrigins[std::clamp(position, 1, count) - 1] : nullptr;
  return origin ? *origin : Host();
}

void UnitInfo::PlayFallSound() {
  if (const auto presenter = MatchContext::Presenter(); presenter && fallSoundGroup) {
    presenter->PlaySound(fallSoundGroup, Host(), soundGroupSequence, soundGroupSequenceTotal);
  }
}

void UnitInfo::ServerEnableUnit() {
  SetEnabled(true);
  if (const auto agent = GetComponent<UnitAI>()) agent->SetEnabled(true);
}

// Also halts navigation and any move under way, which ServerEnableUnit does not start again.
void UnitInfo::ServerDisableUnit() {
  SetEnabled(false);
  if (const auto agent = GetComponent<UnitAI>()) agent->SetEnabled(false);
  if (const auto navigation = NavIntermediary()) navigation->Disable();
  if (const auto moveTo = GetComponent<UnitMoveTo>()) moveTo->Stop();
}

// Switches the whole object, where ServerDisableUnit only disables components on it.
void UnitInfo::NetGameSetActive(bool active, bool /*isPreparingTeleport*/) {
  Host().SetActive(active);
}

}  // namespace vorrak
