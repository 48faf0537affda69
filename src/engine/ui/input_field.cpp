/*
 * Turns keystrokes and presses into edits of a UTF-8 string and mirrors the result in a label.
 * Caret and selection count characters, not bytes, so an edit decodes the text, changes it and
 * encodes it again. The focus itself lives in `Pointers`, which calls `OnFocusChanged`; `Update`
 * takes keys only while this field holds it. A change of the text is followed by `MoveCaret`,
 * which clamps the caret and refreshes the label, and then by `onChanged`.
 */
#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/pointers.h"
#include "engine/ui/text.h"

namespace vorrak {
namespace {

constexpr char32_t kMask = U'•';
// Half a cycle: the caret is lit for this long and then dark for as long.
constexpr double kBlinkSeconds = 0.53;
// Kept free beside the caret, in units.
constexpr float kCaretRoom = 4;

}  // namespace

VORRAK_TYPE(InputField);

void InputField::Describe(Type<InputField>& type) {
  type.Base<Control>()
      .Field("text", &InputField::text)
      .Field("label", &InputField::label)
      .Field("placeholder", &InputField::placeholder)
      .Field("focusLook", &InputField::focusLook)
      .Field("masked", &InputField::masked)
      .Field("maxLength", &InputField::maxLength)
      .Field("keepsFocus", &InputField::keepsFocus)
      .Field("onChanged", &InputField::onChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit)
      .Method("SetText", &InputField::SetText)
      .Method("Clear", &InputField::Clear);
}

void InputField::SetText(std::string newText) {
  if (newText == text) return;
  text = std::move(newText);
  // Comes after the assignment, since it clamps to the new length, and before the event, so that
  // handlers find the caret and label up to date.
  MoveCaret(Length(), false);
  onChanged.Raise(text);
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  Focus();
  // Handlers that run on a change of focus can pass it on, so holding it is checked anew.
  if (!HasFocus() || !label) return;
  const Rect box = label->GetRect().LocalRect();
  const Vec2 point = label->GetRect().ScreenToLocal(event.position) - box.min;
  const TextBlock& block = label->Block(box.Size());
  // The nearest line first, and then the nearest gap in it.
  const auto distance = [&](int index) {
    const Vec2 away = block.GapBefore(index) + Vec2(0, label->size * FontMetrics::kCapHeight / 2) - point;
    return std::pair(std::abs(away.y), std::abs(away.x));
  };
  int nearest = 0;
  // Includes `Length()` itself, because n characters have n + 1 gaps.
  for (int index = 1; index <= Length(); ++index) {
    if (distance(index) < distance(nearest)) nearest = index;
  }
  MoveCaret(nearest, false);
}

void InputField::OnFocusChanged(bool hasFocus) {
  Input::SetTyping(hasFocus);
  // Without this stamp one Tab could run through several fields in a frame, as each newly focused
  // one would take the same keystroke in its `Update`.
  focusedInFrame = Time::Frame();
  MoveCaret(Length(), false);
  // Going out of sight is not the end of an edit: its handlers would run while a page is torn down.
  if (!hasFocus && IsActiveAndEnabled() && !isSubmitting) onEndEdit.Raise(text);
}

float InputField::Restyle(Look& look) const {
  // With the focus the look stays as it came. The result of `Control::Restyle` is dropped, so a
  // pressed field returns 1 as well.
  if (!HasFocus()) Control::Restyle(look);
  return 1;
}

void InputField::Awake() {
  Control::Awake();
  Show();
}

void InputField::Update() {
  if (!HasFocus()) return;
  if (!IsInteractable()) return Pointers::SetFocus({});
  // The keys of the frame in which the focus came belong to whoever had it.
  if (focusedInFrame != Time::Frame()) {
    for (const Keystroke& stroke : Input::Keystrokes()) {
      // Asked for each stroke, since an earlier one such as Tab or Escape may have given the focus
      // away.
      if (HasFocus()) Take(stroke);
    }
  }
  Show();
}

void InputField::Take(const Keystroke& stroke) {
  // Text wins over shortcuts: a stroke that carries any is typed even with Control held.
  if (!stroke.text.empty()) return ReplaceSelection(stroke.text);
  if (stroke.withControl) return TakeShortcut(stroke);
  switch (stroke.key) {
    case Key::Backspace:
    case Key::Delete:
      // With nothing selected, the neighbouring character is selected first, so both keys end in
      // the same replacement. At the ends of the text the move is clamped, the selection stays
      // empty and nothing changes.
      if (caret == selectionStart) MoveCaret(caret + (stroke.key == Key::Delete ? 1 : -1), true);
      return ReplaceSelection("");
    case Key::Left:
      return MoveCaret(caret - 1, stroke.withShift);
    case Key::Right:
      return MoveCaret(caret + 1, stroke.withShift);
    case Key::Home:
      return MoveCaret(0, stroke.withShift);
    case Key::End:
      return MoveCaret(Length(), stroke.withShift);
    case Key::Tab:
      return FocusNeighbour(stroke.withShift ? -1 : 1);
    case Key::Escape:
      return Pointers::SetFocus({});
    case Key::Return:
      return IsMultiline() ? ReplaceSelection("\n") : Submit();
    default:
      return;
  }
}

void InputField::TakeShortcut(const Keystroke& stroke) {
  if (stroke.key == Key::A) {
    // Plants the fixed end of the selection at 0, from where the next move extends it.
    MoveCaret(0, false);
    MoveCaret(Length(), true);
  } else if (stroke.key == Key::V) {
    ReplaceSelection(Input::Clipboard());
  } else if ((stroke.key == Key::C || stroke.key == Key::X) && !masked && caret != selectionStart) {
    Input::SetClipboard(Selection());
    if (stroke.key == Key::X) ReplaceSelection("");
  }
}

void InputField::Submit() {
  // A copy, because a handler of `onEndEdit` may clear the field and `onSubmit` must still carry
  // what was entered.
  const std::string submitted = text;
  // Keeps `OnFocusChanged` from raising `onEndEdit` as well. It is raised below in either case,
  // also when the focus stays.
  isSubmitting = true;
  if (!keepsFocus) Pointers::SetFocus({});
  isSubmitting = false;
  onEndEdit.Raise(submitted);
  onSubmit.Raise(submitted);
}

void InputField::FocusNeighbour(int step) {
  std::vector<Handle<InputField>> fields = Host().Root().GetComponentsInChildren<InputField>();
  std::erase_if(fields, [&](const Handle<InputField>& field) {
    const bool isCovered = Pointers::PressTarget(field->GetRect().ScreenRect().Center()) != &field->Host();
    // This field stays in the list whatever its state, because the step is counted from its place.
    return field != this && (isCovered || !field->IsInteractable());
  });
  const auto own = std::ranges::find(fields, Handle(this)) - fields.begin();
  // Adding the size lets a step back wrap around: from field 0 of 3, (0 - 1 + 3) % 3 is 2.
  fields[(own + step + std::ssize(fields)) % std::ssize(fields)]->Focus();
}

void InputField::MoveCaret(int position, bool extendsSelection) {
  caret = std::clamp(position, 0, Length());
  // `selectionStart` is the end that stays put while the caret moves. When both are equal, nothing
  // is selected.
  if (!extendsSelection) selectionStart = caret;
  caretMovedAt = Time::Real();
  Show();
}

void InputField::ReplaceSelection(std::string_view typed) {
  // Selecting backwards leaves the caret before `selectionStart`, hence the minimum here and the
  // absolute difference below.
  const int start = std::min(caret, selectionStart);
  std::u32string characters = DecodeUtf8(text).erase(start, std::abs(caret - selectionStart));
  std::u32string added = DecodeUtf8(typed);
  std::erase_if(
      added, [&](char32_t character) { return character < U' ' && !(character == U'\n' && IsMultiline()); });
  // The limit applies to what remains without the selection: with a `maxLength` of 10, 8
  // characters kept and 5 typed, 2 go in. The lower bound of 0 covers a text that is already too
  // long.
  added.resize(std::clamp(maxLength - std::ssize(characters), std::ptrdiff_t{0}, std::ssize(added)));

  const std::string before = std::exchange(text, EncodeUtf8(characters.insert(start, added)));
  MoveCaret(start + static_cast<int>(added.size()), false);
  if (text != before) onChanged.Raise(text);
}

std::string InputField::Selection() const {
  return EncodeUtf8(
      DecodeUtf8(text).substr(std::min(caret, selectionStart), std::abs(caret - selectionStart)));
}

int InputField::Length() const {
  return static_cast<int>(DecodeUtf8(text).size());
}

bool InputField::IsMultiline() const {
  return label && label->wrap;
}

void InputField::Show() {
  if (placeholder) placeholder->SetActive(text.empty());
  if (focusLook) focusLook->SetActive(HasFocus());
  if (!label) return;
  // Angle brackets have to show as typed, and caret indices have to match the characters of the
  // label.
  label->rich = false;
  label->overflow = true;
  label->SetText(masked ? EncodeUtf8(std::u32string(Length(), kMask)) : text);
  if (HasFocus()) {
    const bool isLit = std::fmod(Time::Real() - caretMovedAt, 2 * kBlinkSeconds) < kBlinkSeconds;
    label->caret = {caret, selectionStart, isLit};
    KeepCaretInView();
  } else {
    label->caret.reset();
    label->scroll = {};
  }
}

void InputField::KeepCaretInView() {
  const Vec2 box = label->GetRect().ActualSize();
  const TextBlock& block = label->Block(box);
  const Vec2 point = block.GapBefore(caret);
  Vec2& scroll = label->scroll;
  if (IsMultiline()) {
    scroll.y = std::max(0.0f, label->size / 2 - point.y);
  } else {
    const float room = box.x - kCaretRoom;
    // These bounds bring a caret back that left on the left, and close the gap behind a shortened
    // text. Those of the next line take precedence and hold the caret within the room. With a room
    // of 100 and both caret and text end at 150, a scroll of 0 becomes -50; with the caret back at
    // 0 it returns to 0.
    scroll.x = std::max({scroll.x, -point.x, room - block.end.x});
    scroll.x = std::min({scroll.x, room - point.x, 0.0f});
  }
}

}  // namespace vorrak
