// Small components that let a scene wire what is otherwise only heard in code.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/input/keys.h"
#include "engine/scene_event.h"

namespace vorrak {

class Control;
class DialogWindow;

// A keyboard shortcut: gives `button` the focus, or without one raises `OnBinded`.
class KeyBinding : public Component {
 public:
  enum class InputType { OnHoldingDown, OnDown, OnUp };
  VORRAK_NESTED_ENUM(InputType, OnHoldingDown, OnDown, OnUp)

  static void Describe(Type<KeyBinding>& type);

  SceneEvent OnBinded;

 private:
  void Update() override;

  // All of them at once. None is true in every frame.
  std::vector<Key> keys;
  InputType type = InputType::OnHoldingDown;
  Handle<Control> button;
};

// Raises `listener` with an event of a component on another object, dropping the event's argument.
class EventListener : public Component {
 public:
  static void Describe(Type<EventListener>& type);

  // Throws DataError unless `eventName` is a described event with a flag, number or text for its argument.
  void BindListenerToDelegate();

  SceneEvent listener;

 private:
  template <class Argument>
  bool TryBind(const Bound<FieldInfo>& field);

  // "Type/event".
  std::string eventName;
  Handle<GameObject> prefab;
};

// One reaction to a click on any of several buttons.
class MultiButtonListener : public Component {
 public:
  static void Describe(Type<MultiButtonListener>& type);

  SceneEvent handlers;

 private:
  void Awake() override;

  std::vector<Handle<Control>> buttons;
};

// Holds the wires that bring a back button in and take it out.
class BackButtonComponent : public Component {
 public:
  static void Describe(Type<BackButtonComponent>& type);

  SceneEvent intro;
  SceneEvent outro;
};

// Lets wires, which can pass only a term, put a question to the player.
class LocalizationIntermediator : public Component {
 public:
  static void Describe(Type<LocalizationIntermediator>& type);

  void LocalizeDialogConfirmation(const Term& key);
  void LocalizeDialogConfirmationButtonText(const Term& key);
  void LocalizeDialogCancelButtonText(const Term& key);

 private:
  Handle<DialogWindow> dialogWindow;
};

}  // namespace vorrak
