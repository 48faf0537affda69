/*
 * Checks the e-mail and password form and passes the typed values on in one event, leaving the
 * account itself to whoever listens. Showing and hiding are designer events that the scene
 * answers.
 */
#include "ui/social_account/account/update_email_and_password_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/social_account/account/input_validators.h"

namespace vorrak {

VORRAK_TYPE(UpdateEmailandPasswordView);

void UpdateEmailandPasswordView::Describe(Type<UpdateEmailandPasswordView>& type) {
  type.Field("emailInput", &UpdateEmailandPasswordView::emailInput)
      .Field("passwordInput", &UpdateEmailandPasswordView::passwordInput)
      .Field("confirmPassowrdInput", &UpdateEmailandPasswordView::confirmPassowrdInput)
      .Field("validators", &UpdateEmailandPasswordView::validators)
      .Field("validationErrorOcurred", &UpdateEmailandPasswordView::validationErrorOcurred)
      .Field("showViewEvents", &UpdateEmailandPasswordView::showViewEvents)
      .Field("hideViewEvents", &UpdateEmailandPasswordView::hideViewEvents)
      .Method("OnAddUsernameClicked", &UpdateEmailandPasswordView::OnAddUsernameClicked)
      .Method("ShowUpdateEmailView", &UpdateEmailandPasswordView::ShowUpdateEmailView)
      .Method("HideUpdateEmailView", &UpdateEmailandPasswordView::HideUpdateEmailView);
}

void UpdateEmailandPasswordView::OnAddUsernameClicked() {
  // Stops at the first failure, so the player sees one error at a time. The confirmation field is
  // not read in this method: a mismatch can stop the form only through one of the validators.
  if (const auto error = FirstValidationError(validators)) return validationErrorOcurred.Raise(*error);
  // The user name is left out and keeps its default.
  InputFieldsValidated.Raise({.password = passwordInput->GetText(), .email = emailInput->GetText()});
}

}  // namespace vorrak
