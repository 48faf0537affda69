#pragma once

#include <cstdint>

#include "engine/component.h"

namespace vorrak {

class CanvasGroup;

// A panel that takes no taps for a moment each time it shows, though it holds on to them: the guardian tray
// and the card hand take each other's place at the bottom of the screen as the phase turns, and a tap meant
// for the one that was there must not do anything on the other. The moment counts from the first frame on
// which the panel is drawn, however long that frame took, and a press that began before the panel settled
// does nothing on it when it lifts.
class SettlingPanel : public Component {
 public:
  static void Describe(Type<SettlingPanel>& type);

  float settleSeconds = 0.5f;

 private:
  // Frames that the panel is drawn before it takes a tap, whatever the time says.
  static constexpr int kSettleFrames = 3;

  void OnEnable() override;
  void Update() override;
  // Whether a finger or the mouse is down on the panel.
  bool IsPressedOn() const;

  Handle<CanvasGroup> group;
  // The first frame on which the panel is drawn, and the time of it; none until then.
  std::int64_t shownFrame = -1;
  double settlesAt = 0;
};

}  // namespace vorrak
