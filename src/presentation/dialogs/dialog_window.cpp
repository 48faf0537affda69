/*
 * Fills one reusable dialog with a text and the buttons that suit it, and hands the answer to the
 * handlers added for it. Handlers and button labels last for one showing: Close drops the handlers
 * and puts the default labels back, so a caller gives both again each time. Filling leaves the
 * labels alone, so they may be set before or after the text. Only the buttons are switched on and
 * off here; MessageDisplayed and MessageClosed let others follow the dialog.
 */
#include "presentation/dialogs/dialog_window.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "presentation/dialogs/event_hook_component.h"

namespace vorrak {

VORRAK_TYPE(DialogWindow);

void DialogWindow::Describe(Type<DialogWindow>& type) {
  type.Field("defaultContinueMessage", &DialogWindow::defaultContinueMessage)
      .Field("defaultConfirmMessage", &DialogWindow::defaultConfirmMessage)
      .Field("defaultCancelMessage", &DialogWindow::defaultCancelMessage)
      .Field("messageTxt", &DialogWindow::messageTxt)
      .Field("continueTxt", &DialogWindow::continueTxt)
      .Field("confirmTxt", &DialogWindow::confirmTxt)
      .Field("cancelTxt", &DialogWindow::cancelTxt)
      .Field("confirmBtn", &DialogWindow::confirmBtn)
      .Field("cancelBtn", &DialogWindow::cancelBtn)
      .Field("continueBtn", &DialogWindow::continueBtn)
      .Field("purchasebtn", &DialogWindow::purchasebtn)
      .Field("selectbtn", &DialogWindow::selectbtn)
      .Field("MessageDisplayed", &DialogWindow::MessageDisplayed)
      .Field("MessageClosed", &DialogWindow::MessageClosed)
      .Method("ShowMessage", &DialogWindow::ShowMessage)
      .Method("ShowMessageNoTranslation", &DialogWindow::ShowMessageNoTranslation)
      .Method("ShowConfirmation", &DialogWindow::ShowConfirmation)
      .Method("Close", &DialogWindow::Close)
      .Method("SetContinueEvent", &DialogWindow::SetContinueEvent)
      .Method("SetConfirmEvent", &DialogWindow::SetConfirmEvent)
      .Method("SetCanceledEvent", &DialogWindow::SetCanceledEvent)
      .Method("OnContinueClick", &DialogWindow::OnContinueClick)
      .Method("OnConfirmClick", &DialogWindow::OnConfirmClick)
      .Method("OnCancelClick", &DialogWindow::OnCancelClick);
}

void DialogWindow::ShowMessage(const std::string& key) {
  ShowMessageNoTranslation(Loc::Get(key));
}

void DialogWindow::ShowMessageNoTranslation(const std::string& text) {
  Fill(text, {continueBtn});
  MessageDisplayed.Raise();
}

void DialogWindow::ShowConfirmation(const std::string& text) {
  MessageDisplayed.Raise();
  Fill(text, {confirmBtn, cancelBtn});
}

void DialogWindow::ShowStatusMessage(const std::string& text) {
  // With all five buttons off, the player has none to answer with, so the code that shows a status
  // has to close it too.
  Fill(text, {});
  MessageDisplayed.Raise();
}

void DialogWindow::ShowStoreConfirmation(const std::string& text) {
  Fill(text, {purchasebtn, selectbtn});
}

void DialogWindow::Close() {
  // The handlers go before MessageClosed is raised, so those that a listener adds for a next
  // message are kept. Labels are reset after it, so a listener's labels are not.
  ContinueButtonClicked.Clear();
  ConfirmedButtonClicked.Clear();
  CanceledButtonClicked.Clear();
  MessageClosed.Raise();
  ResetButtonLabels();
}

void DialogWindow::SetContinueButtonText(const std::string& text) {
  Relabel(*continueTxt, text);
}

void DialogWindow::SetConfirmButtonText(const std::string& text) {
  Relabel(*confirmTxt, text);
}

void DialogWindow::SetCancelButtonText(const std::string& text) {
  Relabel(*cancelTxt, text);
}

void DialogWindow::ResetButtonLabels() {
  // The defaults are set as terms, whereas Relabel sets its text as it is given.
  continueTxt->SetTerm(defaultContinueMessage);
  confirmTxt->SetTerm(defaultConfirmMessage);
  cancelTxt->SetTerm(defaultCancelMessage);
  hasLabels = true;
}

void DialogWindow::SetContinueEvent(EventHookComponent& hook) {
  ContinueButtonClicked.Add(hook, &EventHookComponent::Invoke);
}

void DialogWindow::SetConfirmEvent(EventHookComponent& hook) {
  ConfirmedButtonClicked.Add(hook, &EventHookComponent::Invoke);
}

void DialogWindow::SetCanceledEvent(EventHookComponent& hook) {
  CanceledButtonClicked.Add(hook, &EventHookComponent::Invoke);
}

void DialogWindow::Awake() {
  // A caller may have relabelled a button before the dialog woke; setting the defaults again would
  // wipe that label out.
  if (!hasLabels) ResetButtonLabels();
}

void DialogWindow::Fill(const std::string& text, std::initializer_list<Handle<Button>> shownButtons) {
  messageTxt->SetText(text);
  for (const Handle<Button>& button : {continueBtn, confirmBtn, cancelBtn, purchasebtn, selectbtn}) {
    // Each button is set either way, so none is left over from the showing before: a confirmation
    // turns confirm and cancel on and the other three off.
    button->Host().SetActive(std::ranges::count(shownButtons, button) > 0);
  }
}

void DialogWindow::Relabel(Text& label, const std::string& text) {
  // Sets the defaults first, so that the labels not given here have theirs, and Awake then leaves
  // this one in place.
  if (!hasLabels) ResetButtonLabels();
  label.SetText(text);
}

void DialogWindow::Answer(const Event<>& handlers) {
  // The handlers run before the dialog closes, so any handler or label that they set on this same
  // dialog is dropped by the Close that follows.
  handlers.Raise();
  Close();
}

}  // namespace vorrak
