#include "engine/physics/character_controller.h"

#include "engine/describe.h"
#include "engine/physics/collider_index.h"
#include "engine/world.h"

namespace vorrak {
namespace {

constexpr int kMostSteps = 256;
constexpr int kPushRounds = 4;
constexpr float kTolerance = 1e-3f;

struct Gap {
  float width;
  // Level, and away from the blocker. Zero for what is straight above or below, such as the floor.
  Vec3 away;
};

Gap GapBetween(const Collider::Shape& body, Vec3 center, const Collider::Shape& blocker) {
  center.y = std::clamp(blocker.center.y, center.y - body.halfSize.y, center.y + body.halfSize.y);
  const Vec3 offset = blocker.FromCore(center);
  return {glm::length(offset) - blocker.radius - body.radius, Normalized(Flat(offset))};
}

// Where a step ends once it has been pushed out of the blockers. Nowhere new when it is wedged.
Vec3 Slide(const Collider::Shape& body, Vec3 from, Vec3 step, const std::vector<Collider::Shape>& blockers) {
  Vec3 to = from + step;
  for (int round = 0; round < kPushRounds; ++round) {
    bool isClear = true;
    for (const Collider::Shape& blocker : blockers) {
      const Gap gap = GapBetween(body, to, blocker);
      const float depth = std::min(GapBetween(body, from, blocker).width, 0.0f) - gap.width;
      if (depth <= 0) continue;
      to += gap.away * depth;
      isClear &= depth < kTolerance || gap.away == Vec3();
    }
    if (isClear) return to;
  }
  return from;
}

}  // namespace

VORRAK_TYPE(CharacterController);

void CharacterController::Describe(Type<CharacterController>& type) {
  type.Base<CapsuleCollider>().Field("blockedBy", &CharacterController::blockedBy);
}

bool CharacterController::Move(Vec3 motion) {
  motion = IsFinite(motion) ? Flat(motion) : Vec3();
  const Shape body = WorldShape();
  const Bounds reach{body.center, body.WorldBounds().size + 2 * glm::length(motion)};
  std::vector<Shape> blockers;
  for (const Collider* collider : PerWorld<ColliderIndex>().Near(reach, blockedBy.bits)) {
    if (!collider->IsTrigger() && !collider->Host().IsInside(Host()))
      blockers.push_back(collider->WorldShape());
  }

  // Steps of half the radius cannot pass through anything.
  const int steps = std::min(Truncate(2 * glm::length(motion) / body.radius), kMostSteps) + 1;
  Vec3 reached = body.center;
  for (int i = 0; i < steps; ++i)
    reached = Slide(body, reached, motion / static_cast<float>(steps), blockers);

  const Vec3 moved = reached - body.center;
  Host().SetPosition(Position() + moved);
  velocity = Time::Delta() > 0 ? moved / Time::Delta() : Vec3();
  return glm::distance(moved, motion) > kTolerance;
}

}  // namespace vorrak
