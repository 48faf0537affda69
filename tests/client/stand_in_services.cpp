/*
 * Fakes the account, social, data and lobby services with answers scheduled a tenth of a second
 * after the call, so that the caller passes through its waiting state first. Failure counts,
 * failing names and the player are read when the answer falls due, so a test can still set them
 * after the call. The profile holds no identity of its own and asks the registered account each
 * time.
 */
#include "client/stand_in_services.h"

#include "engine/engine.h"
#include "services/service.h"

namespace vorrak {
namespace {

// Long enough that nothing answers inside the call that asks.
constexpr double kAnswerSeconds = 0.1;

}  // namespace

VORRAK_TYPE(StandInAccount);
VORRAK_TYPE(StandInDataFetcher);
VORRAK_TYPE(StandInLobbyConnector);
VORRAK_TYPE(StandInProfile);
VORRAK_TYPE(StandInSocialNetwork);

void StandInAccount::LoginWithDeviceID(bool, Callback<> success, ErrorCallback error) {
  After(kAnswerSeconds, [this, success, error] {
    // A failed login spends one count and leaves deviceLogins alone: with failingLogins at 1, the
    // first try fails and the second logs in.
    if (failingLogins > 0) {
      --failingLogins;
      return error("The backend cannot be reached.");
    }
    ++deviceLogins;
    UpdateUser("", "device-account");
    success();
  });
}

void StandInAccount::LoginWithFacebook(std::string token, Callback<>, ErrorCallback error) {
  socialTokens.push_back(token);
  After(kAnswerSeconds, [error] { error(IAccount::kAccountNotFound); });
}

void StandInSocialNetwork::Init(Callback<bool> initDel) {
  After(kAnswerSeconds, [initDel] { initDel(true); });
}

void StandInAccount::Logout() {
  isGuest = true;
  canAutoLogin = false;
  wasLoggedOut = true;
  SetGuestName();
}

bool StandInDataFetcher::Fails(const std::string& operation) {
  const auto found = failing.find(operation);
  if (found == failing.end()) return false;
  // Erasing by iterator takes out one entry, where erasing by name would drop all equal ones. A
  // name inserted twice therefore fails two calls.
  failing.erase(found);
  return true;
}

void StandInDataFetcher::FetchCatalog(std::string, Callback<std::vector<CatalogItem>> success,
                                      ErrorCallback error) {
  After(kAnswerSeconds, [this, success, error] {
    if (Fails("catalog")) return error("The catalogue could not be read.");
    success({});
  });
}

void StandInDataFetcher::FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error,
                                           std::string) {
  ++combinedFetches;
  After(kAnswerSeconds, [this, success, error] {
    if (Fails("player")) return error("The player could not be read.");
    success(player);
  });
}

void StandInDataFetcher::FetchTitleData(Callback<TextMap> success, ErrorCallback error, Keys) {
  After(kAnswerSeconds, [this, success, error] {
    if (Fails("title")) return error("The title data could not be read.");
    success(titleData);
  });
}

std::string StandInProfile::AccountID() const {
  return Service::Account()->ID();
}

std::string StandInProfile::DisplayName() const {
  return Service::Account()->DisplayName();
}

bool StandInLobbyConnector::Connect() {
  ++connects;
  status = ConnectionStatus::Connecting;
  After(kAnswerSeconds, [this] {
    if (failingConnects > 0) {
      --failingConnects;
      status = ConnectionStatus::Disconnected;
      FailedToConnect.Raise("The lobby did not answer.");
      return;
    }
    status = ConnectionStatus::Connected;
    Connected.Raise();
  });
  // True says only that the attempt has begun. Its outcome comes through Connected or
  // FailedToConnect, with the status already set when either is raised.
  return true;
}

}  // namespace vorrak
