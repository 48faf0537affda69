/*
 * Hands the attribution client its identity and settings: the wrapper passes on the analytics user
 * id when it is constructed, and the scene component passes its configured values and starts the
 * client. Both reach the same per-world instance through Shared.
 */
#include "services/analytics/attribution.h"

#include "engine/describe.h"
#include "engine/world.h"
#include "services/analytics/analytics_client.h"

namespace vorrak {

VORRAK_TYPE(AttributionInitializer);

AttributionClient& AttributionClient::Shared() {
  return PerWorld<AttributionClient>();
}

void AttributionClient::Start(std::string key, std::string callbackObjectName) {
  developerKey = std::move(key);
  callbackObject = std::move(callbackObjectName);
  hasStarted = true;
}

AttributionWrapper::AttributionWrapper() {
  AttributionClient::Shared().SetCustomerUserId(AnalyticsClient::Shared().UserId());
}

// The base class's default handlers call this hook, and the wrapper overrides none of them, so
// each event ends in this warning.
void AttributionWrapper::Unhandled() {
  LogWarning("Attribution: Method not yet implemented.");
}

void AttributionInitializer::Describe(Type<AttributionInitializer>& type) {
  type.Field("attributionDevKey", &AttributionInitializer::attributionDevKey)
      .Field("isDebug", &AttributionInitializer::isDebug)
      .Field("applicationId", &AttributionInitializer::applicationId);
}

void AttributionInitializer::Awake() {
  AttributionClient& client = AttributionClient::Shared();
  client.SetDeveloperKey(attributionDevKey);
  client.SetDebug(isDebug);
  client.SetAppId(applicationId);
  // The host object's name is given as the callback object.
  client.Start(attributionDevKey, Host().Name());
}

}  // namespace vorrak
