/*
 * Fits scales, a camera's field of view and sets of objects to the screen's aspect ratio. The
 * three components work independently, and each takes the class of the screen from
 * ResolutionManager. Two of them can be forced to a result by their fields, whatever the screen.
 * The scale and the field of view are set in Start, the objects in OnEnable.
 */
#include "ui/kit/screen_shape.h"

#include "core/log.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace vorrak {

void ScaleByAspectRatio::Describe(Type<ScaleByAspectRatio>& type) {
  type.Field("ratio", &ScaleByAspectRatio::ratio).Field("scale", &ScaleByAspectRatio::scale);
}

VORRAK_TYPE(ResolutionScaler);

void ResolutionScaler::Describe(Type<ResolutionScaler>& type) {
  type.Field("scalesByRatio", &ResolutionScaler::scalesByRatio)
      .Field("forceRatio", &ResolutionScaler::forceRatio)
      .Field("forcedRatio", &ResolutionScaler::forcedRatio);
}

void ResolutionScaler::Start() {
  // Without a main camera the scale stays as authored, and nothing is logged.
  if (!Camera::Main()) return;
  if (!GetComponent<RectTransform>()) {
    Log::Warning("The resolution scaler of {} is on an object without a rectangle", Host().Path());
    return;
  }
  const AspectRatio ratio = forceRatio ? forcedRatio : ResolutionManager::CurrentAspectRatio();
  // The first entry for a ratio wins if it is listed twice.
  const auto entry = std::ranges::find(scalesByRatio, ratio, &ScaleByAspectRatio::ratio);
  // Replaces x and y rather than multiplying them, and keeps z: an entry of 0.9 by 0.9 on a scale
  // of (2, 2, 1) gives (0.9, 0.9, 1). A ratio that is not listed leaves the scale alone.
  if (entry != scalesByRatio.end()) Host().SetLocalScale({entry->scale, Host().LocalScale().z});
}

VORRAK_TYPE(FOVScaler);

void FOVScaler::Describe(Type<FOVScaler>& type) {
  type.Field("iPadFOV", &FOVScaler::iPadFOV)
      .Field("iPhoneFOV", &FOVScaler::iPhoneFOV)
      .Field("forceIPad", &FOVScaler::forceIPad)
      .Field("forceIPhone", &FOVScaler::forceIPhone);
}

void FOVScaler::Start() {
  const Handle<Camera> camera = GetComponent<Camera>();
  if (!camera) return;
  const bool isTablet = forceIPad || ResolutionManager::CurrentAspectRatio() == AspectRatio::_4x3;
  // `forceIPhone` beats both `forceIPad` and a 4:3 screen, so with both flags set the result is
  // `iPhoneFOV`.
  camera->fieldOfView = isTablet && !forceIPhone ? iPadFOV : iPhoneFOV;
}

VORRAK_TYPE(AspectRatioGUIController);

void AspectRatioGUIController::Describe(Type<AspectRatioGUIController>& type) {
  type.Field("sixteenByTen", &AspectRatioGUIController::sixteenByTen)
      .Field("sixteenByNine", &AspectRatioGUIController::sixteenByNine)
      .Field("fiveByThree", &AspectRatioGUIController::fiveByThree)
      .Field("fourByThree", &AspectRatioGUIController::fourByThree)
      .Field("threeByTwo", &AspectRatioGUIController::threeByTwo);
}

void AspectRatioGUIController::OnEnable() {
  // Width / height < 4 / 3, multiplied out to avoid a division. 1024 by 768 gives 3072 on both
  // sides and passes; 1000 by 800 gives 3000 against 3200 and is turned away, as is any portrait
  // screen.
  if (Screen::Width() * 3 < Screen::Height() * 4) {
    Log::Warning("Error. No supported aspect ratio is being used.");
    return;
  }
  for (const Handle<GameObject>& object : SetFor(ResolutionManager::CurrentAspectRatio()))
    object->SetActive(true);
}

// Returns a reference to the member list, so nothing is copied.
const AspectRatioGUIController::Objects& AspectRatioGUIController::SetFor(AspectRatio ratio) const {
  switch (ratio) {
    case AspectRatio::_5x3:
      return fiveByThree;
    case AspectRatio::_16x10:
      return sixteenByTen;
    case AspectRatio::_3x2:
      return threeByTwo;
    case AspectRatio::_4x3:
      return fourByThree;
    // Takes 16:9 and every class not named above, such as `_185x9`.
    default:
      return sixteenByNine;
  }
}

}  // namespace vorrak
