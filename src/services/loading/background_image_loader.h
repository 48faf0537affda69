#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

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
  // Warns of a missing picture.
  bool isTexture = false;
  std::string baseResourcesPath;
  std::vector<DeviceResolution> resolutionsForPostfix;
  Handle<Image> screenHolder;

  std::string devicePostfix;
};

}  // namespace vorrak
