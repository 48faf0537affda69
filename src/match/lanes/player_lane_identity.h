#pragma once

#include <cstdint>

#include "engine/component.h"

namespace vorrak {

class Anchor;
class NavSurface;
class ZuvodivVorrakNotifier;

// Something that can tell which lane it is in.
class PlayerLaneIndentifier {
 public:
  // -1 for none.
  virtual std::int8_t LaneID() const = 0;

 protected:
  ~PlayerLaneIndentifier() = default;
};

// Marks the root object of a lane.
class PlayerLaneIdentity : public Component, public PlayerLaneIndentifier {
 public:
  static void Describe(Type<PlayerLaneIdentity>& type);

  std::int8_t LaneID() const override { return laneID; }
  // Brings the lane into play: names its object and its navigation area "PlayerLane<id>", and starts the
  // watch on its bastion.
  void SetID(std::int8_t id);
  // Sets the id, and gives LaneUtility a Lane over this object.
  void RegisterAs(std::int8_t id);

  Handle<Anchor> anchor;
  // The parent of the lane's units, and of nothing else.
  Handle<GameObject> unitCollection;
  // Where the bastion stands, facing up the lane.
  Handle<GameObject> bastionPoint;

 private:
  Handle<ZuvodivVorrakNotifier> zuvodivVorrakNotifier;
  Handle<NavSurface> ground;
  std::int8_t laneID = 0;
};

// Finds the lane that its object hangs under, anew at every call.
class PlayerLaneQuery : public Component, public PlayerLaneIndentifier {
 public:
  std::int8_t LaneID() const override;
};

}  // namespace vorrak
