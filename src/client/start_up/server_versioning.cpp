/*
 * Compares the protocol version in the title data with this build's and stops an outdated client
 * behind a dialog. Check reads the title data without fetching it, so that data must have arrived
 * beforehand.
 */
#include "client/start_up/server_versioning.h"

#include "core/build_versioning.h"
#include "core/log.h"
#include "core/waits.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "presentation/dialogs/dialog_window.h"
#include "services/data/cloud_data_store.h"
#include "services/data/title_data.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(ServerVersioning);

void ServerVersioning::Describe(Type<ServerVersioning>& type) {
  type.Field("dialogWindow", &ServerVersioning::dialogWindow)
      .Field("upgradePageUrl", &ServerVersioning::upgradePageUrl);
}

bool ServerVersioning::RequiresUpdate(float titleVersion, float buildVersion) {
  // Equal versions pass: title 3 against build 3 gives false, title 4 against build 3 gives true.
  return titleVersion > 0 && titleVersion > buildVersion;
}

Task ServerVersioning::Check(Callback<bool> isValid) {
  const float titleVersion = Service::CloudData()->Title().ServerVersion();
  const float buildVersion = BuildVersioning::ServerVersion();
  const bool requiresUpdate = RequiresUpdate(titleVersion, buildVersion);
  Log::Message("Requires Update? {} {}", titleVersion, buildVersion);
  if (!requiresUpdate) {
    isValid(true);
    co_return;
  }
  bool hasRead = false;
  // Owns the subscription for this check alone. It is declared after hasRead and so destroyed
  // before it, which keeps the handler from outliving the flag it writes.
  Object listener;
  dialogWindow->ContinueButtonClicked.Add(listener, [&hasRead] { hasRead = true; });
  dialogWindow->ShowMessage("DialogMessages/server_versioning");
  co_await Until([&hasRead] { return hasRead; });
  SystemInfo::OpenUrl(upgradePageUrl);
  isValid(false);
}

}  // namespace vorrak
