// Skill buttons for the floating stick's layout.
#pragma once

#include <string>

#include "engine/ui/button.h"

namespace vorrak {

class Image;

// A button that, once held longer than a tap, reports the direction from its centre to the finger.
class DirectionalStickButton : public Button {
 public:
  static void Describe(Type<DirectionalStickButton>& type);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  Event<> OnPressed;
  // Every frame after the tap window, of length 1. Named apart from the drag that every widget hears.
  Event<Vec2> Dragged;
  // With the last direction, which is zero for a tap.
  Event<Vec2> OnRelease;

 private:
  void Awake() override;
  Task PointerRoutine(int pointerId);

  Handle<RectTransform> pointer;
  float maxTapTime = 0;
  SceneEvent onButtonDown;
  SceneEvent onButtonUp;
  Routine steering;
  Vec2 direction;
};

struct SkillStickButtonModel {
  std::string id;
  Sprite sprite;
  Sprite skillTypeSprite;
};

class SkillStickButtonView : public Component {
 public:
  static void Describe(Type<SkillStickButtonView>& type);

  const std::string& Id() const { return id; }
  void SetId(std::string newId) { id = std::move(newId); }
  void SetSprite(Sprite sprite);
  void SetSkillTypeSprite(Sprite sprite);
  void Set(std::string newId, Sprite sprite, Sprite skillTypeSprite);
  void Set(const SkillStickButtonModel& model) { Set(model.id, model.sprite, model.skillTypeSprite); }

 private:
  Handle<Button> button;
  Handle<Image> image;
  Handle<Image> skillType;
  std::string id;
};

// Marks the object that holds the skill buttons.
class SkillButtonsView : public Component {};

}  // namespace vorrak
