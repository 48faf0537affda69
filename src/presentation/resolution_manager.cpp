/*
 * Sorts the screen's shape into a class, and uses that class to set up the screen of a device that
 * is not a desktop.
 */
#include "presentation/resolution_manager.h"

#include "engine/draw/screen.h"
#include "engine/engine.h"

namespace vorrak {

// The tests run from wide to narrow, so the first bound reached decides. The bounds lie a little
// under the exact ratios: 1920 by 1080 is about 1.78, which misses 2.0 and reaches 1.7, so it
// counts as _16x9. Whatever is below 1.5 ends as _4x3.
AspectRatio ResolutionManager::CurrentAspectRatio() {
  const double aspect = Screen::Aspect();
  if (aspect >= 2.0) return AspectRatio::_185x9;
  if (aspect >= 1.7) return AspectRatio::_16x9;
  if (aspect >= 1.66) return AspectRatio::_5x3;
  if (aspect >= 1.6) return AspectRatio::_16x10;
  if (aspect >= 1.5) return AspectRatio::_3x2;
  return AspectRatio::_4x3;
}

void ResolutionManager::SetRecommendedRes() {
  LogInfo("Current Aspect Ratio: {}", CurrentAspectRatio());
  LogInfo("Aspect: {}", FloatText(Screen::Aspect()));
  // Comes after the log lines, so a desktop still reports its shape.
  if (World::Current().options.platform == Platform::Desktop) return;
  if (CurrentAspectRatio() == AspectRatio::_185x9) Screen::SetResolution(1920, 1080);
  Screen::SetFullScreen(true);
}

}  // namespace vorrak
