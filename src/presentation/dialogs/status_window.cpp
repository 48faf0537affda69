#include "presentation/dialogs/status_window.h"

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace vorrak {

VORRAK_TYPE(StatusWindow);

void StatusWindow::Describe(Type<StatusWindow>& type) {
  type.Field("messageTxt", &StatusWindow::messageTxt)
      .Field("MessageDisplayed", &StatusWindow::MessageDisplayed)
      .Field("MessageClosed", &StatusWindow::MessageClosed)
      .Method("ShowMessage", &StatusWindow::ShowMessage)
      .Method("Close", &StatusWindow::Close)
      .Method("DelayClose", &StatusWindow::DelayClose);
}

void StatusWindow::ShowMessage(const std::string& text) {
  MessageDisplayed.Raise();
  messageTxt->SetText(text);
}

void StatusWindow::DelayClose(float seconds) {
  After(seconds, [this] { Close(); });
}

}  // namespace vorrak
