#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Image;
class Slider;
class Text;

enum class CountDirection { CountDown, CountUp };
VORRAK_ENUM(CountDirection, CountDown, CountUp)

// Raises an event after a while, and counts on whichever of its three widgets are set.
class DelayedEvent : public Component {
 public:
  static void Describe(Type<DelayedEvent>& type);

  // Counts in real time. On an inactive object it waits in game time and shows nothing.
  void InvokeDelayed();
  void TriggerHandlers() { delayedEvents.Raise(); }

  SceneEvent delayedEvents;

 private:
  Task Count();
  void Show(float seconds);

  float delayInSeconds = 0;
  CountDirection directionToCount = CountDirection::CountDown;
  Handle<Slider> slider;
  Handle<Text> text;
  Handle<Image> radialImage;
};

// Rests the button on its object for a while.
class DelayedInteractable : public Component {
 public:
  static void Describe(Type<DelayedInteractable>& type);

  void DelayInteractable(float seconds);
};

}  // namespace vorrak
