/*
 * Turns requests to place, upgrade, sell or discard a unit into changes of a lane's units and a
 * player's gold. Placing and upgrading find a template, run their checks, and only then charge the
 * player and call Create, which itself checks and charges nothing. Upgrading is a removal followed
 * by a new unit, and selling is a payment followed by a removal. The lane's unit collection is the
 * shared record: Remove takes a unit out of it, and IsGuardianOf accepts only units still listed
 * there.
 */
#include "match/flow/guardian_economy.h"

#include <algorithm>

#include "content/content_manager.h"
#include "content/stores/unit_prefab_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/flow/match_starter.h"
#include "match/flow/server_game_logic.h"
#include "match/lanes/lane.h"
#include "match/lanes/unit_combat_spawner.h"
#include "match/protocol/server_debug_logging.h"
#include "match/server/network_game_server.h"
#include "match/server/server_match_network_operations_fascade.h"
#include "net/network.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/merc_holo_teleport.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

Handle<UnitInfo> FindTemplate(std::string_view assetID) {
  return UnitPrefabStore::Instance()->GetUnitByAssetID(assetID);
}

// Used on templates and on living units alike. Heroes, the bastion, wave attackers and units with
// a MercHoloTeleport fail it, so none of them can be upgraded, sold or discarded here.
bool IsGuardian(const UnitInfo& unit) {
  return unit.faction == UnitFaction::Defender && !unit.isWaveAttacker && !unit.IsZuvodiv() &&
         !unit.GetComponent<HeroicUnitController>() && !unit.GetComponent<MercHoloTeleport>();
}

// Membership is tested by address in the list of the player's own lane. A unit that Remove has
// just taken out fails at once, even though its object still exists in this frame.
bool IsGuardianOf(const Player& player, const UnitInfo& unit) {
  const UnitCollection::Units& own = LaneUtility::Get(player.LaneID())->UnitCollection.GetUnits();
  return IsGuardian(unit) && std::ranges::any_of(own, [&](const auto& listed) { return listed == &unit; });
}

// The object lasts until the end of the frame. Leaving the lane at once keeps it from being sold twice.
void Remove(UnitInfo& unit) {
  LaneUtility::Get(unit.CreatorLaneID())->UnitCollection.Remove(unit);
  Network::Destroy(unit.View());
}

// Level, and about the vertical axis only, whatever a client sends.
Quat Upright(Quat rotation) {
  return LookRotation(Flat(glm::normalize(rotation) * kForward));
}

}  // namespace

VORRAK_TYPE(GuardianEconomy);

void GuardianEconomy::Describe(Type<GuardianEconomy>& type) {
  type.Field("bastionAssetID", &GuardianEconomy::bastionAssetID);
}

Handle<UnitInfo> GuardianEconomy::InstantiateGuardian(Player& player, const std::string& assetID,
                                                      Vec3 position, Quat rotation, bool bypassCost) {
  const Handle<UnitInfo> original = FindTemplate(assetID);
  if (!original) {
    // An unknown id is the one refusal here that is reported to the client. Those below just
    // return an empty handle.
    Clients().FailedToInstantiateGuardian(player.networkPlayer);
    return {};
  }
  if (!IsOpen() || !MayPlace(player, *original, assetID)) return {};
  // The bastion's given place is overwritten before it is checked, which is why PlaceBastion can
  // pass empty values.
  if (original->IsZuvodiv()) {
    const GameObject& spot = *LaneUtility::Get(player.LaneID())->BastionPoint;
    position = spot.Position();
    rotation = spot.Rotation();
  }
  // Must come before Upright, which normalises the rotation and would carry a NaN on into the new
  // unit.
  if (!IsFinite(position) || !IsFinite(rotation) || !LaneUtility::IsPointNearLane(position, player.LaneID()))
    return {};

  // For anything but a hero the bypass flag is ignored and the full cost is due.
  const bool isFree = bypassCost && original->GetComponent<HeroicUnitController>();
  const int cost = isFree ? 0 : original->Data().goldCost;
  if (player.CurrentGoldAcquired() < cost) {
    Log::Message("Not Enough Money for {}", original->assetID);
    return {};
  }

  // The unit is made under the requested id, which may be a skin's, while the price and the usage
  // count go by the template's own id. A dressed guardian therefore costs and counts the same as a
  // plain one.
  UnitInfo& unit = Create(player, assetID, position, Upright(rotation));
  if (const Handle<HeroicUnitController> hero = unit.Hero()) {
    // A human's hero is steered by its client, and the server's copy follows.
    hero->Init(player.networkPlayer.IsAssigned());
    // From here on MayPlace finds a hero for this lane and refuses a second one.
    Logic().Heroes().AddHero(player.LaneID(), *hero);
  }
  ++player.unitsBuilt;
  Logic().GuardianUsage().AddUsage(player.playerAccountID, original->assetID);
  player.SubstractGold(cost);
  ServerDebugLogging::PlayerUnitPlaced(player, assetID);
  return unit;
}

void GuardianEconomy::PlaceBastion(Player& player) {
  InstantiateGuardian(player, bastionAssetID, {}, {});
}

// The phase plays no part here: requests are taken during combat as well as in a build phase.
bool GuardianEconomy::IsOpen() const {
  return Sibling<MatchStarter>().AreAllSeated() && !Logic().HasMatchEnded();
}

bool GuardianEconomy::MayPlace(const Player& player, const UnitInfo& original, const std::string& assetID) {
  // Decided before the loadout is looked at, so the bastion need not be listed in it.
  if (original.IsZuvodiv()) return !LaneUtility::Get(player.LaneID())->Zuvodiv;
  if (Server().ChecksOwnership(player.playerAccountID) && !IsInLoadout(player.LoadoutData, original, assetID))
    return false;
  if (original.GetComponent<HeroicUnitController>()) {
    // A skin's template keeps the id of the hero that it dresses.
    const std::string& chosen = player.LoadoutData.SelectedHero;
    return (chosen == assetID || chosen == original.assetID) &&
           !Logic().Heroes().ContainsLaneID(player.LaneID());
  }
  // A higher tier is priced as an upgrade, on top of those below it.
  return IsGuardian(original) && original.Data().downgrade.empty();
}

// Its unit, and the skin in which it is dressed, when it is.
bool GuardianEconomy::IsInLoadout(const PlayerLoadoutData& loadout, const UnitInfo& original,
                                  const std::string& assetID) {
  // A skin needs two things: its base unit must be chosen, and the skin itself must be in the
  // loadout. Owning the skin of an unchosen guardian is not enough.
  const bool isChosen = original.assetID == loadout.SelectedHero ||
                        std::ranges::count(loadout.Guardians(), original.assetID) > 0;
  return isChosen &&
         (assetID == original.assetID || std::ranges::any_of(loadout.Skins(), [&](const std::string& skin) {
            // A skin that has nothing for this unit gives an empty optional, which equals no id.
            return original.Data().GetSkinPrefabId(skin) == assetID;
          }));
}

UnitInfo& GuardianEconomy::Create(const Player& player, const std::string& assetID, Vec3 position,
                                  Quat rotation) {
  UnitInfo& unit = *Sibling<BaseUnitCombatSpawner>().CreateUnit({.assetID = assetID,
                                                                 .position = position,
                                                                 .rotation = rotation,
                                                                 .playerLaneID = player.LaneID(),
                                                                 .ownerLaneID = player.LaneID(),
                                                                 .waveSpawned = Logic().CurrentWaveNumber(),
                                                                 .faction = UnitFaction::Defender});
  unit.View().SetOwner(player.networkPlayer);
  return unit;
}

Handle<UnitInfo> GuardianEconomy::RegisterMatchUnitUpgraded(Player& player, UnitInfo& unit) {
  // An empty upgrade list marks the highest tier, and has to be ruled out before front() is called
  // on it.
  if (!IsOpen() || !IsGuardianOf(player, unit) || unit.Data().upgrades.empty()) return {};
  const Handle<UnitInfo> target = FindTemplate(unit.Data().upgrades.front());
  if (!target || player.CurrentGoldAcquired() < target->Data().goldCost) return {};

  std::string assetID = target->assetID;
  // When several skins fit the target, the last one wins. A skin whose template cannot be found is
  // passed over, and without any match the plain unit is made.
  for (const std::string& skin : player.LoadoutData.Skins()) {
    const std::optional<std::string> dressed = target->Data().GetSkinPrefabId(skin);
    if (dressed && FindTemplate(*dressed)) assetID = *dressed;
  }

  ServerDebugLogging::PlayerUnitUpgraded(player, target->assetID);
  ++player.unitsUpgraded;
  player.SubstractGold(target->Data().goldCost);
  // The old unit's position and rotation are still read below, which relies on the object lasting
  // until the end of the frame.
  Remove(unit);
  // On the guardian's own cells, where it stands in every build phase: one upgraded as the phase opens may
  // not be back from the wave yet, and the new one keeps the place where it is made.
  return Create(player, assetID, unit.buildPhasePosition, unit.Host().Rotation());
}

void GuardianEconomy::RegisterMatchUnitSold(Player& player, UnitInfo& unit) {
  if (!IsOpen() || !IsGuardianOf(player, unit)) return;
  ServerDebugLogging::PlayerUnitSold(player, unit.assetID);
  // A unit placed in the current wave returns its own price in full. An older one returns the
  // total paid over its tiers, times the multiplier, cut to a whole number: 125 at 0.5 gives 62.
  if (unit.wavePlaced == Logic().CurrentWaveNumber()) {
    player.GrantGold(ContentManager::GetGuardianGoldCost(unit.assetID));
  } else {
    const auto paid =
        static_cast<float>(ContentManager::GetTotalGuardianGoldCostCountingUpgrades(unit.assetID));
    player.GrantGold(Truncate(paid * Catalog().AurumGuardianSoldMultiplier));
  }
  Remove(unit);
}

// Unlike a sale, this does not ask IsOpen, so it also works once the match has ended.
void GuardianEconomy::Discard(const Player& player, UnitInfo& unit) {
  if (IsGuardianOf(player, unit)) Remove(unit);
}

}  // namespace vorrak
