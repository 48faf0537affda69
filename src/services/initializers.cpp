/*
 * Builds the running platform's services once per world and publishes them through Service; a
 * separate component sets the backend's title id. ServicesInitializer copies the platform's
 * templates under a persistent root, and FillRegistry then searches those copies for each service
 * type. All copying comes before any filling, so a service may sit in any template of the list,
 * but none can reach another through Service in its Awake. BackendInitializer shares no state with
 * this and writes only to the current BackendClient.
 */
#include "services/initializers.h"

#include "content/match_settings.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "engine/engine.h"
#include "net/backend/backend_client.h"
#include "services/account/account.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_connecter.h"
#include "services/platform_extras.h"
#include "services/player/career.h"
#include "services/player/deck_saver.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "services/social/friends_list.h"
#include "services/social/social_service.h"
#include "services/store/item_store.h"

namespace vorrak {
namespace {

constexpr auto kRootName = "Services";

// Survives every later load of the first scene, which then makes nothing.
struct StartUp {
  bool didInit = false;
};

using Copies = std::vector<Handle<GameObject>>;

// The first copy that carries a `T`, on itself or below it, provides the slot.
template <class T>
void Fill(std::string_view slotName, Handle<T>& slot, const Copies& copies) {
  Handle<T> found;
  for (const Handle<GameObject>& copy : copies) {
    // A handle is tested first, as a copy may no longer exist by the time the slots are filled.
    if (!copy) continue;
    // Inactive objects are searched too, so a service whose object is switched off, such as a
    // hidden loading screen, is still found.
    found = copy->GetComponentInChildren<T>(Inactive::Include);
    if (found) break;
  }
  if (!found) Log::Warning("Service {} was not found", slotName);
  // The slot is written even when nothing was found, so it ends up empty rather than keeping an
  // earlier handle, and start-up goes on.
  slot = found;
}

// The texts serve only the warning; the type of each slot decides what is searched for. A new
// service needs a line here, or its slot stays unfilled.
void FillRegistry(const Copies& copies) {
  Fill("Account", Service::Account(), copies);
  Fill("ItemStore", Service::ItemStore(), copies);
  Fill("CloudData", Service::CloudData(), copies);
  Fill("LoadingScreen", Service::LoadingScreen(), copies);
  Fill("CloudDataFetcher", Service::CloudDataFetcher(), copies);
  Fill("FacebookService", Service::FacebookService(), copies);
  Fill("PlatformExtrasService", Service::PlatformExtrasService(), copies);
  Fill("FriendsList", Service::FriendsList(), copies);
  Fill("LobbyConnector", Service::LobbyConnector(), copies);
  Fill("DataStores", Service::DataStores(), copies);
  Fill("MatchSettings", Service::MatchSettings(), copies);
  Fill("DeckSaver", Service::DeckSaver(), copies);
  Fill("Career", Service::Career(), copies);
  Fill("UserRewards", Service::UserRewards(), copies);
  Fill("Wallet", Service::Wallet(), copies);
  Fill("Analytics", Service::Analytics(), copies);
}

}  // namespace

VORRAK_TYPE(ServicesInitializer);

void ServicesInitializer::Describe(Type<ServicesInitializer>& type) {
  type.Field("standaloneServices", &ServicesInitializer::standaloneServices)
      .Field("iosServices", &ServicesInitializer::iosServices)
      .Field("androidServices", &ServicesInitializer::androidServices);
}

void ServicesInitializer::Awake() {
  StartUp& startUp = PerWorld<StartUp>();
  if (!startUp.didInit) {
    // Set before anything is made, so that another initializer waking in the meantime does not
    // build a second set.
    startUp.didInit = true;
    GameObject& root = GameObject::Create(kRootName);
    root.MakePersistent();
    // Each copy wakes as it is made, while the registry is still empty.
    Copies copies;
    for (const Template& service : PlatformServices()) {
      // An unset entry in the authored list is passed over.
      if (!service) continue;
      copies.emplace_back(&Instantiate(service, {.parent = &root}));
    }
    FillRegistry(copies);
  }
  // Reached on both paths: the initializer's object goes away whether or not it made the services.
  Host().Destroy();
}

const std::vector<Template>& ServicesInitializer::PlatformServices() const {
  switch (World::Current().options.platform) {
    case Platform::Android:
      return androidServices;
    case Platform::IPhone:
      return iosServices;
    case Platform::Desktop:
      // Desktop leaves the switch for the last return, which also covers any value without a case
      // of its own.
      break;
  }
  return standaloneServices;
}

VORRAK_TYPE(BackendInitializer);

void BackendInitializer::Describe(Type<BackendInitializer>& type) {
  type.Field("useTestGameAccount", &BackendInitializer::useTestGameAccount)
      .Field("useAltGameAccount", &BackendInitializer::useAltGameAccount)
      .Field("backendTitleId", &BackendInitializer::backendTitleId)
      .Field("altBackendTitleId", &BackendInitializer::altBackendTitleId)
      .Field("testBackendTitleId", &BackendInitializer::testBackendTitleId);
}

void BackendInitializer::Awake() {
  std::string& titleId = BackendClient::Current().titleId;
  // The test account wins when both flags are set. The id must be in place before the client logs
  // in with it.
  if (useTestGameAccount) {
    titleId = testBackendTitleId;
  } else if (useAltGameAccount) {
    titleId = altBackendTitleId;
  } else {
    titleId = backendTitleId;
  }
  LogInfo("Connecting to: {}", titleId);
}

}  // namespace vorrak
