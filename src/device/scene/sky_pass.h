#pragma once

#include "device/scene/viewpoint.h"

namespace vorrak {

// Fills what no solid covers with a dome of blended colours and with stars.
class SkyPass {
 public:
  SkyPass();

  int Draw(const Viewpoint& view) const;

 private:
  gl::Program program;
  gl::VertexBuffer buffer;
  std::size_t domeIndices = 0;
};

}  // namespace vorrak
