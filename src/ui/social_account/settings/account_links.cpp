/*
 * Moves on to the lobby scene a set time after login, and opens the two policy pages from
 * addresses set on the component. The scene calls the methods by the names registered in Describe.
 */
#include "ui/social_account/settings/account_links.h"

#include "engine/engine.h"
#include "engine/system_info.h"
#include "services/loading/loading_screen.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(AccountView);
VORRAK_TYPE(UserPolicies);

void AccountView::Describe(Type<AccountView>& type) {
  type.Field("sceneTransitionDelay", &AccountView::sceneTransitionDelay)
      .Method("HandleUserLoggedIn", &AccountView::HandleUserLoggedIn);
}

void AccountView::HandleUserLoggedIn() {
  // The wait runs as a routine, so this returns at once.
  StartRoutine(LoadLobby());
}

Task AccountView::LoadLobby() {
  co_await Seconds(sceneTransitionDelay);
  // The loading screen is looked up after the wait, so it is the one present at that time. If
  // there is none, the current scene stays.
  if (const Handle<LoadingScreen>& loading = Service::LoadingScreen()) loading->LoadNextScene("UI_Lobby");
}

void UserPolicies::Describe(Type<UserPolicies>& type) {
  type.Field("privacyLink", &UserPolicies::privacyLink)
      .Field("termsLink", &UserPolicies::termsLink)
      .Method("OnPrivacyPolicyClick", &UserPolicies::OnPrivacyPolicyClick)
      .Method("OnTermsOfUseClick", &UserPolicies::OnTermsOfUseClick);
}

void UserPolicies::OnPrivacyPolicyClick() {
  SystemInfo::OpenUrl(privacyLink);
}

void UserPolicies::OnTermsOfUseClick() {
  SystemInfo::OpenUrl(termsLink);
}

}  // namespace vorrak
