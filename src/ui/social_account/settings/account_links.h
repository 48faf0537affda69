#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

// Goes on to the lobby a while after a login, for the scene to wire.
class AccountView : public Component {
 public:
  static void Describe(Type<AccountView>& type);

  void HandleUserLoggedIn();

 private:
  Task LoadLobby();

  float sceneTransitionDelay = 4;
};

// Opens the privacy policy and the terms of use in the system's browser.
class UserPolicies : public Component {
 public:
  static void Describe(Type<UserPolicies>& type);

  void OnPrivacyPolicyClick();
  void OnTermsOfUseClick();

 private:
  std::string privacyLink;
  std::string termsLink;
};

}  // namespace vorrak
