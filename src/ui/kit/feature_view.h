#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Image;

class IFeatureView {
 public:
  virtual ~IFeatureView() = default;

  virtual void SetWaitForImagesToLoad() = 0;
  virtual void UnloadImages() = 0;
  virtual void SetImages(const std::vector<Sprite>& pictures) = 0;
};

// A slideshow with a dot for each picture. `holder1` shows the current one; `SlideNext` starts the clip that
// brings `holder2` in, and that clip ends by calling OnAnimationFinish.
class FeatureView : public Component, public IFeatureView {
 public:
  // The way in which the row of dots grows from the first.
  enum class FlowDirection { Left, Center, Right };
  VORRAK_NESTED_ENUM(FlowDirection, Left, Center, Right)

  static void Describe(Type<FeatureView>& type);

  // `holder1` is showing a stand-in, so the first pictures slide in over it.
  void SetWaitForImagesToLoad() override { waitForImages = true; }
  void UnloadImages() override { images.clear(); }
  void SetImages(const std::vector<Sprite>& pictures) override;

  void OnAnimationFinish();
  void Pause() { canSlide = false; }
  void Unpause();

  SceneEvent SlideNext;

 private:
  void Start() override;
  void Update() override;
  void CreateThumbnails();
  void Slide();

  float slideTime = 5;
  float thumbnailPadding = 32;
  Sprite highlight;
  Handle<Image> startThumb;
  FlowDirection flowDirection = FlowDirection::Center;
  Handle<Image> holder1;
  Handle<Image> holder2;
  // Authored ones are shown from the start.
  std::vector<Sprite> images;

  bool canSlide = true;
  bool waitForImages = false;
  std::size_t sliderCount = 0;
  float slideTimeElapsed = 0;
  Sprite unhighlight;
  Vec2 startThumbHome;
  std::vector<Handle<Image>> thumbs;
};

}  // namespace vorrak
