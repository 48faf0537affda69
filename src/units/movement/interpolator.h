#pragma once

#include <optional>

#include "net/network_view.h"

namespace vorrak {

class UnitInfo;
class UnitMoveTo;

// Streams a hero's place on the ground from the server, and walks other players' heroes after it.
class Interpolator : public NetworkComponent {
 public:
  // Off at first, and in build phases.
  void ToggleWriting(bool on) { canWrite = on; }

  void WriteState(BitStream& state) override;
  void ReadState(BitStream& state, double sentAt) override;

 private:
  void Awake() override;
  void Update() override;

  Handle<UnitInfo> unit;
  Handle<UnitMoveTo> moveTo;
  bool canWrite = false;
  std::optional<Vec3> received;
  std::optional<Vec3> followed;
};

}  // namespace vorrak
