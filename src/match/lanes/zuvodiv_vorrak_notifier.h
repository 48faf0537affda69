#pragma once

#include <cstdint>

#include "engine/component.h"

namespace vorrak {

// Reports each wave attacker that comes level with this object, at the bastion's end of a lane, to the match
// authority. It does nothing where there is none.
class ZuvodivVorrakNotifier : public Component {
 public:
  // Along the lane, on either side of this object.
  static constexpr float kReach = 8;

  void Init(std::int8_t lane) { laneID = lane; }

 private:
  void Update() override;

  std::int8_t laneID = -1;
};

}  // namespace vorrak
