/*
 * Sets up the login scene in a fixed order: what the last session left is cleared first, then the
 * login and registration controllers are built over the views bound in Describe. Both controllers
 * share the one username change view. The clearing is static, so it can also run without a
 * builder.
 */
#include "client/login/login_builder.h"

#include "content/player/loadout_selector.h"
#include "engine/engine.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/lobby/lobby_connecter.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "services/social/friends_list.h"
#include "services/social/social_service.h"
#include "ui/social_account/account/login_controller.h"
#include "ui/social_account/account/login_view.h"
#include "ui/social_account/account/user_registration_controller.h"
#include "ui/social_account/account/user_registration_view.h"
#include "ui/social_account/account/username_change_view.h"

namespace vorrak {

VORRAK_TYPE(LoginBuilder);

// Defined here, where the controllers' headers are included: the class header only declares those
// types, and a unique_ptr needs the complete type to delete its object.
LoginBuilder::LoginBuilder() = default;
LoginBuilder::~LoginBuilder() = default;

void LoginBuilder::Describe(Type<LoginBuilder>& type) {
  type.Field("loginView", &LoginBuilder::loginView)
      .Field("registrationView", &LoginBuilder::registrationView)
      .Field("usernameChangeView", &LoginBuilder::usernameChangeView);
}

void LoginBuilder::Awake() {
  ClearLoggedInState();
  // All three views are dereferenced here and in the next line, so each must be bound before the
  // scene wakes.
  loginCtrl = std::make_unique<LoginController>(*loginView, *usernameChangeView);
  registrationCtrl = std::make_unique<UserRegistrationController>(*registrationView, *usernameChangeView);
}

void LoginBuilder::Destroy() {
  // Empty until Awake has run.
  if (registrationCtrl) registrationCtrl->Destroy();
}

void LoginBuilder::ClearLoggedInState() {
  // Each service is tested before use, so the reset also gets through when some of them are
  // absent.
  if (Service::FacebookService() && Service::FacebookService()->IsLoggedIn()) {
    Service::FacebookService()->LogOut();
  }
  if (Service::CloudData()) Service::CloudData()->User().Clear();
  if (Service::Account()) Service::Account()->Logout();
  LoadoutSelector::ClearLoadout();
  // Quietly, so that nothing tries to reconnect.
  if (Service::LobbyConnector() && Service::LobbyConnector()->IsConnected()) {
    Service::LobbyConnector()->Disconnect(true);
  }
  if (Service::FriendsList()) Service::FriendsList()->Clear();
  if (Service::CloudData()) Service::CloudData()->ClearUser();
}

}  // namespace vorrak
