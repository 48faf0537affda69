/*
 * Checks the form for a new account, asks the age question through a dialog and hands the typed
 * texts to the listeners of RegisterClicked. A register click runs the validators, raises under13
 * and opens the dialog, whose yes leads to RegistrationValidated. That method sets isAgeConfirmed,
 * which holds until the form is enabled again and lets later clicks skip the question. What the
 * controller answers comes back through the interface's overrides, which pass it on as scene
 * events.
 */
#include "ui/social_account/account/user_registration_view.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "presentation/dialogs/dialog_window.h"
#include "presentation/dialogs/status_window.h"
#include "ui/social_account/account/input_validators.h"

namespace vorrak {
namespace {

// A field that the scene has not wired reads as empty text, so callers need no check of their own.
std::string TextOf(const Handle<InputField>& field) {
  return field ? field->GetText() : std::string();
}

void Fill(const Handle<InputField>& field, const std::string& text) {
  if (field) field->SetText(text);
}

}  // namespace

void UserRegistrationView::GameEvents::Describe(Type<GameEvents>& type) {
  type.Field("ValidationErrorOccurred", &GameEvents::ValidationErrorOccurred)
      .Field("ValidatedSuccessfully", &GameEvents::ValidatedSuccessfully)
      .Field("ServerErrorOccurred", &GameEvents::ServerErrorOccurred)
      .Field("RegisteredSuccessfully", &GameEvents::RegisteredSuccessfully)
      .Field("RegistrationFailed", &GameEvents::RegistrationFailed)
      .Field("StatusUpdated", &GameEvents::StatusUpdated)
      .Field("ShowUsernameSelect", &GameEvents::ShowUsernameSelect);
}

VORRAK_TYPE(UserRegistrationView);

void UserRegistrationView::Describe(Type<UserRegistrationView>& type) {
  type.Field("usernameInput", &UserRegistrationView::usernameInput)
      .Field("emailInput", &UserRegistrationView::emailInput)
      .Field("passwordInput", &UserRegistrationView::passwordInput)
      .Field("confirmPasswordInput", &UserRegistrationView::confirmPasswordInput)
      .Field("gameEvents", &UserRegistrationView::gameEvents)
      .Field("validators", &UserRegistrationView::validators)
      .Field("under13", &UserRegistrationView::under13)
      .Field("dialogWindow", &UserRegistrationView::dialogWindow)
      .Field("statusWindow", &UserRegistrationView::statusWindow)
      .Field("testEmail", &UserRegistrationView::testEmail)
      .Field("testPassword", &UserRegistrationView::testPassword)
      .Method("OnRegisterClick", &UserRegistrationView::OnRegisterClick)
      .Method("RegistrationValidated", &UserRegistrationView::RegistrationValidated)
      .Method("OnRegisterFacebookClicked", &UserRegistrationView::OnRegisterFacebookClicked)
      .Method("AutoFill", &UserRegistrationView::AutoFill);
}

void UserRegistrationView::OnEnable() {
  isAgeConfirmed = false;
}

// The age question is asked once a registration: a retry after a refusal, such as a name that is taken, goes
// straight on.
void UserRegistrationView::OnRegisterClick() {
  // The validators run on every click, a retry included. Only the first error is raised, and a
  // form that fails reaches neither the dialog nor RegisterClicked.
  if (const auto error = FirstValidationError(validators))
    return gameEvents.ValidationErrorOccurred.Raise(*error);
  if (isAgeConfirmed) return RegistrationValidated();
  // Raised before the check for a dialog, so a scene without one still hears it; the registration
  // then waits until RegistrationValidated is called.
  under13.Raise();
  if (!dialogWindow) return;
  dialogWindow->ShowConfirmation(Loc::Get("DialogMessages/are_you_over_13"));
  dialogWindow->SetConfirmButtonText(Loc::Get("General/yes"));
  dialogWindow->SetCancelButtonText(Loc::Get("General/no"));
}

void UserRegistrationView::RegistrationValidated() {
  // Set before the event, so a handler that leads back to OnRegisterClick finds the question
  // answered.
  isAgeConfirmed = true;
  RegisterClicked.Raise(
      {.username = TextOf(usernameInput), .password = TextOf(passwordInput), .email = TextOf(emailInput)});
}

void UserRegistrationView::AutoFill() {
  Fill(usernameInput, "user2");
  Fill(emailInput, testEmail);
  Fill(passwordInput, testPassword);
  Fill(confirmPasswordInput, testPassword);
}

}  // namespace vorrak
