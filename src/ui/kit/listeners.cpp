/*
 * Reacts to keys, buttons and events of other objects by raising scene events, and passes
 * localised text to a dialog. The key check runs in Update; the button handlers are added once in
 * Awake; the link to another object's event is made when something calls BindListenerToDelegate.
 * That link depends on the names given in the Describe functions, since it finds its source by
 * type name and field name.
 */
#include "ui/kit/listeners.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "presentation/dialogs/dialog_window.h"

namespace vorrak {

VORRAK_TYPE(KeyBinding);

void KeyBinding::Describe(Type<KeyBinding>& type) {
  type.Field("keys", &KeyBinding::keys)
      .Field("type", &KeyBinding::type)
      .Field("OnBinded", &KeyBinding::OnBinded)
      .Field("button", &KeyBinding::button);
}

void KeyBinding::Update() {
  // Anything but OnDown and OnUp falls to KeyHeld, so a held shortcut goes on firing with each
  // Update.
  const auto test = type == InputType::OnDown ? Input::KeyDown
                    : type == InputType::OnUp ? Input::KeyUp
                                              : Input::KeyHeld;
  // Each key has to pass the same test in the same Update: with two keys and OnDown, both must go
  // down together.
  if (!std::ranges::all_of(keys, test)) return;
  // A set button takes precedence, and then OnBinded is not raised.
  if (button) {
    button->Focus();
  } else {
    OnBinded.Raise();
  }
}

VORRAK_TYPE(EventListener);

void EventListener::Describe(Type<EventListener>& type) {
  type.Field("eventName", &EventListener::eventName)
      .Field("prefab", &EventListener::prefab)
      .Field("listener", &EventListener::listener)
      .Method("BindListenerToDelegate", &EventListener::BindListenerToDelegate);
}

template <class Argument>
bool EventListener::TryBind(const Bound<FieldInfo>& field) {
  using Source = SceneEventOf<Argument>;
  // The address of the operations table serves as the field's type identity. It must match before
  // the cast below, which has no check of its own and would treat a field of another type as an
  // event.
  if (field.info->ops != &detail::kFieldOps<Source>) return false;
  // The handler takes no parameters, which is how the argument gets dropped.
  static_cast<Source*>(field.info->In(field.instance))->Add(*this, [this] { listener.Raise(); });
  return true;
}

// For "Shop/Opened", looks through the components of `prefab` for one whose type is named Shop and
// binds to its field Opened. The first field that can be bound ends the search, so a second Shop
// on the object is not bound.
void EventListener::BindListenerToDelegate() {
  const std::vector<std::string> names = Split(eventName, "/");
  for (const Handle<Component>& component : prefab->GetComponents<Component>()) {
    const TypeInfo* type = TypeInfo::Of(*component);
    if (!type || type->Name() != names.front()) continue;
    const Bound<FieldInfo> field = type->FindField(names.back(), TypeInfo::InstanceOf(*component));
    // TryBind returns false without side effects on a type mismatch, so the chain tries one
    // argument type after another until one fits.
    if (field &&
        (TryBind<bool>(field) || TryBind<int>(field) || TryBind<float>(field) || TryBind<std::string>(field)))
      return;
  }
  throw DataError(fmt::format("{} has no event {} with an argument", prefab->Path(), eventName));
}

VORRAK_TYPE(MultiButtonListener);

void MultiButtonListener::Describe(Type<MultiButtonListener>& type) {
  type.Field("buttons", &MultiButtonListener::buttons).Field("handlers", &MultiButtonListener::handlers);
}

void MultiButtonListener::Awake() {
  for (const Handle<Control>& control : buttons) {
    // Empty slots, and controls that have no Button beside them, are passed over.
    if (const Handle<Button> button = control ? control->GetComponent<Button>() : nullptr) {
      button->onClick.Add(*this, [this] { handlers.Raise(); });
    }
  }
}

VORRAK_TYPE(BackButtonComponent);

// Both events are described for the scene to fill; the component has no method that raises them.
void BackButtonComponent::Describe(Type<BackButtonComponent>& type) {
  type.Field("intro", &BackButtonComponent::intro).Field("outro", &BackButtonComponent::outro);
}

VORRAK_TYPE(LocalizationIntermediator);

void LocalizationIntermediator::Describe(Type<LocalizationIntermediator>& type) {
  using Self = LocalizationIntermediator;
  type.Field("dialogWindow", &Self::dialogWindow)
      .Method("localizeDialogConfirmation", &Self::LocalizeDialogConfirmation)
      .Method("localizeDialogConfirmationButtonText", &Self::LocalizeDialogConfirmationButtonText)
      .Method("localizeDialogCancelButtonText", &Self::LocalizeDialogCancelButtonText);
}

// The key is resolved to text here, because the dialog is handed finished text and not a term.
// `dialogWindow` must be assigned first.
void LocalizationIntermediator::LocalizeDialogConfirmation(const Term& key) {
  dialogWindow->ShowConfirmation(Loc::Get(key.name));
}

void LocalizationIntermediator::LocalizeDialogConfirmationButtonText(const Term& key) {
  dialogWindow->SetConfirmButtonText(Loc::Get(key.name));
}

void LocalizationIntermediator::LocalizeDialogCancelButtonText(const Term& key) {
  dialogWindow->SetCancelButtonText(Loc::Get(key.name));
}

}  // namespace vorrak
