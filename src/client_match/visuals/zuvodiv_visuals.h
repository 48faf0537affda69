// How the tug of war shows on the bastions.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class Mesh;
class ParticleSystem;
class UnitInfo;
class WorldText;

// The resistance that a leak has cost, over the bastion. It sits on a 3D text.
class ZuvodivDamageNumber : public Component {
 public:
  static void Describe(Type<ZuvodivDamageNumber>& type);

  void Show(int number, float seconds, float size);

 private:
  void Start() override;
  void Update() override;

  // Both go by the share of the time that is left.
  Curve alphaDelta;
  Curve sizeDelta;

  Handle<WorldText> textMesh;
  float duration = 0;
  float timeRemaining = 0;
  float fontSize = 0;
};

// Sets the bastions of the losing team ablaze, the more the further behind it is, and blows up the bastion of
// a lost lane. A lane's fires are the particle systems that are named "zuvodiv..." with a depth from 1 to 5,
// or whose parents are. The bastions of the other team, and the courts they stand in, wear its colours, so
// that a view of a bastion says at once whose it is.
class ZuvodivVisualStateManager : public Component {
 public:
  static constexpr int kEvenLevel = 5;

  static void Describe(Type<ZuvodivVisualStateManager>& type);
  // From 0, when team A has all the resistance, to 10.
  static int TugOfWarLevel(int teamARes, int teamBRes);

  void TugOfWarStateUpdate(int teamARes, int teamBRes, LaneId laneThatWasLost, bool lastInstance);
  void FireWaveLostExplosionForLane(LaneId lane);

 private:
  struct Fire {
    Handle<ParticleSystem> particles;
    int depth = 0;
  };

  struct RivalPiece {
    static void Describe(Type<RivalPiece>& type);
    std::string piece;
    std::shared_ptr<Mesh> mesh;
  };

  struct Bastion {
    std::vector<Fire> fires;
    Handle<ParticleSystem> explosion;
    Handle<ZuvodivDamageNumber> damageNumber;
  };

  void Start() override;
  void ShowLevel(int level);
  void DressRivalBastion(UnitInfo& unit, LaneId lane);

  int rocksInitialParticleCount = 30;
  float rocksSecondaryEmissionDelay = 0.12f;
  int rocksSecondaryParticleCount = 20;

  std::shared_ptr<Mesh> rivalBastionMesh;
  // The pieces of a lane's look, by name, that a lane of the other team wears in its colours.
  std::vector<RivalPiece> rivalLook;
  int teamAResistance = 200;
  int teamBResistance = 200;
  std::array<Bastion, kMaxLanes> bastions;
};

}  // namespace vorrak
