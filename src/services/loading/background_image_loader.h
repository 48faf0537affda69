#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"

namespace vorrak {

class Image;

// The variant of a picture that suits some exact screen widths.
struct DeviceResolution {
  static void Describe(Type<DeviceResolution>& type);

  std::string postfix;
  bool setAsDefault = false;
  std::vector<int> screenWidths;
};

// Gives an image the variant of a full-screen picture that suits this screen, and takes it away again.
class BackgroundImageLoader : public Component {
 public:
  static void Describe(Type<BackgroundImageLoader>& type);

  void Load();
  void Unload();
  void UnloadDelayed(float delay);

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string ChoosePostfix() const;

  bool loadOnAwake = false;
  bool loadOnEnable = false;
  bool unloadOnDisable = false;
  // Takes a drawn picture only, and warns when it is missing.
  bool isTexture = false;
  std::string baseResourcesPath;
  std::vector<DeviceResolution> resolutionsForPostfix;
  Handle<Image> screenHolder;

  // Fixed when the component is made.
  std::string devicePostfix;
  // Empty while none is held.
  Sprite currentScreen;
};

}  // namespace vorrak
