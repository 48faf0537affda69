#pragma once

#include <string>

#include "engine/scene_event.h"
#include "engine/ui/control.h"

namespace vorrak {

class Text;
struct Keystroke;

// Editable text, with a caret, selection and the clipboard. Tab moves on to the next field.
class InputField : public Control {
 public:
  static void Describe(Type<InputField>& type);

  const std::string& GetText() const { return text; }
  // Raises `onChanged`, but only on a real change.
  void SetText(std::string newText);
  void Clear() { SetText(""); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnFocusChanged(bool hasFocus) override;
  float Restyle(Look& look) const override;

  // For passwords, which also cannot be copied.
  bool masked = false;
  // In characters.
  int maxLength = 256;
  // Whether Return keeps the keyboard here, as a chat line does.
  bool keepsFocus = false;

  SceneEventOf<std::string> onChanged;
  // On Return, and when the keyboard goes elsewhere.
  SceneEventOf<std::string> onEndEdit;
  // On Return only, after `onEndEdit`.
  SceneEventOf<std::string> onSubmit;

 private:
  void Awake() override;
  void Update() override;
  void Take(const Keystroke& stroke);
  void TakeShortcut(const Keystroke& stroke);
  void Submit();
  void FocusNeighbour(int step);
  void MoveCaret(int position, bool extendsSelection);
  void ReplaceSelection(std::string_view typed);
  std::string Selection() const;
  int Length() const;
  bool IsMultiline() const;
  void Show();
  void KeepCaretInView();

  std::string text;
  // Inside a parent that clips. One that wraps makes this a field of several lines.
  Handle<Text> label;
  Handle<GameObject> placeholder;
  Handle<GameObject> focusLook;

  int caret = 0;
  int selectionStart = 0;
  double caretMovedAt = 0;
  std::int64_t focusedInFrame = 0;
  bool isSubmitting = false;
};

}  // namespace vorrak
