#pragma once

#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/component.h"
#include "services/answers.h"

namespace vorrak {

namespace backend {
struct Login;
}

// What a player types to register.
struct Fields {
  std::string email;
  std::string username;
  std::string password;
};

struct UserInfo {
  std::string email;
  std::string username;
  std::string displayName;
  std::string facebookId;
};

// The name a guest plays under on this device. Other players see it, but the backend holds no name for a
// guest, so nobody can find them by it.
std::string GuestNameOf(const std::string& deviceId);
// Whether a name has the form of a guest's name.
bool IsGuestName(std::string_view name);

struct BackendError {
  // The HTTP status, or 0.
  int code = 0;
  std::string msg;
};

// Who is playing, and everything that can be done to their account.
class IAccount {
 public:
  // The error of a social login that belongs to no account.
  static constexpr auto kAccountNotFound = "accountnotfound";

  virtual ~IAccount() = default;

  virtual bool IsGuest() const = 0;
  virtual bool IsNew() const = 0;
  virtual bool CanAutoLoginWithDeviceID() const = 0;
  virtual bool IsLoggedIn() const = 0;
  const std::string& DisplayName() const { return displayName; }
  const std::string& ID() const { return id; }
  DateTime CreatedDate() const { return createdDate; }

  virtual void LoginWithDeviceID(bool createIfNoneExists, Callback<> success, ErrorCallback error) = 0;
  virtual void LoginWithEmail(std::string email, std::string password, Callback<> success,
                              Callback<BackendError> error) = 0;
  virtual void LoginWithFacebook(std::string token, Callback<> success, ErrorCallback error) = 0;
  // Completes a bare device account. A player with any name, a guest's too, gets a new account instead.
  virtual void Register(Fields fields, Callback<> success, ErrorCallback error) = 0;
  virtual void RegisterWithFacebook(std::string token, Callback<> success, ErrorCallback error) = 0;
  // Makes the player a guest, and keeps the id and the backend's session.
  virtual void Logout() = 0;

  void UpdateUser(std::string username, std::string accountId);
  void SetGuestName();
  virtual void ToggleAutoLogin(bool toggleOn) = 0;
  virtual void SetIsNew(bool isNew) = 0;

  virtual void LinkWithDeviceID(Callback<> success, ErrorCallback error) = 0;
  virtual void UnlinkDeviceID(Callback<> success, ErrorCallback error) = 0;
  virtual void LinkWithFacebook(std::string token, Callback<> success, ErrorCallback error) = 0;
  virtual void UnlinkWithFacebook(Callback<> success, ErrorCallback error) = 0;
  virtual void SendRecoveryEmail(std::string email, Callback<> success, ErrorCallback error) = 0;
  virtual void GetUserInfo(Callback<UserInfo> success, ErrorCallback error) = 0;
  // Answers with that account's creation time and display name.
  virtual void GetAccountInformation(std::string email, Callback<DateTime, std::string> success,
                                     ErrorCallback error) = 0;
  virtual void UpdateAccount(Fields fields, Callback<> success, ErrorCallback error) = 0;
  virtual void UpdateUserName(std::string userName, Callback<> success, ErrorCallback error) = 0;
  virtual void ChangePassword(std::string username, std::string password, std::string email,
                              Callback<> success, ErrorCallback error) = 0;

 protected:
  std::string displayName;
  std::string id;
  DateTime createdDate = kEarliestDate;
};

// The account as the backend keeps it.
class Account : public Component, public IAccount {
 public:
  bool IsGuest() const override { return isGuest; }
  bool IsNew() const override { return isNew; }
  bool CanAutoLoginWithDeviceID() const override;
  bool IsLoggedIn() const override;

  void LoginWithDeviceID(bool createIfNoneExists, Callback<> success, ErrorCallback error) override;
  void LoginWithEmail(std::string email, std::string password, Callback<> success,
                      Callback<BackendError> error) override;
  void LoginWithFacebook(std::string token, Callback<> success, ErrorCallback error) override;
  void Register(Fields fields, Callback<> success, ErrorCallback error) override;
  void RegisterNew(Fields fields, Callback<> success, ErrorCallback error);
  void RegisterWithFacebook(std::string token, Callback<> success, ErrorCallback error) override;
  void Logout() override;

  void ToggleGuestStatus(bool guest);
  void ToggleAutoLogin(bool toggleOn) override;
  void SetIsNew(bool value) override { isNew = value; }

  void LinkWithDeviceID(Callback<> success, ErrorCallback error) override;
  void UnlinkDeviceID(Callback<> success, ErrorCallback error) override;
  void LinkWithFacebook(std::string token, Callback<> success, ErrorCallback error) override;
  void UnlinkWithFacebook(Callback<> success, ErrorCallback error) override;
  void SendRecoveryEmail(std::string email, Callback<> success, ErrorCallback error) override;
  void GetUserInfo(Callback<UserInfo> success, ErrorCallback error) override;
  void GetAccountInformation(std::string email, Callback<DateTime, std::string> success,
                             ErrorCallback error) override;
  void UpdateAccount(Fields fields, Callback<> success, ErrorCallback error) override;
  void UpdateUserName(std::string userName, Callback<> success, ErrorCallback error) override;
  void ChangePassword(std::string username, std::string password, std::string email, Callback<> success,
                      ErrorCallback error) override;

 private:
  void Awake() override;
  void SocialLogin(std::string token, bool createAccount, Callback<> success, ErrorCallback error);
  void TakeIdentity(const backend::Login& login);
  ErrorCallback Logged(ErrorCallback error);

  bool isGuest = true;
  bool isNew = false;
};

}  // namespace vorrak
