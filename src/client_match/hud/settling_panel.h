#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace vorrak {

class CanvasGroup;

// A panel that takes no taps for a moment when it comes where another stood, though it holds on to them: the
// guardian tray and the card hand take each other's place at the bottom of the screen as the phase turns,
// and a tap meant for the one that was there must not do anything on the other. The moment counts from the
// first frame on which the panel is drawn, however long that frame took, and a press that began before the
// panel settled does nothing on it when it lifts.
class SettlingPanel : public Component {
 public:
  static void Describe(Type<SettlingPanel>& type);

  float settleSeconds = 0.5f;
  // The part of the screen that the panel shares with others that take turns there. A panel that comes where
  // none of them was drawn a moment before is what the player sees as the finger comes down, and takes the
  // tap at once. None: the panel always comes over something, and always settles.
  std::string place;

  // A tap came down on the panel while it settled: the player meant it for what stood there before.
  Event<> TapHeld;

  // The player's next press, wherever it comes down, is still meant for what stood here before: the panel
  // takes none until it has come and gone, and settles after it. Over when the panel is put away.
  void HoldTheNextPress();

 private:
  // Frames that the panel is drawn before it takes a tap, whatever the time says.
  static constexpr int kSettleFrames = 3;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Whether a finger or the mouse is on the panel; only those that came down in this frame, if so asked.
  bool IsPressedOn(bool onlyNew) const;
  // Whether another panel of the same place was drawn in the moment before this one came.
  bool FollowsAnother() const;

  Handle<CanvasGroup> group;
  // The first frame on which the panel is drawn, and the time of it; none until then.
  std::int64_t shownFrame = -1;
  double settlesAt = 0;
  // The last frame in which the panel was drawn, and the time of it.
  std::int64_t drawnFrame = -1;
  double drawnAt = 0;
  bool holdsNextPress = false;
};

}  // namespace vorrak
