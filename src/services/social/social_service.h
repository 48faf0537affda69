#pragma once

#include <string>

#include "engine/component.h"
#include "services/answers.h"

namespace vorrak {

class ISocialNetwork;

// The player's login at the social network. Neither implementation knows their name or picture.
class IFacebook {
 public:
  virtual ~IFacebook() = default;

  virtual bool IsLoggedIn() const = 0;
  virtual std::string AccessToken() const = 0;
  std::string Name() const { return {}; }
  Sprite Picture() const { return {}; }

  // Answers whether the login of an earlier run still holds.
  virtual void Init(Callback<bool> initDel) = 0;
  virtual void Login(Callback<> success, ErrorCallback error) = 0;
  virtual void LogOut() = 0;
  // Answers with the number invited: 0 after any failure.
  virtual void InviteFriends(Callback<int> success) = 0;
  // Succeeds for a player who is logged in.
  void GetUserInfo(Callback<> success, ErrorCallback error) const;
};

// Works through the ISocialNetwork on its own object.
class FBService : public Component, public IFacebook {
 public:
  static void Describe(Type<FBService>& type);

  bool IsLoggedIn() const override { return !AccessToken().empty(); }
  std::string AccessToken() const override;
  void Init(Callback<bool> initDel) override;
  void Login(Callback<> success, ErrorCallback error) override;
  void LogOut() override;
  void InviteFriends(Callback<int> success) override;

 private:
  ISocialNetwork& SocialNetwork() const;

  Term inviteTitle;
  Term inviteMessage;
};

// Only remembers a flag, for working on screens.
class EditorFBService : public Component, public IFacebook {
 public:
  bool IsLoggedIn() const override { return isLoggedIn; }
  std::string AccessToken() const override { return {}; }
  void Init(Callback<bool> initDel) override;
  void Login(Callback<> success, ErrorCallback error) override;
  void LogOut() override { SetLoggedIn(false); }
  void InviteFriends(Callback<int> success) override { success(0); }

 private:
  void SetLoggedIn(bool value);

  bool isLoggedIn = false;
};

}  // namespace vorrak
