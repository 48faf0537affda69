#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

// A social network's own client, with its login screens and friend picker. It answers in a later frame.
class ISocialNetwork {
 public:
  struct InvitationAnswer {
    std::string error;
    std::string requestId;
    std::vector<std::string> recipients;
  };

  virtual ~ISocialNetwork() = default;

  virtual void Initialize(Callback<> finished) = 0;
  virtual void LogIn(std::vector<std::string> readPermissions, Callback<> answered) = 0;
  virtual void LogOut() = 0;
  // Empty unless logged in.
  virtual std::string AccessToken() const = 0;
  virtual void Invite(std::string title, std::string message, Callback<InvitationAnswer> answered) = 0;
};

// A network of one device, whose tokens only a backend with local social logins takes. It sends nothing.
class LocalSocialNetwork : public Component, public ISocialNetwork {
 public:
  static void Describe(Type<LocalSocialNetwork>& type);

  void Initialize(Callback<> finished) override;
  void LogIn(std::vector<std::string> readPermissions, Callback<> answered) override;
  void LogOut() override;
  std::string AccessToken() const override;
  void Invite(std::string title, std::string message, Callback<InvitationAnswer> answered) override;

  bool refusesLogin = false;
  // Whom every invitation is said to have reached.
  std::vector<std::string> friends;
};

}  // namespace vorrak
