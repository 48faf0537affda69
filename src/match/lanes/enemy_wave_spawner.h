#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/component.h"
#include "match/lanes/enemy_wave.h"

namespace vorrak {

class BaseUnitCombatSpawner;
class SpawnPositions;
class UnitInfo;
class UnitMod;
class UnitPrefabStore;
enum class UnitFaction;

// Brings the waves into the lanes on the match server, one unit after another.
class EnemyWaveSpawner : public Component {
 public:
  static void Describe(Type<EnemyWaveSpawner>& type);

  bool CheckIfBossWave(int waveNumber) const;
  bool IsInEndlessWave(int waveNumber) const { return waveNumber >= EndlessWaveStart; }
  // One flag for all lanes: true from the moment the first of them has its whole wave.
  bool IsWaveFinishedSpawning() const { return isWaveFinishedSpawning; }
  void SetPlayersInEndlessWave(std::vector<std::int8_t> laneIDs) { playersInMatch = std::move(laneIDs); }

  // Waves count from 1. The first lane to be given an endless wave runs them for every lane.
  Task SpawnWave(int waveNumber, std::int8_t laneID);
  // Moves `cycle` on through the endless list; each full pass makes the units stronger.
  int ChooseEndlessWaveNumber(int& cycle);

  // The living ones; -1 for an unknown lane.
  static int GetRemainingFactionUnitsCount(UnitFaction faction, std::int8_t laneID);
  static bool CheckIfAnyLaneHasFinishedWave(std::span<const std::int8_t> laneIDs);

  // These two take an index into `waves`, which is the wave's number less one. Beyond the list there is
  // no cost and no unit.
  int GetWaveCost(int index) const;
  // The units' templates.
  std::vector<Handle<UnitInfo>> GetListOfVoidEnemiesInWave(int index) const;
  // Where attackers enter that lane.
  GameObject& EntryPoint(std::int8_t laneID) const;

  // From the map's formation document.
  std::vector<EnemyWave> waves;
  std::vector<int> bossWaves;
  // The distance between the rows of a formation.
  float FowardRowSpawnOffset = 2;
  int EndlessWaveStart = 0;
  std::vector<int> EndlessWaveList;
  bool WillRandomizeEndlessWaveList = false;

 private:
  const EnemyWave* WaveAt(int index) const;
  Task PlaceWave(int waveNumber, std::int8_t laneID);
  Task RunEndlessWaves(std::int8_t laneID);
  Vec3 CellPosition(const GameObject& entry, int row, int column, int columns) const;

  std::shared_ptr<UnitMod> EndlessWaveMod;
  Handle<BaseUnitCombatSpawner> unitSpawner;
  Handle<UnitPrefabStore> unitLoader;
  // By lane id.
  std::vector<Handle<SpawnPositions>> spawnPositions;

  bool isWaveFinishedSpawning = true;
  bool startedSpawningEndlessWaves = false;
  std::vector<std::int8_t> playersInMatch;
  int endlessWaveMultiplier = 0;
};

}  // namespace vorrak
