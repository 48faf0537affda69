/*
 * Puts the game's login and invitation calls on top of a social network client. FBService passes
 * each call to the ISocialNetwork component and reduces its answer to success, error or a number
 * of friends. EditorFBService needs no network for its login: it keeps a flag in the preferences
 * and accepts at once.
 */
#include "services/social/social_service.h"

#include "core/log.h"
#include "core/prefs.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "services/social/social_network.h"

namespace vorrak {
namespace {

constexpr auto kLoginFailed = "Error: Could not login to facebook.";
constexpr auto kLoggedInKey = "FBLoggedIn";
const std::vector<std::string> kReadPermissions = {"public_profile", "email"};

}  // namespace

// Fetches nothing: the answer comes within the call and depends only on the login state.
void IFacebook::GetUserInfo(Callback<> success, ErrorCallback error) const {
  if (IsLoggedIn()) {
    success();
  } else {
    error(kLoginFailed);
  }
}

VORRAK_TYPE(FBService);

void FBService::Describe(Type<FBService>& type) {
  type.Field("inviteTitle", &FBService::inviteTitle).Field("inviteMessage", &FBService::inviteMessage);
}

// Looked up on every use and dereferenced, so a network component has to be present before any
// other call.
ISocialNetwork& FBService::SocialNetwork() const {
  return *GetComponent<ISocialNetwork>();
}

std::string FBService::AccessToken() const {
  return SocialNetwork().AccessToken();
}

void FBService::Init(Callback<bool> initDel) {
  SocialNetwork().Initialize({*this, [this, initDel] { initDel(IsLoggedIn()); }});
}

void FBService::Login(Callback<> success, ErrorCallback error) {
  SocialNetwork().LogIn(kReadPermissions, {*this, [this, success, error] {
                                             // The network's answer does not say how the login
                                             // went, so the login state is asked for afterwards.
                                             if (IsLoggedIn()) {
                                               success();
                                             } else {
                                               error(kLoginFailed);
                                             }
                                           }});
}

void FBService::LogOut() {
  SocialNetwork().LogOut();
}

void FBService::InviteFriends(Callback<int> success) {
  SocialNetwork().Invite(Localization::Get(inviteTitle.name), Localization::Get(inviteMessage.name),
                         {*this, [success](const ISocialNetwork::InvitationAnswer& answer) {
                            // An error or a missing request id both count as nobody invited. The
                            // caller learns this only through the 0, as there is no error
                            // callback.
                            if (!answer.error.empty() || answer.requestId.empty()) {
                              success(0);
                              return;
                            }
                            Log::Message("Request sent.");
                            // Counts the recipients the network names, so a request to 3 friends
                            // gives 3.
                            success(static_cast<int>(answer.recipients.size()));
                          }});
}

VORRAK_TYPE(EditorFBService);

void EditorFBService::Init(Callback<bool> initDel) {
  // Takes up the login state that SetLoggedIn stored, so a login outlasts the session.
  isLoggedIn = Prefs::GetBool(kLoggedInKey);
  initDel(true);
}

// The error callback goes unused, because this login cannot be refused.
void EditorFBService::Login(Callback<> success, ErrorCallback) {
  SetLoggedIn(true);
  // Answers, so that a flow waiting for the login goes on.
  success();
}

// Sets the flag in memory and in the preferences together, so that the next Init reads the same
// state.
void EditorFBService::SetLoggedIn(bool value) {
  isLoggedIn = value;
  Prefs::SetBool(kLoggedInKey, value);
}

}  // namespace vorrak
