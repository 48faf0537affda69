#include "client_match/visuals/hero_feedback.h"

#include <cmath>

#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "content/stores/unit_data_store.h"
#include "core/component_helpers.h"
#include "core/loc.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/service.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

// The first of a kind stays, and any later one removes itself.
template <class T>
bool Register(T& component) {
  if (InstanceOf<T>()) {
    component.Destroy();
    return false;
  }
  InstanceOf<T>() = component;
  return true;
}

// A text drawn at less than this share of its size has shrunk to fit.
constexpr float kUnshrunk = 0.99f;
// The height of a line of a notice of three, as a share of the letters' size.
constexpr float kCloseLines = 1.05f;

bool IsOwnTeam(TEAM_ID team) {
  const Player* player = PrototypeLogic::PlayerMatchData();
  return player && player->TeamID() == team;
}

const PlayerLoadoutData* LoadoutOf(LaneId lane) {
  for (const PlayerLoadoutData& loadout : Service::MatchSettings()->PlayersInMatch) {
    if (loadout.laneID == lane) return &loadout;
  }
  Log::Warning("LaneID not found in MatchSettings.");
  return nullptr;
}

std::string GetDisplayName(LaneId lane) {
  const PlayerLoadoutData* loadout = LoadoutOf(lane);
  if (!loadout) return Loc::Get("Match/unknown_player");
  return Contains(loadout->DisplayName, "guest") ? Loc::Get("Match/commander")
                                                 : ShownPlayerName(loadout->DisplayName);
}

Sprite GetHeroSpriteByLaneID(LaneId lane) {
  const PlayerLoadoutData* loadout = LoadoutOf(lane);
  return loadout ? UnitDataStore::Instance()->GetSpriteByAssetID(loadout->SelectedHero) : Sprite();
}

// The lane whose units killed a hero: on a lane of the other side, that lane's guardians; on a lane of its
// own side, the void that comes down it, which stands for the lane opposite.
LaneId KillingLane(const HeroDeath& death) {
  const bool amongFoes =
      LaneUtility::GetTeamForLane(death.eventLane) != LaneUtility::GetTeamForLane(death.victim);
  return amongFoes ? death.eventLane : LaneUtility::GetEnemyLaneId(death.eventLane);
}

// Those forces as the viewer sees them.
std::string_view ForcesTerm(LaneId forces) {
  const Player* player = PrototypeLogic::PlayerMatchData();
  if (player && forces == player->LaneID()) return "Match/your_forces";
  return IsOwnTeam(LaneUtility::GetTeamForLane(forces)) ? "Match/allied_forces" : "Match/enemy_forces";
}

}  // namespace

VORRAK_TYPE(HeroArrivalFeedback);
VORRAK_TYPE(HeroDeathFeedback);
VORRAK_TYPE(HeroDeathFeedbackSpawner);

void HeroArrivalFeedback::Describe(Type<HeroArrivalFeedback>& type) {
  type.Field("colorImage", &HeroArrivalFeedback::colorImage)
      .Field("colorFlare", &HeroArrivalFeedback::colorFlare)
      .Field("playerNameText", &HeroArrivalFeedback::playerNameText)
      .Field("allyColor", &HeroArrivalFeedback::allyColor)
      .Field("enemyColor", &HeroArrivalFeedback::enemyColor);
}

void HeroArrivalFeedback::Awake() {
  if (Register(*this)) Host().SetActive(false);
}

void HeroArrivalFeedback::Update() {
  if (MatchContext::Current().phase == MatchPhase::Build) Host().SetActive(false);
}

void HeroArrivalFeedback::Activate(const std::string& playerName, TEAM_ID team) {
  const Handle<HeroArrivalFeedback> banner = FindInstance<HeroArrivalFeedback>();
  if (!banner) return LogError("Trying to display Hero Arrival Feedback without element in UI");
  banner->colorImage->color = IsOwnTeam(team) ? banner->allyColor : banner->enemyColor;
  if (banner->colorFlare) banner->colorFlare->color = banner->colorImage->color;
  banner->playerNameText->SetText(ShownPlayerName(playerName));
  // Starts its animation over.
  banner->Host().SetActive(false);
  banner->Host().SetActive(true);
}

void HeroDeathFeedback::Describe(Type<HeroDeathFeedback>& type) {
  type.Field("defeatedText", &HeroDeathFeedback::defeatedText)
      .Field("killerImage", &HeroDeathFeedback::killerImage)
      .Field("victimImage", &HeroDeathFeedback::victimImage)
      .Field("killerNameText", &HeroDeathFeedback::killerNameText)
      .Field("victimNameText", &HeroDeathFeedback::victimNameText)
      .Field("goodNewsColor", &HeroDeathFeedback::goodNewsColor)
      .Field("badNewsColor", &HeroDeathFeedback::badNewsColor);
}

void HeroDeathFeedback::Configure(const HeroDeath& death) {
  victimNameText->SetText(GetDisplayName(death.victim));
  victimImage->sprite = GetHeroSpriteByLaneID(death.victim);
  const LaneId forces = death.killedByVoid ? KillingLane(death) : death.killer;
  killerNameText->SetText(death.killedByVoid ? Loc::Get(ForcesTerm(forces)) : GetDisplayName(death.killer));
  killerImage->sprite = GetHeroSpriteByLaneID(forces);
  defeatedText->color = IsOwnTeam(LaneUtility::GetTeamForLane(death.victim)) ? badNewsColor : goodNewsColor;
}

void HeroDeathFeedback::LateUpdate() {
  if (isVictimOnItsOwnLine) return;
  RectTransform& victim = RectTransform::Of(victimNameText->Host());
  const Vec2 box = victim.ActualSize();
  if (box.x <= 0 || box.y <= 0) return;
  const TextBlock& block = victimNameText->Block(box);
  if (block.glyphs.empty() || block.glyphs.front().size >= victimNameText->size * kUnshrunk) return;
  // The three lines stand closer, each little taller than its letters, so that the notice grows by no more
  // than half a line and the feed keeps as many notices.
  GameObject& line = *victimNameText->Host().Parent();
  GameObject& words = *line.Parent();
  const float lineHeight = std::ceil(victimNameText->size * kCloseLines);
  victimNameText->Host().SetParent(words, Keep::LocalPose);
  victim.grow = 0;
  for (Text* text : {killerNameText.Get(), defeatedText.Get(), victimNameText.Get()})
    text->lineHeight = kCloseLines;
  for (RectTransform* row : {&RectTransform::Of(killerNameText->Host()), &RectTransform::Of(line), &victim})
    row->size = {0, lineHeight};
  const float added = 3 * lineHeight - RectTransform::Of(words).size.y;
  RectTransform::Of(words).size.y += added;
  RectTransform::Of(Host()).size.y += added;
  isVictimOnItsOwnLine = true;
}

void HeroDeathFeedbackSpawner::Describe(Type<HeroDeathFeedbackSpawner>& type) {
  type.Field("feedbackPrefab", &HeroDeathFeedbackSpawner::feedbackPrefab);
}

void HeroDeathFeedbackSpawner::Awake() {
  Register(*this);
}

void HeroDeathFeedbackSpawner::Activate(const HeroDeath& death) {
  const Handle<HeroDeathFeedbackSpawner> spawner = FindInstance<HeroDeathFeedbackSpawner>();
  if (!spawner) return LogError("Trying to display Hero Death Feedback, but no instance found.");
  Instantiate(spawner->feedbackPrefab, {.parent = spawner->Host()})
      .GetComponent<HeroDeathFeedback>()
      ->Configure(death);
}

}  // namespace vorrak
