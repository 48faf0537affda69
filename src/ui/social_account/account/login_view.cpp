/*
 * Stands between the login scene and its controller. Button methods check the form where there is
 * one and raise a click event carrying the typed values; the controller answers through the Show
 * methods, most of which just raise a designer event for the scene to react to. No account call is
 * made here, and the view keeps no record of how far a login has come. The one thing it stores is
 * the answer to the age question, which the guest login needs first.
 */
#include "ui/social_account/account/login_view.h"

#include "core/loc.h"
#include "core/prefs.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "presentation/dialogs/dialog_window.h"
#include "presentation/dialogs/event_hook_component.h"
#include "presentation/dialogs/status_window.h"
#include "ui/social_account/account/input_validators.h"

namespace vorrak {
namespace {

// A field that is not set in the scene reads as empty text.
std::string TextOf(const Handle<InputField>& field) {
  return field ? field->GetText() : std::string();
}

}  // namespace

void LoginView::GameEvents::Describe(Type<GameEvents>& type) {
  type.Field("ValidationErrorOccurred", &GameEvents::ValidationErrorOccurred)
      .Field("ValidatedSuccessfully", &GameEvents::ValidatedSuccessfully)
      .Field("ServerErrorOccurred", &GameEvents::ServerErrorOccurred)
      .Field("LoggedInSuccessfully", &GameEvents::LoggedInSuccessfully)
      .Field("ProgressUpdated", &GameEvents::ProgressUpdated)
      .Field("PasswordEmailSent", &GameEvents::PasswordEmailSent)
      .Field("PasswordEmailErrorOccurred", &GameEvents::PasswordEmailErrorOccurred)
      .Field("OpenFacebookView", &GameEvents::OpenFacebookView)
      .Field("ShowUsernameSelectView", &GameEvents::ShowUsernameSelectView)
      .Field("HideStatusWindow", &GameEvents::HideStatusWindow);
}

VORRAK_TYPE(LoginView);

// Registers the members under string names, which a rename in the class does not touch. Whatever
// looks up "remeberUserToggle" depends on the string as it is spelt here.
void LoginView::Describe(Type<LoginView>& type) {
  type.Field("emailInput", &LoginView::emailInput)
      .Field("passwordInput", &LoginView::passwordInput)
      .Field("emailPasswordResetInput", &LoginView::emailPasswordResetInput)
      .Field("gameEvents", &LoginView::gameEvents)
      .Field("remeberUserToggle", &LoginView::remeberUserToggle)
      .Field("forgotPasswordEvents", &LoginView::forgotPasswordEvents)
      .Field("ageVerification", &LoginView::ageVerification)
      .Field("validators", &LoginView::validators)
      .Field("forgotEmailValidator", &LoginView::forgotEmailValidator)
      .Field("popUpPasswordInput", &LoginView::popUpPasswordInput)
      .Field("popUpEmailInput", &LoginView::popUpEmailInput)
      .Field("popValidators", &LoginView::popValidators)
      .Field("fbPopUp", &LoginView::fbPopUp)
      .Field("dialogWindow", &LoginView::dialogWindow)
      .Field("statusWindow", &LoginView::statusWindow)
      .Field("testEmail", &LoginView::testEmail)
      .Field("testPassword", &LoginView::testPassword)
      .Method("OnLoginClick", &LoginView::OnLoginClick)
      .Method("OnLoginAndLinkClicked", &LoginView::OnLoginAndLinkClicked)
      .Method("OnLoginWithFacebook", &LoginView::OnLoginWithFacebook)
      .Method("OnGuestLoginClick", &LoginView::OnGuestLoginClick)
      .Method("SaveAgeVerif", &LoginView::SaveAgeVerif)
      .Method("OnRecoverPassword", &LoginView::OnRecoverPassword)
      .Method("Autofill", &LoginView::Autofill);
}

// Raises one of the two events, not both. The callers raise their click only after this returns
// true, so the scene hears that the form passed before the controller starts the login.
bool LoginView::Validate(const std::vector<Handle<InputValidator>>& form) {
  if (const auto error = FirstValidationError(form)) {
    gameEvents.ValidationErrorOccurred.Raise(*error);
    return false;
  }
  gameEvents.ValidatedSuccessfully.Raise();
  return true;
}

// Without a toggle in the scene the answer is no, and the device is not linked.
bool LoginView::RemembersUser() const {
  return remeberUserToggle && remeberUserToggle->IsOn();
}

void LoginView::OnLoginClick() {
  if (!Validate(validators)) return;
  LoginClicked.Raise(TextOf(emailInput), TextOf(passwordInput), RemembersUser());
}

// The pop-up has its own fields and validators but shares the remember toggle with the main form.
void LoginView::OnLoginAndLinkClicked() {
  if (!Validate(popValidators)) return;
  if (statusWindow) statusWindow->ShowMessage(Loc::Get("StatusMessages/logging_in"));
  LoginAndLinkClicked.Raise(TextOf(popUpEmailInput), TextOf(popUpPasswordInput), RemembersUser());
}

void LoginView::OnLoginWithFacebook() {
  FacebookLoginClicked.Raise();
  // There is no form to check on this route, so the event that Validate would raise is raised by
  // hand.
  gameEvents.ValidatedSuccessfully.Raise();
}

void LoginView::OnGuestLoginClick() {
  // Nothing reaches the controller until the question is answered; SaveAgeVerif then comes back
  // here.
  if (!AgeCheck()) {
    if (ageVerification) ageVerification->Invoke();
    return;
  }
  AnonLoginClicked.Raise();
}

void LoginView::SaveAgeVerif() {
  // Must be written before the guest login is tried again, since AgeCheck looks for this key and
  // would otherwise ask once more.
  Prefs::SetInt(kAgeVerifiedKey, 1);
  OnGuestLoginClick();
}

void LoginView::OnRecoverPassword() {
  // The reminder has a single validator, and an unset one lets any text through.
  // ValidatedSuccessfully is not raised here, unlike in Validate.
  if (forgotEmailValidator && !forgotEmailValidator->Validate()) {
    gameEvents.ValidationErrorOccurred.Raise(forgotEmailValidator->ErrorMessage());
    return;
  }
  gameEvents.ProgressUpdated.Raise(Loc::Get("StatusMessages/sending"));
  RecoverPasswordClicked.Raise(TextOf(emailPasswordResetInput));
}

bool LoginView::AgeCheck() {
  // Only the presence of the key counts: a stored 0 would pass just as the 1 written by
  // SaveAgeVerif does.
  return Prefs::Has(kAgeVerifiedKey);
}

// Fills the main form only, not the pop-up, and does not start a login.
void LoginView::Autofill() {
  if (emailInput) emailInput->SetText(testEmail);
  if (passwordInput) passwordInput->SetText(testPassword);
}

void LoginView::ShowLoginSuccessfullView() {
  gameEvents.LoggedInSuccessfully.Raise();
  if (statusWindow) statusWindow->ShowMessage(Loc::Get("StatusMessages/logged_in"));
}

void LoginView::ShowPasswordEmailSentView() {
  if (dialogWindow)
    dialogWindow->ShowMessageNoTranslation(Loc::Get("DialogMessages/confirmation_email_sent"));
  gameEvents.PasswordEmailSent.Raise();
}

void LoginView::ShowPasswordEmailErrorView(const std::string& error) {
  gameEvents.PasswordEmailErrorOccurred.Raise(error);
}

void LoginView::ShowLoginProgress(const std::string& progress) {
  gameEvents.ProgressUpdated.Raise(progress);
}

void LoginView::ShowLoginErrorView(const std::string& error) {
  gameEvents.ServerErrorOccurred.Raise(error);
}

void LoginView::ShowFBWindow() {
  gameEvents.OpenFacebookView.Raise();
}

void LoginView::HideStatusWindow() {
  // Raises the designer event of the same name; the statusWindow handle is not touched.
  gameEvents.HideStatusWindow.Raise();
}

void LoginView::ShowUsernameSelectView() {
  gameEvents.ShowUsernameSelectView.Raise();
}

}  // namespace vorrak
