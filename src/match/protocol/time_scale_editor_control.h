#pragma once

#include "engine/component.h"

namespace vorrak {

// Holds the game's time scale at `timeScale` for as long as it exists, so that a developer can slow a match
// down or speed it up by changing one value while it runs. Any other setting lasts until the next frame.
class TimeScaleEditorControl : public Component {
 public:
  static void Describe(Type<TimeScaleEditorControl>& type);

  float timeScale = 1;

 private:
  void Update() override;
};

}  // namespace vorrak
