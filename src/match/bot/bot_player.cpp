/*
 * Runs a bot's whole match from one routine, which Start launches and which ends with the match.
 * The routine places the bastion, waits for the match to run, places the hero and then loops,
 * pausing for a random time between decisions. Building goes through the builder, while combat
 * goes to the pilot if the hero could be placed, and otherwise to the hand of cards alone.
 */
#include "match/bot/bot_player.h"

#include "content/stores/unit_prefab_store.h"
#include "core/log.h"
#include "core/range.h"
#include "engine/engine.h"
#include "match/flow/guardian_economy.h"
#include "match/flow/server_game_logic.h"
#include "match/server/network_game_server.h"
#include "skills/cards/card_skills_server_handler.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// In seconds. They differ from bot to bot, as people do.
constexpr Range kWaitBeforeBastion{0, 2};
constexpr Range kWaitBeforeHero{10, 13};
constexpr Range kWaitBetweenDecisions{0.75f, 1.25f};
constexpr float kPauseAtPhaseChange = 1;

Wait Hesitate(Range seconds) {
  return Seconds(Random::Shared().Range(seconds.min, seconds.max));
}

}  // namespace

BotPlayer::BotPlayer(Player& player) : player(player), hand(player) {}

void BotPlayer::Awake() {
  Log::Message("BotPlayer.Initialize() - BotData:\n{}", player.LoadoutData.ToJson());
  hand.RegisterCards(Sibling<CardSkillsServerHandler>());
}

void BotPlayer::Start() {
  const BotBuilder::Temper& temper = ChooseTemper();
  builder.emplace(player, Sibling<GuardianEconomy>(), Logic(), temper);
  hand.HoldToThePeople(Logic(), temper.plasmaLeadOverPeople);
  // Comes last, because the routine uses the builder made above without checking that it is there.
  StartRoutine(ActionCoroutine());
}

const BotBuilder::Temper& BotPlayer::ChooseTemper() const {
  if (Server().IsPractice()) return BotBuilder::kCalm;
  // A lane for each participant, half of them a side's.
  const int lanesOfASide = Server().NumTotalParticipants() / 2;
  // Six participants make three lanes a side, so two partners; four make two lanes, and two make
  // one.
  if (lanesOfASide > 2) return BotBuilder::kFullStrengthBesideTwoPartners;
  return lanesOfASide == 2 ? BotBuilder::kFullStrengthBesideAPartner : BotBuilder::kFullStrength;
}

Task BotPlayer::ActionCoroutine() {
  co_await Hesitate(kWaitBeforeBastion);
  Sibling<GuardianEconomy>().PlaceBastion(player);
  co_await Until([] { return Logic().IsMatchRunning(); });
  co_await Hesitate(kWaitBeforeHero);
  PlaceHero();

  MatchPhase lastPhaseActedUpon = MatchPhase::Undefined;
  while (Logic().IsMatchRunning()) {
    const MatchPhase phase = MatchContext::Current().phase;
    // The exchange stores the new phase and gives back the old one, so the pause comes once for
    // each change of phase, not on each pass.
    if (std::exchange(lastPhaseActedUpon, phase) != phase) co_await Seconds(kPauseAtPhaseChange);
    if (!Logic().IsMatchRunning()) break;
    // One decision that goes wrong must not leave the lane without a player.
    Guarded("A bot's decision", [&] {
      if (phase == MatchPhase::Build) builder->UpdateDefensesWithRatings();
      if (phase == MatchPhase::Combat) MakeCombatDecisions();
    });
    co_await Hesitate(kWaitBetweenDecisions);
  }
  LogInfo("Bot on lane {} exiting it's logic due to match ended.", player.LaneID());
}

// Leaves the pilot empty when the unit is unknown, could not be placed or is no hero.
void BotPlayer::PlaceHero() {
  const Handle<UnitInfo> original = UnitPrefabStore::Instance()->GetUnitByAssetID(ChooseHeroTemplate());
  if (!original) return LogInfo("Selected Hero {}", player.LoadoutData.SelectedHero);
  const Handle<UnitInfo> unit = builder->Place(*original);
  if (!unit || !unit->IsHero()) return;
  unit->Hero()->SetPlayerNameOnHeroHealthBar(player.accountName);
  pilot.emplace(player, *unit->Hero());
}

// The first skin in the loadout that the hero has a prefab for wins. Without one, the plain hero's
// id is given, even if the store does not know it.
std::string BotPlayer::ChooseHeroTemplate() const {
  const PlayerLoadoutData& loadout = player.LoadoutData;
  if (const Handle<UnitInfo> plain = UnitPrefabStore::Instance()->GetUnitByAssetID(loadout.SelectedHero)) {
    for (const std::string& skin : loadout.Skins()) {
      if (const auto dressed = plain->Data().GetSkinPrefabId(skin)) return *dressed;
    }
  }
  return loadout.SelectedHero;
}

void BotPlayer::MakeCombatDecisions() {
  // Stands ahead of the check below, so that the hero still looks for targets in a practice or an
  // onboarding.
  if (pilot) pilot->AttemptToGetTarget();
  if (Server().IsOnboarding() || Server().IsPractice()) return;
  if (!pilot) {
    hand.UseACard(player.LaneID());
    return;
  }

  const LaneId lane = pilot->DetermineWhatLaneNeedsAttention();
  if (lane == kNoLane) return pilot->RecallHero();
  // A card is played only when both calls give false, and after a teleport HeroCommands is not
  // even asked.
  if (!pilot->TeleportHero(lane) && !pilot->HeroCommands()) hand.UseACard(pilot->CurrentLane());
}

}  // namespace vorrak
