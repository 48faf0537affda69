/*
 * Gives the editor's account the answers that need other services: the guest flag from the
 * preferences, the Facebook login from the social service, and a fixed name with the current time.
 */
#include "services/account/editor_account.h"

#include "core/log.h"
#include "core/prefs.h"
#include "engine/engine.h"
#include "services/service.h"
#include "services/social/social_service.h"

namespace vorrak {
namespace {

constexpr auto kGuestActiveKey = "Guest Active";
constexpr auto kDisplayName = "Editor Player";

}  // namespace

VORRAK_TYPE(EditorAccount);

void EditorAccount::Awake() {
  Log::Message("FACEBOOK LOGIN STUFFS");
}

bool EditorAccount::IsGuest() const {
  // Read at each call, so a change to the preference counts from the next one on.
  return Prefs::GetBool(kGuestActiveKey);
}

void EditorAccount::LoginWithFacebook(std::string, Callback<> success, ErrorCallback error) {
  Service::FacebookService()->Login(std::move(success), std::move(error));
}

void EditorAccount::GetAccountInformation(std::string, Callback<DateTime, std::string> success,
                                          ErrorCallback) {
  success(Time::UtcNow(), kDisplayName);
}

}  // namespace vorrak
