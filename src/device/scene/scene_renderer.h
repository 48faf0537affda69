#pragma once

#include <memory>

#include "device/gl/gl.h"

namespace vorrak {

class Camera;
class Fonts;
class ModelPicture;
class Pictures;

// Draws what the current world's cameras see. Light, fog and grading are worked out for each vertex and no
// pass covers the picture twice, so it stays quick where the processor does the drawing.
class SceneRenderer {
 public:
  SceneRenderer(Pictures& pictures, Fonts& fonts);
  ~SceneRenderer();

  // Clears the current target and draws every camera but the previews. These give the number of draw calls.
  int DrawCameras(glm::ivec2 size);
  // For a widget that shows a preview camera.
  int DrawPreview(Camera& camera, gl::RenderTarget& target);
  // Top row first, premultiplied.
  gl::Bitmap Paint(const ModelPicture& picture);

 private:
  struct Passes;

  std::unique_ptr<Passes> passes;
};

}  // namespace vorrak
