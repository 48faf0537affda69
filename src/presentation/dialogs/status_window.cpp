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
      .Field("MessageDisplayed", &StatusWindow::MessageDisplayed)
      .Field("MessageClosed", &StatusWindow::MessageClosed)
      .Method("ShowMessage", &StatusWindow::ShowMessage)
      .Method("ShowFailure", &StatusWindow::ShowFailure)
      .Method("Close", &StatusWindow::Close)
      .Method("DelayClose", &StatusWindow::DelayClose);
}

void StatusWindow::ShowMessage(const std::string& text) {
  MessageDisplayed.Raise();
  messageTxt->SetText(text);
}

void StatusWindow::ShowFailure(const std::string& termOrText) {
  if (std::optional<std::string> text = Localization::Find(termOrText)) return ShowMessage(*text);
  LogWarning("A service failed: {}", termOrText);
  ShowMessage(Localization::Get(kGeneralFailure));
}

void StatusWindow::DelayClose(float seconds) {
  After(seconds, [this] { Close(); });
}

}  // namespace vorrak
