/*
 * Keeps the player's friends in memory and changes that list as the backend answers. Reading
 * starts with GetFriends, which goes to the backend only while the list is empty. Adding a friend
 * takes two requests, one to make the friendship and one to learn the friend's name and id, before
 * Welcome decides whether the friend joins the list. Pictures are downloaded separately, by a
 * coroutine that works on a single friend.
 */
#include "services/social/friends_list.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "net/http/http.h"
#include "services/account/account.h"
#include "services/backend_request.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kNoFriendsFound = "StatusMessages/no_friends_found";
constexpr auto kCannotAddYourself = "StatusMessages/cannot_add_yourself";
constexpr auto kAlreadyFriends = "StatusMessages/already_friends";       // {0} is the friend's name
constexpr auto kGuestNotFound = "StatusMessages/guest_cannot_be_added";  // {0} is the guest's name
// Downloaded pictures become pictures of this world under this folder.
constexpr auto kPictureFolder = "friends/";

// Takes the text from the last dot on: "a.b/face.png" gives ".png". In "a.b/face" a slash follows
// the last dot, so it belongs to no file name and the result is ".svg", as it is without a dot.
std::string PictureExtension(const std::string& url) {
  const std::size_t dot = url.find_last_of('.');
  if (dot == std::string::npos || url.find('/', dot) != std::string::npos) return ".svg";
  return url.substr(dot);
}

// The pattern comes from the localization at run time, so fmt cannot check it while compiling and
// needs fmt::runtime.
std::string AlreadyFriends(const Friend& known) {
  return fmt::format(fmt::runtime(Localization::Get(kAlreadyFriends)), known.name);
}

}  // namespace

VORRAK_TYPE(CloudFriendsList);

// The friend is held by a shared pointer taken by value, which keeps it alive while the coroutine
// waits for the download.
Task Friend::FetchPicture(std::shared_ptr<Friend> person, Callback<Friend> onPicSet) {
  // In the editor nothing is downloaded; the callback gets the friend with the picture as it was.
  if (World::Current().options.isEditor) {
    onPicSet(*person);
    co_return;
  }
  HttpResponse response;
  co_await Http::Fetch({.url = person->picUrl}, response);
  if (!response.Succeeded()) co_return;
  const std::string name = kPictureFolder + person->id;
  // The picture is provided before a sprite names it. For the id 42 it is stored as
  // "pictures/friends/42", while the sprite's name is "friends/42", without the first folder.
  Assets::Provide("pictures/" + name, std::move(response.body), PictureExtension(person->picUrl));
  person->picture = Sprite{name};
  onPicSet(*person);
}

std::string CloudFriendsList::GetNameByID(std::string_view id) const {
  const auto found = std::ranges::find(friends, id, &Friend::id);
  return found == friends.end() ? std::string() : found->name;
}

void CloudFriendsList::GetFriends(bool includeFacebookFriends, Callback<std::vector<Friend>> success,
                                  ErrorCallback error) {
  // A kept list answers whatever includeFacebookFriends says. A player without friends has an
  // empty list, so each call asks the backend again.
  if (!friends.empty()) {
    success(friends);
    return;
  }
  FetchFriends(includeFacebookFriends, std::move(success), std::move(error));
}

void CloudFriendsList::FetchFriends(bool includeFacebookFriends, Callback<std::vector<Friend>> success,
                                    ErrorCallback error) {
  AskBackend(
      *this, backend::GetFriends{includeFacebookFriends},
      [this, success, error](const backend::FriendList& answer) {
        // An answer without a list is an error and leaves the kept friends alone; a list with no
        // entries is a success.
        if (!answer.friends) {
          error(Localization::Get(kNoFriendsFound));
          return;
        }
        // The new list replaces the old one, so friendships ended elsewhere disappear.
        friends = {};
        for (const backend::FriendInfo& entry : *answer.friends) {
          // Friends are looked up by id and by name, so an entry lacking either is left out.
          if (entry.playerId.empty() || entry.displayName.empty()) continue;
          friends.push_back({.name = entry.displayName, .id = entry.playerId, .facebookID = entry.socialId});
        }
        success(friends);
      },
      std::move(error));
}

void CloudFriendsList::AddFriend(Callback<Friend> success, ErrorCallback error, std::string displayName,
                                 std::string email) {
  // Sent directly because the failure handler needs the error code, and an ErrorCallback receives
  // only text.
  BackendClient::Current().Send(
      backend::AddFriend{.displayName = displayName, .email = email},
      {*this,
       [this, success, error, displayName, email](const backend::FriendAdded&) {
         // The backend makes nothing only for a friendship that stands already. The other player may have
         // made it since this list was fetched, and then the friend joins the list like a new one.
         GetFriendInfo(
             {*this, [this, success, error](const Friend& added) { Welcome(added, success, error); }}, error,
             displayName, email);
       }},
      {*this, [error, displayName](const backend::Error& failure) {
         // A guest's name lives only on their device, so the backend finds nobody by it: the player learns
         // why.
         if (failure.Is(backend::ErrorCode::AccountNotFound) && IsGuestName(displayName)) {
           error(fmt::format(fmt::runtime(Localization::Get(kGuestNotFound)), displayName));
           return;
         }
         error(ErrorText(failure));
       }});
}

void CloudFriendsList::GetFriendInfo(Callback<Friend> success, ErrorCallback error, std::string displayName,
                                     std::string email) {
  AskBackend(
      *this, backend::GetAccountInfo{.displayName = std::move(displayName), .email = std::move(email)},
      [success](const backend::AccountInfo& answer) {
        // Only name and id are known here; facebookID stays empty until the list is fetched again.
        success(Friend{.name = answer.displayName, .id = answer.playerId});
      },
      std::move(error));
}

void CloudFriendsList::Welcome(const Friend& added, const Callback<Friend>& success,
                               const ErrorCallback& error) {
  // Compared by name, against the list as it is when the answer arrives. A friend already listed
  // is reported as an error, and the friendship itself is left standing.
  if (std::ranges::find(friends, added.name, &Friend::name) != friends.end()) {
    error(AlreadyFriends(added));
    return;
  }
  const Handle<IAccount>& account = Service::Account();
  // Without an account service there is no name to compare with, and the check is passed over.
  if (account && added.name == account->DisplayName()) {
    // The backend has made the friendship by now; take it back.
    RemoveFriend(added.id, {}, {});
    error(Localization::Get(kCannotAddYourself));
    return;
  }
  friends.push_back(added);
  success(friends.back());
}

void CloudFriendsList::RemoveFriend(std::string playerId, Callback<> success, ErrorCallback error) {
  AskBackend(
      *this, backend::RemoveFriend{playerId},
      [this, playerId, success] {
        // Removed only after the backend has agreed, so a failed request leaves the list
        // unchanged. An id that is not listed erases nothing and still counts as success.
        std::erase_if(friends, [&](const Friend& person) { return person.id == playerId; });
        success();
      },
      std::move(error));
}

}  // namespace vorrak
