#pragma once

#include <string>

#include "engine/component.h"
#include "services/social/social_service.h"

namespace vorrak {

// A social login that is on or off as the test says, and does nothing that it is asked.
class TestSocialLogin : public Component, public IFacebook {
 public:
  bool IsLoggedIn() const override { return loggedIn; }
  std::string AccessToken() const override { return {}; }
  void Init(Callback<bool>) override {}
  void Login(Callback<>, ErrorCallback) override {}
  void LogOut() override {}
  void InviteFriends(Callback<int>) override {}

  bool loggedIn = false;
};

}  // namespace vorrak
