/*
 * Answers questions about the account from plain fields that a test sets, and turns requests down
 * through their error callback before the call returns, without ever running a success callback.
 * Being logged in has no flag of its own: it follows from the id, so naming an account also logs
 * it in. Logout does nothing, so the account stays as the test left it.
 */
#pragma once

#include <string>

#include "engine/component.h"
#include "services/account/account.h"

namespace vorrak {

// An account that is whoever the test says, and refuses every request to the backend.
class TestAccount : public Component, public IAccount {
 public:
  // An empty `accountId` makes the account logged out. `isNew` stays as it was, while `guest`
  // falls back to false when left out, so a second call without it turns a guest into a full
  // account.
  void Become(std::string accountId, std::string name, bool guest = false) {
    id = std::move(accountId);
    displayName = std::move(name);
    isGuest = guest;
  }

  bool IsGuest() const override { return isGuest; }
  bool IsNew() const override { return isNew; }
  bool CanAutoLoginWithDeviceID() const override { return false; }
  bool IsLoggedIn() const override { return !id.empty(); }

  void LoginWithDeviceID(bool, Callback<>, ErrorCallback error) override { Refuse(error); }
  void LoginWithEmail(std::string, std::string, Callback<>, Callback<BackendError> error) override {
    // This callback takes a BackendError and not the ErrorCallback that Refuse expects, so the
    // same text is wrapped here.
    error({.msg = kRefusal});
  }
  void LoginWithFacebook(std::string, Callback<>, ErrorCallback error) override { Refuse(error); }
  void Register(Fields, Callback<>, ErrorCallback error) override { Refuse(error); }
  void RegisterWithFacebook(std::string, Callback<>, ErrorCallback error) override { Refuse(error); }
  void Logout() override {}
  void ToggleAutoLogin(bool) override {}
  void SetIsNew(bool value) override { isNew = value; }
  void LinkWithDeviceID(Callback<>, ErrorCallback error) override { Refuse(error); }
  void UnlinkDeviceID(Callback<>, ErrorCallback error) override { Refuse(error); }
  void LinkWithFacebook(std::string, Callback<>, ErrorCallback error) override { Refuse(error); }
  void UnlinkWithFacebook(Callback<>, ErrorCallback error) override { Refuse(error); }
  void SendRecoveryEmail(std::string, Callback<>, ErrorCallback error) override { Refuse(error); }
  void GetUserInfo(Callback<UserInfo>, ErrorCallback error) override { Refuse(error); }
  void GetAccountInformation(std::string, Callback<DateTime, std::string>, ErrorCallback error) override {
    Refuse(error);
  }
  void UpdateAccount(Fields, Callback<>, ErrorCallback error) override { Refuse(error); }
  void UpdateUserName(std::string, Callback<>, ErrorCallback error) override { Refuse(error); }
  void ChangePassword(std::string, std::string, std::string, Callback<>, ErrorCallback error) override {
    Refuse(error);
  }

  bool isGuest = false;
  bool isNew = false;

 private:
  static constexpr auto kRefusal = "not in this test";
  static void Refuse(const ErrorCallback& error) { error(kRefusal); }
};

}  // namespace vorrak
