/*
 * Feeds attackers into lanes through coroutines that place one formation cell at a time. SpawnWave
 * either waits and places a single numbered wave or, from the endless threshold on, starts one
 * loop that serves the lanes in playersInMatch. Both ways lead to PlaceWave, which asks
 * CellPosition for each spot. Starting the loop sets a flag that CellPosition reads as well, and
 * ChooseEndlessWaveNumber raises the multiplier that PlaceWave turns into repeated mods. The lanes
 * must be set before the loop begins, since it takes a fresh copy of them for each round.
 */
#include "match/lanes/enemy_wave_spawner.h"

#include <algorithm>

#include "content/stores/unit_prefab_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "match/lanes/lane.h"
#include "match/lanes/spawn_positions.h"
#include "match/lanes/unit_combat_spawner.h"
#include "skills/effects/unit_mod.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// A wait that differs from lane to lane, so that waves do not appear in step.
struct Jittered {
  Wait Draw() const { return Seconds(seconds + Random::Shared().Range(-spread, spread)); }

  float seconds;
  float spread;
};

// Draws lie between 7.5 and 10.5 seconds here and between 0.1 and 0.9 below. A spread must stay
// under its base, or a wait could turn out negative.
constexpr Jittered kWaitForFirstUnit{9, 1.5f};
constexpr Jittered kWaitBetweenUnits{0.5f, 0.4f};
// Endless waves drop straight into a circle this far up the lane.
constexpr float kEndlessDropDistance = 35.4f;
constexpr float kEndlessDropRadius = 7;

}  // namespace

VORRAK_TYPE(EnemyWaveSpawner);

void EnemyWaveSpawner::Describe(Type<EnemyWaveSpawner>& type) {
  type.Field("EndlessWaveMod", &EnemyWaveSpawner::EndlessWaveMod)
      .Field("unitSpawner", &EnemyWaveSpawner::unitSpawner)
      .Field("unitLoader", &EnemyWaveSpawner::unitLoader)
      .Field("spawnPositions", &EnemyWaveSpawner::spawnPositions);
}

bool EnemyWaveSpawner::CheckIfBossWave(int waveNumber) const {
  return std::ranges::count(bossWaves, waveNumber) > 0;
}

Task EnemyWaveSpawner::SpawnWave(int waveNumber, LaneId laneID) {
  if (IsInEndlessWave(waveNumber)) {
    // The flag stays set, so calls for further lanes return at once and leave their units to the
    // loop of the first caller.
    if (!startedSpawningEndlessWaves) co_await RunEndlessWaves(laneID);
    co_return;
  }
  isWaveFinishedSpawning = false;
  co_await kWaitForFirstUnit.Draw();
  co_await PlaceWave(waveNumber, laneID);
  isWaveFinishedSpawning = true;
}

Task EnemyWaveSpawner::RunEndlessWaves(LaneId laneID) {
  Log::Warning("We are in endless wave");
  isWaveFinishedSpawning = false;
  // Has to be set before the first PlaceWave, because CellPosition picks the drop circle by it.
  startedSpawningEndlessWaves = true;
  int cycle = 0;
  // Checked once per round and for the starting lane alone. The -1 of an unknown lane ends the
  // loop too.
  while (GetRemainingFactionUnitsCount(UnitFaction::Defender, laneID) > 0) {
    const int waveNumber = ChooseEndlessWaveNumber(cycle);
    // A copy, because SetPlayersInEndlessWave may replace the list while this coroutine is
    // suspended in the loop over it.
    const std::vector<LaneId> lanes = playersInMatch;
    for (const LaneId lane : lanes) co_await PlaceWave(waveNumber, lane);
    // Waits a frame before the first check, so the loop still yields when a missing formation
    // makes PlaceWave return without waiting. One cleared lane is enough to start the next round
    // in all of them.
    do {
      co_await NextFrame();
    } while (!CheckIfAnyLaneHasFinishedWave(lanes));
  }
}

Task EnemyWaveSpawner::PlaceWave(int waveNumber, LaneId laneID) {
  const EnemyWave* wave = WaveAt(waveNumber - 1);
  if (!wave) {
    Log::Error("There is no formation for wave {}", waveNumber);
    co_return;
  }
  // Copied because `waves` is public and may change during the waits below, which would leave
  // `wave` dangling.
  const EnemyWave::Formation rows = wave->Rows();
  for (int row = 0; row < std::ssize(rows); ++row) {
    const int columns = static_cast<int>(rows[row].size());
    for (int column = 0; column < columns; ++column) {
      if (rows[row][column].empty()) continue;
      const GameObject& entry = EntryPoint(laneID);
      const Handle<UnitInfo> unit =
          unitSpawner->CreateUnit({.assetID = rows[row][column],
                                   .position = CellPosition(entry, row, column, columns),
                                   .rotation = LookRotation(entry.Forward()),
                                   .playerLaneID = laneID,
                                   .ownerLaneID = laneID,
                                   .waveSpawned = waveNumber,
                                   .faction = UnitFaction::Attacker,
                                   .isVoid = true});
      // The multiplier is 0 until the endless list has been gone through once, so ordinary waves
      // get no mod. At 2, the mod is applied twice to each unit.
      for (int pass = 0; unit && pass < endlessWaveMultiplier; ++pass) unit->Stats().ApplyMod(EndlessWaveMod);
      co_await kWaitBetweenUnits.Draw();
    }
  }
}

Vec3 EnemyWaveSpawner::CellPosition(const GameObject& entry, int row, int column, int columns) const {
  if (startedSpawningEndlessWaves) {
    const Vec2 scatter = Random::Shared().InUnitDisc() * kEndlessDropRadius;
    return entry.Position() + entry.Forward() * kEndlessDropDistance + Vec3(scatter.x, 0, scatter.y);
  }
  if (columns == 1) return entry.Position();

  const float width = entry.GetComponent<Collider>()->WorldBounds().size.x;
  // Leaves a gap at both ends as well as between units. A width of 12 with 3 columns gives a
  // spacing of 3, so the columns stand 3, 0 and -3 along Right(): the first column is on the
  // right. With the default row offset, row 2 stands 4 further forward.
  const float spacing = width / static_cast<float>(columns + 1);
  return entry.Position() + entry.Right() * (width / 2 - spacing * static_cast<float>(column + 1)) +
         entry.Forward() * (FowardRowSpawnOffset * static_cast<float>(row));
}

int EnemyWaveSpawner::ChooseEndlessWaveNumber(int& cycle) {
  const int length = static_cast<int>(EndlessWaveList.size());
  int pick = 0;
  if (!WillRandomizeEndlessWaveList) {
    if (cycle < length) pick = EndlessWaveList[cycle];
  } else if (length > 1) {
    const int drawn = Random::Shared().Next(length - 1);
    // Passes over the index equal to `cycle`: with four entries and `cycle` at 1, a drawn 0, 1 or
    // 2 becomes index 0, 2 or 3.
    pick = EndlessWaveList[drawn < cycle ? drawn : drawn + 1];
  }
  // The multiplier rises on the last pick of a pass, so with three entries the third wave is
  // already stronger. An empty list makes each call a full pass.
  if (++cycle >= length) {
    cycle = 0;
    ++endlessWaveMultiplier;
  }
  // 0 means that nothing was picked, as with an empty list, and falls back to the first wave.
  return pick == 0 ? 1 : pick;
}

int EnemyWaveSpawner::GetRemainingFactionUnitsCount(UnitFaction faction, LaneId laneID) {
  const Handle<Lane> lane = LaneUtility::Get(laneID);
  return lane ? lane->HowManyUnitsOfFaction(faction, true) : -1;
}

bool EnemyWaveSpawner::CheckIfAnyLaneHasFinishedWave(std::span<const LaneId> laneIDs) {
  // An unknown lane counts as finished, since its -1 is below 1 too.
  return std::ranges::any_of(
      laneIDs, [](LaneId lane) { return GetRemainingFactionUnitsCount(UnitFaction::Attacker, lane) < 1; });
}

int EnemyWaveSpawner::GetWaveCost(int index) const {
  const EnemyWave* wave = WaveAt(index);
  return wave ? wave->GetWaveCost() : 0;
}

std::vector<Handle<UnitInfo>> EnemyWaveSpawner::GetListOfVoidEnemiesInWave(int index) const {
  std::vector<Handle<UnitInfo>> enemies;
  if (const EnemyWave* wave = WaveAt(index)) {
    for (const std::string& id : wave->AssetIds()) {
      // An id without a template is left out, so the list can be shorter than the wave. An id that
      // fills several cells appears as often.
      if (const Handle<UnitInfo> original = unitLoader->GetUnitByAssetID(id)) enemies.push_back(original);
    }
  }
  return enemies;
}

GameObject& EnemyWaveSpawner::EntryPoint(LaneId laneID) const {
  // at() throws for an id outside the list; a negative one becomes a huge index and throws as
  // well.
  return *spawnPositions.at(laneID)->vorrak;
}

const EnemyWave* EnemyWaveSpawner::WaveAt(int index) const {
  // The pointer leads into `waves` and holds only until that list changes.
  return index >= 0 && index < std::ssize(waves) ? &waves[index] : nullptr;
}

}  // namespace vorrak
