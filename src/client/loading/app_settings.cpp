/*
 * Applies frame rate, quality level and resolution when the first scene wakes, and switches off
 * objects outside the development environment.
 */
#include "client/loading/app_settings.h"

#include "core/deployment_environment.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "presentation/resolution_manager.h"

namespace vorrak {
namespace {

constexpr int kDefaultFps = 30;
constexpr int kDesktopFps = 60;

// From 1023 to 2047 megabytes gives level 1; 2048 already gives 6.
int QualityForMemory(int megabytes) {
  if (megabytes < 1023) return 0;
  return megabytes > 2047 ? 6 : 1;
}

}  // namespace

VORRAK_TYPE(VorrakTD);
VORRAK_TYPE(DisableIfStableEnvironment);

void VorrakTD::Describe(Type<VorrakTD>& type) {
  type.Field("targetFPS", &VorrakTD::targetFPS);
}

void VorrakTD::Awake() {
  World& world = World::Current();
  if (targetFPS == 0) targetFPS = kDefaultFps;
  world.targetFrameRate = world.options.platform == Platform::Desktop ? kDesktopFps : targetFPS;
  // Other platforms keep the quality level that the world already has.
  if (world.options.platform == Platform::Android) {
    world.qualityLevel = QualityForMemory(SystemInfo::Current().memoryMegabytes);
    LogInfo("Setting Quality Level {}", world.qualityLevel);
  }
  ResolutionManager::SetRecommendedRes();
}

// Deactivates the whole object, not just this component.
void DisableIfStableEnvironment::Awake() {
  if (!DeploymentEnvironment::IsDev()) Host().SetActive(false);
}

}  // namespace vorrak
