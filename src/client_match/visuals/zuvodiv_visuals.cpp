/*
 * Turns the tug-of-war totals into fires, explosions and a damage number on the lanes' bastions,
 * and gives rival lanes other meshes. Start finds the effects of the registered lanes by object
 * name and keeps them per lane, and the later steps work from that table. An update from
 * PrototypeLogic shows the local player the loss, stores the new totals, sets off the explosion on
 * the last instance and lights the fires for the new level. Bastions created later get their mesh
 * through a second event.
 */
#include "client_match/visuals/zuvodiv_visuals.h"

#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "core/log.h"
#include "engine/draw/model.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/world_text.h"
#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "services/service.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr int kHighestLevel = 10;
constexpr float kNumberSeconds = 1;
constexpr float kNumberSize = 100;

// Without match settings no lane counts as a rival's, and its pieces keep the meshes they came
// with.
bool IsRivalLane(LaneId lane) {
  const Handle<MatchSettings>& settings = Service::MatchSettings();
  return settings && !LaneUtility::IsSameTeam(lane, settings->PlayerLaneID);
}

// 0 for a name that is no fire's.
int DepthIn(const std::string& name) {
  // Takes the first digit from 1 to 5 anywhere in the name: "zuvodiv_fire3" gives 3, "zuvodiv12"
  // gives 1.
  const std::size_t digit = name.find_first_of("12345");
  return name.starts_with("zuvodiv") && digit != std::string::npos ? name[digit] - '0' : 0;
}

}  // namespace

VORRAK_TYPE(ZuvodivDamageNumber);
VORRAK_TYPE(ZuvodivVisualStateManager);

void ZuvodivDamageNumber::Describe(Type<ZuvodivDamageNumber>& type) {
  type.Field("alphaDelta", &ZuvodivDamageNumber::alphaDelta)
      .Field("sizeDelta", &ZuvodivDamageNumber::sizeDelta);
}

void ZuvodivDamageNumber::Start() {
  textMesh = GetComponent<WorldText>();
  textMesh->color.a = 0;
}

void ZuvodivDamageNumber::Show(int number, float seconds, float size) {
  textMesh->text = fmt::format("-{}", number);
  // Both start equal, so the share that is left begins at 1. A call during a number's life
  // replaces it and starts the time afresh.
  duration = timeRemaining = seconds;
  fontSize = size;
}

void ZuvodivDamageNumber::Update() {
  // A finished or never shown number stops here, which also keeps a duration of 0 from being
  // divided by.
  if (timeRemaining <= 0) return;
  timeRemaining -= Time::Delta();
  // The last evaluation may be at 0 or just below, and its result stays on the text, so the number
  // vanishes only if alphaDelta gives 0 there.
  textMesh->color.a = alphaDelta.Evaluate(timeRemaining / duration);
  textMesh->fontSize = fontSize * sizeDelta.Evaluate(timeRemaining / duration);
}

void ZuvodivVisualStateManager::Describe(Type<ZuvodivVisualStateManager>& type) {
  using Self = ZuvodivVisualStateManager;
  type.Field("rocksInitialParticleCount", &Self::rocksInitialParticleCount)
      .Field("rocksSecondaryEmissionDelay", &Self::rocksSecondaryEmissionDelay)
      .Field("rocksSecondaryParticleCount", &Self::rocksSecondaryParticleCount)
      .Field("rivalBastionMesh", &Self::rivalBastionMesh)
      .Field("rivalLook", &Self::rivalLook);
}

void ZuvodivVisualStateManager::RivalPiece::Describe(Type<RivalPiece>& type) {
  type.Field("piece", &RivalPiece::piece).Field("mesh", &RivalPiece::mesh);
}

void ZuvodivVisualStateManager::Start() {
  PrototypeLogic::Instance()->TugOfWarValueChanged.Add(*this,
                                                       &ZuvodivVisualStateManager::TugOfWarStateUpdate);
  PrototypeLogic::Instance()->UnitCreated.Add(*this, &ZuvodivVisualStateManager::DressRivalBastion);
  for (const LaneId id : LaneUtility::RegisteredLanes()) {
    const GameObject& lane = *LaneUtility::Get(id)->LaneObj;
    if (IsRivalLane(id)) {
      for (const Handle<Model>& model : lane.GetComponentsInChildren<Model>()) {
        const auto rival = std::ranges::find(rivalLook, model->Host().Name(), &RivalPiece::piece);
        // A piece that rivalLook does not name, or names without a mesh, keeps its own.
        if (rival != rivalLook.end() && rival->mesh) model->SetMesh(rival->mesh);
      }
    }
    Bastion& bastion = bastions.at(id);
    bastion.damageNumber = lane.GetComponentInChildren<ZuvodivDamageNumber>();
    for (const Handle<ParticleSystem>& particles : lane.GetComponentsInChildren<ParticleSystem>()) {
      const GameObject& object = particles->Host();
      if (object.Name() == "zuvodivExplosion_wavefail_effect") bastion.explosion = particles;
      // A system without a digit of its own, under a parent named "zuvodiv_4", is a fire of depth
      // 4.
      const int depth = std::max(DepthIn(object.Name()), DepthIn(object.Parent()->Name()));
      if (depth > 0) bastion.fires.push_back({particles, depth});
    }
  }
  // The even level means damage 0 for both teams, below the least depth of 1, so the fires are out
  // until an update.
  ShowLevel(kEvenLevel);
}

int ZuvodivVisualStateManager::TugOfWarLevel(int teamARes, int teamBRes) {
  const float total = static_cast<float>(teamARes) + static_cast<float>(teamBRes);
  const int percent = total == 0 ? 0 : Truncate(static_cast<float>(teamARes) / total * 100);
  // Only whole tens of team A's percentage count: 150 against 50 is 75 percent, so level 3, and
  // anything from 50 to 59 percent is the even level 5.
  return kHighestLevel - std::clamp(percent, 0, 100) / 10;
}

void ZuvodivVisualStateManager::TugOfWarStateUpdate(int teamARes, int teamBRes, LaneId laneThatWasLost,
                                                    bool lastInstance) {
  if (laneThatWasLost < 0) return;
  const Player* player = PrototypeLogic::PlayerMatchData();
  const Handle<ZuvodivDamageNumber> number =
      laneThatWasLost < kMaxLanes ? bastions[laneThatWasLost].damageNumber : Handle<ZuvodivDamageNumber>();
  if (number && player && player->LaneID() == laneThatWasLost) {
    // The stored totals must still be those from before this update: a fall from 200 to 185 shows
    // "-15".
    const bool isTeamB = player->TeamID() == TEAM_ID::TeamB;
    number->Show(isTeamB ? teamBResistance - teamBRes : teamAResistance - teamARes, kNumberSeconds,
                 kNumberSize);
  }
  teamAResistance = teamARes;
  teamBResistance = teamBRes;
  if (lastInstance) FireWaveLostExplosionForLane(laneThatWasLost);
  ShowLevel(TugOfWarLevel(teamARes, teamBRes));
}

void ZuvodivVisualStateManager::DressRivalBastion(UnitInfo& unit, LaneId lane) {
  if (!unit.IsZuvodiv() || !rivalBastionMesh || !IsRivalLane(lane)) return;
  if (const Handle<Model> model = unit.Host().GetComponentInChildren<Model>())
    model->SetMesh(rivalBastionMesh);
}

void ZuvodivVisualStateManager::ShowLevel(int level) {
  for (LaneId lane = 0; lane < kMaxLanes; ++lane) {
    const bool isTeamA = LaneUtility::GetTeamForLane(lane) == TEAM_ID::TeamA;
    // The level grows as team A loses, so the sign turns for team B. At level 3 its lanes have
    // damage 2, which lights depths 1 and 2 and puts out the deeper ones, while team A's have -2
    // and do not burn.
    const int damage = isTeamA ? level - kEvenLevel : kEvenLevel - level;
    for (const Fire& fire : bastions[lane].fires) fire.particles->isEmitting = fire.depth <= damage;
  }
}

void ZuvodivVisualStateManager::FireWaveLostExplosionForLane(LaneId lane) {
  // TugOfWarStateUpdate passes on a lane at or above kMaxLanes, so the range is checked before the
  // table is read.
  if (lane < 0 || lane >= kMaxLanes || !bastions[lane].explosion) return;
  bastions[lane].explosion->Emit(1);
  for (const Handle<GameObject>& child : bastions[lane].explosion->Host().Children()) {
    if (child->Name() == "ZuvodivExplosion_VFX") {
      // It is still on from the last wave that was lost here.
      child->SetActive(false);
      child->SetActive(true);
    } else if (child->Name() == "rocks") {
      const Handle<ParticleSystem> rocks = child->GetComponent<ParticleSystem>();
      if (!rocks) continue;
      rocks->Emit(rocksInitialParticleCount);
      // The lambda holds copies of the handle and the count, so it does not reach back into this
      // component after the delay.
      rocks->After(rocksSecondaryEmissionDelay,
                   [rocks, count = rocksSecondaryParticleCount] { rocks->Emit(count); });
    }
  }
}

}  // namespace vorrak
