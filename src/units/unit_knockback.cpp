// Pushing a unit. The server chooses where it lands, and each client plays the push for itself.
#include "engine/engine.h"
#include "engine/navigation/navigation.h"
#include "units/ai/unit_ai.h"
#include "units/looks/unit_animator.h"
#include "units/movement/movers.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/movement/unit_nav_mesh_intermediary.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kDefaultPushSeconds = 0.25f;
// How far apart a client's push and the server's end point may come and still belong together.
constexpr double kEndPointPatience = 0.75;

float PushSeconds(float time) {
  return Approximately(time, 0) ? kDefaultPushSeconds : time;
}

// Heroes do not navigate, so every program works their landing out for itself.
Vec3 HeroLanding(Vec3 start, Vec3 offset) {
  const auto ground = Navigation::SampleGround(start + offset, glm::length(offset));
  return ground ? ground->position : start + offset;
}

}  // namespace

void UnitInfo::Knockback(Vec3 direction, float distance, float time, bool isDummy,
                         bool shouldIgnoreResistance, Callback<> onFinished) {
  const float share = shouldIgnoreResistance ? 1 : 1 - Clamp01(Data().knockbackResistance);
  if (share * time <= 0 || push.IsRunning() || !Host().IsActive()) return;
  canKnockback = true;
  push = StartRoutine(
      isDummy ? ClientPush(direction * share * distance, PushSeconds(time), std::move(onFinished))
              : ServerPush(direction, share * distance, PushSeconds(share * time), std::move(onFinished)));
}

Task UnitInfo::ServerPush(Vec3 direction, float distance, float time, Callback<> onFinished) {
  if (IsHero()) {
    co_await Slide(HeroLanding(Position(), direction * distance), time);
    onFinished();
    co_return;
  }

  const Handle<UnitNavMeshIntermediary> navigation = NavIntermediary();
  if (!navigation) co_return;
  if (const auto agent = GetComponent<UnitAI>()) agent->SetEnabled(false);
  navigation->Disable();
  const Vec3 end = navigation->GetKnockbackEndPos(direction, distance);
  View().Call("SetKnockbackEndPos", To::Others, end);

  co_await Slide(end, time);
  onFinished();
  if (stats.CurrentHp() > 0) ServerEnableUnit();
}

Task UnitInfo::ClientPush(Vec3 offset, float time, Callback<> onFinished) {
  if (smoother) smoother->ToggleUpdating(false);
  const double startedAt = Time::Now();
  if (IsHero()) {
    knockbackEndPos = HeroLanding(Position(), offset);
  } else {
    if (startedAt - knockbackEndReceivedAt > kEndPointPatience) knockbackEndPos.reset();
    co_await Until(
        [this, startedAt] { return knockbackEndPos || Time::Now() - startedAt > kEndPointPatience; });
  }

  if (const std::optional<Vec3> end = std::exchange(knockbackEndPos, std::nullopt)) {
    if (const auto moveTo = GetComponent<UnitMoveTo>()) moveTo->Stop();
    co_await Slide(*end, time);
    onFinished();
    animator->ResetAnimatorSpeed();
  } else if (smoother) {
    // The server made no such push, and the unit may have come to rest while this copy stood waiting.
    View().Call("ForceDataTransfer", To::Server);
  }
  if (smoother) smoother->ToggleUpdating(true);
}

Task UnitInfo::Slide(Vec3 end, float time) {
  const Vec3 start = Position();
  float progress = 0;
  do {
    progress += Time::Delta() / time;
    const Vec3 point = Lerp(start, end, progress);
    Host().SetPosition({point.x, Position().y, point.z});
    co_await NextFrame();
  } while (progress < 1 && canKnockback);
}

void UnitInfo::SetKnockbackEndPos(Vec3 end) {
  knockbackEndPos = end;
  knockbackEndReceivedAt = Time::Now();
}

}  // namespace vorrak
