/*
 * Makes `camera` a field that data can set, beside those of Graphic.
 */
#include "engine/ui/camera_view.h"

#include "engine/draw/camera.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(CameraView);

void CameraView::Describe(Type<CameraView>& type) {
  type.Base<Graphic>().Field("camera", &CameraView::camera);
}

}  // namespace vorrak
