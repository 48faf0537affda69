#pragma once

#include <string>

#include "engine/component.h"
#include "services/analytics/analytics_service.h"

namespace vorrak {

// The install-attribution service's client. It is told who the player is and sends nothing.
class AttributionClient {
 public:
  static AttributionClient& Shared();

  void SetCustomerUserId(std::string id) { customerUserId = std::move(id); }
  void SetDeveloperKey(std::string key) { developerKey = std::move(key); }
  void SetDebug(bool debug) { isDebug = debug; }
  void SetAppId(std::string id) { appId = std::move(id); }
  void Start(std::string key, std::string callbackObject);

  const std::string& CustomerUserId() const { return customerUserId; }
  const std::string& CallbackObject() const { return callbackObject; }
  bool HasStarted() const { return hasStarted; }

 private:
  std::string customerUserId;
  std::string developerKey;
  std::string appId;
  std::string callbackObject;
  bool isDebug = false;
  bool hasStarted = false;
};

// Gives the attribution client the analytics user id. It takes no events: each only warns.
class AttributionWrapper : public IAnalyticsService {
 public:
  AttributionWrapper();

 private:
  void Unhandled() override;
};

// In the first scene: sets up and starts the attribution client.
class AttributionInitializer : public Component {
 public:
  static void Describe(Type<AttributionInitializer>& type);

 private:
  void Awake() override;

  std::string attributionDevKey;
  bool isDebug = false;
  // The application's package identifier.
  std::string applicationId;
};

}  // namespace vorrak
