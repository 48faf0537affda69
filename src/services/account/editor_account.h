/*
 * Answers the account interface without a backend: nearly every request discards its input and
 * runs the success callback inside the call, before it returns, so a caller must have its own
 * state ready beforehand. The state queries, apart from the guest flag, give constants, and no
 * request changes what they say.
 */
#pragma once

#include "services/account/account.h"

namespace vorrak {

// An account that needs no backend, for working on screens. Every request succeeds at once.
class EditorAccount : public Component, public IAccount {
 public:
  bool IsGuest() const override;
  bool IsNew() const override { return false; }
  bool CanAutoLoginWithDeviceID() const override { return false; }
  // Holds after Logout too, which does nothing here.
  bool IsLoggedIn() const override { return true; }

  void LoginWithDeviceID(bool, Callback<> success, ErrorCallback) override { success(); }
  void LoginWithEmail(std::string, std::string, Callback<> success, Callback<BackendError>) override {
    success();
  }
  // The one request that passes its error callback on. Its outcome is the social service's, and
  // the token plays no part in it.
  void LoginWithFacebook(std::string token, Callback<> success, ErrorCallback error) override;
  void Register(Fields, Callback<> success, ErrorCallback) override { success(); }
  void RegisterWithFacebook(std::string, Callback<> success, ErrorCallback) override { success(); }
  void Logout() override {}

  void ToggleAutoLogin(bool) override {}
  void SetIsNew(bool) override {}

  void LinkWithDeviceID(Callback<> success, ErrorCallback) override { success(); }
  void UnlinkDeviceID(Callback<> success, ErrorCallback) override { success(); }
  void LinkWithFacebook(std::string, Callback<> success, ErrorCallback) override { success(); }
  void UnlinkWithFacebook(Callback<> success, ErrorCallback) override { success(); }
  void SendRecoveryEmail(std::string, Callback<> success, ErrorCallback) override { success(); }
  void GetUserInfo(Callback<UserInfo> success, ErrorCallback) override {
    // Answers with the inherited display name and leaves the other fields empty. UpdateUserName
    // drops its argument, so a new name does not show up here.
    success({.displayName = displayName});
  }
  void GetAccountInformation(std::string email, Callback<DateTime, std::string> success,
                             ErrorCallback error) override;
  void UpdateAccount(Fields, Callback<> success, ErrorCallback) override { success(); }
  void UpdateUserName(std::string, Callback<> success, ErrorCallback) override { success(); }
  void ChangePassword(std::string, std::string, std::string, Callback<> success, ErrorCallback) override {
    success();
  }

 private:
  void Awake() override;
};

}  // namespace vorrak
