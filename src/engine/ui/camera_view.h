#pragma once

#include "engine/ui/graphic.h"

namespace vorrak {

class Camera;

// Shows what a preview camera sees: a live model inside a page.
class CameraView : public Graphic {
 public:
  static void Describe(Type<CameraView>& type);

  Handle<Camera> camera;
};

}  // namespace vorrak
