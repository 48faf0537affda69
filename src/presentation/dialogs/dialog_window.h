#pragma once

#include <initializer_list>
#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Button;
class EventHookComponent;
class Text;

// A scene's modal message box. Add handlers, replace labels if need be, then show it. A press runs that
// button's handlers and then closes, which forgets all handlers and labels, even those that a handler has
// just set: to answer with another message, wait a frame.
class DialogWindow : public Component {
 public:
  static void Describe(Type<DialogWindow>& type);

  // This one takes a term; all the others take ready text.
  void ShowMessage(const std::string& key);
  void ShowMessageNoTranslation(const std::string& text);
  void ShowConfirmation(const std::string& text);
  void ShowStatusMessage(const std::string& text);
  // Only fills the window; whoever calls this brings it in.
  void ShowStoreConfirmation(const std::string& text);
  void Close();

  void SetContinueButtonText(const std::string& text);
  void SetConfirmButtonText(const std::string& text);
  void SetCancelButtonText(const std::string& text);
  void ResetButtonLabels();

  void SetContinueEvent(EventHookComponent& hook);
  void SetConfirmEvent(EventHookComponent& hook);
  void SetCanceledEvent(EventHookComponent& hook);

  void OnContinueClick() { Answer(ContinueButtonClicked); }
  void OnConfirmClick() { Answer(ConfirmedButtonClicked); }
  void OnCancelClick() { Answer(CanceledButtonClicked); }

  SceneEvent MessageDisplayed;
  SceneEvent MessageClosed;
  Event<> ContinueButtonClicked;
  Event<> ConfirmedButtonClicked;
  Event<> CanceledButtonClicked;

 private:
  void Awake() override;
  void Fill(const std::string& text, std::initializer_list<Handle<Button>> shownButtons);
  void Relabel(Text& label, const std::string& text);
  void Answer(const Event<>& handlers);

  Term defaultContinueMessage;
  Term defaultConfirmMessage;
  Term defaultCancelMessage;
  Handle<Text> messageTxt;
  Handle<Text> continueTxt;
  Handle<Text> confirmTxt;
  Handle<Text> cancelTxt;
  Handle<Button> confirmBtn;
  Handle<Button> cancelBtn;
  Handle<Button> continueBtn;
  Handle<Button> purchasebtn;
  Handle<Button> selectbtn;

  // A hidden window wakes only when it is first shown, and must not undo the labels set before that.
  bool hasLabels = false;
};

}  // namespace vorrak
