#pragma once

#include "engine/component.h"

namespace vorrak {

class CanvasGroup;

// A panel that takes no taps for a moment each time it shows, though it holds on to them: the guardian tray
// and the card hand take each other's place at the bottom of the screen as the phase turns, and a tap meant
// for the one that was there must not do anything on the other.
class SettlingPanel : public Component {
 public:
  static void Describe(Type<SettlingPanel>& type);

  float settleSeconds = 0.5f;

 private:
  void OnEnable() override;
  void Update() override;

  Handle<CanvasGroup> group;
  double settlesAt = 0;
};

}  // namespace vorrak
