/*
 * Puts one line of text on screen as a notice or as an error. Both go through Show, and what
 * happens on opening and closing is left to the handlers of the two events.
 */
#include "presentation/dialogs/status_window.h"

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/logging.h"
#include "engine/ui/text.h"

namespace vorrak {

VORRAK_TYPE(StatusWindow);

namespace {
constexpr std::string_view kGeneralFailure = "StatusMessages/request_failed";
}  // namespace

void StatusWindow::Describe(Type<StatusWindow>& type) {
  type.Field("messageTxt", &StatusWindow::messageTxt)
      .Field("noticeLook", &StatusWindow::noticeLook)
      .Field("errorLook", &StatusWindow::errorLook)
      .Field("MessageDisplayed", &StatusWindow::MessageDisplayed)
      .Field("MessageClosed", &StatusWindow::MessageClosed)
      .Method("ShowMessage", &StatusWindow::ShowMessage)
      .Method("ShowError", &StatusWindow::ShowError)
      .Method("ShowFailure", &StatusWindow::ShowFailure)
      .Method("Close", &StatusWindow::Close)
      .Method("DelayClose", &StatusWindow::DelayClose);
}

void StatusWindow::ShowMessage(const std::string& text) {
  Show(text, false);
}

void StatusWindow::ShowError(const std::string& text) {
  Show(text, true);
}

void StatusWindow::Show(const std::string& text, bool isError) {
  // The event goes out first, ahead of the look and the text. Either look may be unset; the label
  // may not.
  MessageDisplayed.Raise();
  if (noticeLook) noticeLook->SetActive(!isError);
  if (errorLook) errorLook->SetActive(isError);
  messageTxt->SetText(text);
}

void StatusWindow::ShowFailure(const std::string& termOrText) {
  if (std::optional<std::string> text = Localization::Find(termOrText)) return ShowError(*text);
  LogWarning("A service failed: {}", termOrText);
  ShowError(Localization::Get(kGeneralFailure));
}

void StatusWindow::DelayClose(float seconds) {
  // A later message does not put the close off: after DelayClose(3), a message shown at second 2
  // is closed one second later.
  After(seconds, [this] { Close(); });
}

}  // namespace vorrak
