#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "services/answers.h"

namespace vorrak {

struct Friend {
  // A routine that downloads `picUrl`. After a failure it calls nothing.
  static Task FetchPicture(std::shared_ptr<Friend> person, Callback<Friend> onPicSet);

  std::string name;
  std::string id;
  // Empty unless their account is linked to the social network.
  std::string facebookID;
  Sprite picture;
  std::string picUrl;
};

// The player's friends, fetched once and then kept until they log out.
class ICloudFriendsList {
 public:
  virtual ~ICloudFriendsList() = default;

  virtual const std::vector<Friend>& Friends() const = 0;
  // Empty for a stranger.
  virtual std::string GetNameByID(std::string_view id) const = 0;
  // Answers at once unless the kept list is empty.
  virtual void GetFriends(bool includeFacebookFriends, Callback<std::vector<Friend>> success,
                          ErrorCallback error) = 0;
  // By display name, or else by e-mail.
  virtual void AddFriend(Callback<Friend> success, ErrorCallback error, std::string displayName,
                         std::string email = {}) = 0;
  virtual void RemoveFriend(std::string playerId, Callback<> success, ErrorCallback error) = 0;
  virtual void Clear() = 0;
};

class CloudFriendsList : public Component, public ICloudFriendsList {
 public:
  const std::vector<Friend>& Friends() const override { return friends; }
  std::string GetNameByID(std::string_view id) const override;
  void GetFriends(bool includeFacebookFriends, Callback<std::vector<Friend>> success,
                  ErrorCallback error) override;
  void FetchFriends(bool includeFacebookFriends, Callback<std::vector<Friend>> success, ErrorCallback error);
  void AddFriend(Callback<Friend> success, ErrorCallback error, std::string displayName,
                 std::string email = {}) override;
  void RemoveFriend(std::string playerId, Callback<> success, ErrorCallback error) override;
  void Clear() override { friends.clear(); }

 private:
  void GetFriendInfo(Callback<Friend> success, ErrorCallback error, std::string displayName,
                     std::string email);
  void Welcome(const Friend& added, const Callback<Friend>& success, const ErrorCallback& error);

  std::vector<Friend> friends;
};

}  // namespace vorrak
