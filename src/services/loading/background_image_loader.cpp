/*
 * Chooses a picture variant by the screen's width and puts it on an image, or takes it off again.
 * Awake settles the postfix, and Load appends it to the base path. Loading and unloading can
 * follow the component's own waking, enabling and disabling, or be called from outside through the
 * registered methods.
 */
#include "services/loading/background_image_loader.h"

#include <algorithm>

#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "services/loading/sprite_utilities.h"

namespace vorrak {
VORRAK_TYPE(DeviceResolution);

void DeviceResolution::Describe(Type<DeviceResolution>& type) {
  type.Field("postfix", &DeviceResolution::postfix)
      .Field("setAsDefault", &DeviceResolution::setAsDefault)
      .Field("screenWidths", &DeviceResolution::screenWidths);
}

VORRAK_TYPE(BackgroundImageLoader);

void BackgroundImageLoader::Describe(Type<BackgroundImageLoader>& type) {
  type.Field("loadOnAwake", &BackgroundImageLoader::loadOnAwake)
      .Field("loadOnEnable", &BackgroundImageLoader::loadOnEnable)
      .Field("unloadOnDisable", &BackgroundImageLoader::unloadOnDisable)
      .Field("isTexture", &BackgroundImageLoader::isTexture)
      .Field("baseResourcesPath", &BackgroundImageLoader::baseResourcesPath)
      .Field("resolutionsForPostfix", &BackgroundImageLoader::resolutionsForPostfix)
      .Field("screenHolder", &BackgroundImageLoader::screenHolder)
      .Method("Load", &BackgroundImageLoader::Load)
      .Method("Unload", &BackgroundImageLoader::Unload)
      .Method("UnloadDelayed", &BackgroundImageLoader::UnloadDelayed);
}

void BackgroundImageLoader::Awake() {
  // Has to come before Load, which builds its path from the postfix.
  devicePostfix = ChoosePostfix();
  if (loadOnAwake) Load();
}

void BackgroundImageLoader::OnEnable() {
  if (loadOnEnable) Load();
}

void BackgroundImageLoader::OnDisable() {
  if (unloadOnDisable) Unload();
}

// An exact width wins at once; otherwise the last entry marked as the default does.
std::string BackgroundImageLoader::ChoosePostfix() const {
  // If "_a" lists 1024 and 2048 and "_b" is the default, a width of 2048 gives "_a" and 1920 gives
  // "_b". Without a default the postfix is empty, and the base path is used as it stands.
  const int width = Screen::Width();
  for (const DeviceResolution& resolution : resolutionsForPostfix) {
    if (std::ranges::find(resolution.screenWidths, width) != resolution.screenWidths.end())
      return resolution.postfix;
  }
  std::string postfix;
  for (const DeviceResolution& resolution : resolutionsForPostfix) {
    if (resolution.setAsDefault) postfix = resolution.postfix;
  }
  return postfix;
}

void BackgroundImageLoader::Load() {
  const std::string path = baseResourcesPath + devicePostfix;
  currentScreen =
      isTexture ? SpriteUtilities::CreateSpriteFromResources(path) : SpriteUtilities::PictureIfThere(path);
  // A sprite that PictureIfThere did not find is passed on empty, so the image does not keep the
  // previous picture.
  if (screenHolder) screenHolder->SetSprite(currentScreen);
}

// The engine keeps no picture alive for us, so letting go of the name is all that a release takes.
void BackgroundImageLoader::Unload() {
  if (screenHolder) screenHolder->SetSprite({});
  currentScreen = {};
}

void BackgroundImageLoader::UnloadDelayed(float delay) {
  // The routine is started on an active object. Where switching it on runs OnEnable, loadOnEnable
  // loads the picture again for the length of the delay.
  if (!Host().IsActive()) Host().SetActive(true);
  StartRoutine([this, delay]() -> Task {
    // A Load during the wait does not call this off: the picture still goes when the delay ends.
    co_await Seconds(delay);
    Unload();
  });
}

}  // namespace vorrak
