#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/deployment_environment.h"

namespace vorrak {

// Where the documents of one deployment are. An address that begins with "/" is on the backend.
struct DeploymentWebAddress {
  static void Describe(Type<DeploymentWebAddress>& type);

  Environments environment = Environments::Staging;
  std::string balanceAddress;
  std::string heroAddress;
  // A "*" stands for the formation's name.
  std::string formationAddress;
};

// The addresses of the content documents, by deployment. The latest one to wake counts.
class StatSheets : public Component {
 public:
  static void Describe(Type<StatSheets>& type);

  // The first entry for this program's deployment, or null.
  static const DeploymentWebAddress* Current();
  // These are empty without such an entry.
  static std::string GetBalanceAddress();
  static std::string GetHeroAddress();
  static std::string GetFormationAddress(std::string_view mapName);

 private:
  void Awake() override;

  // Takes the staging documents in any deployment.
  bool isDev = false;
  std::vector<DeploymentWebAddress> addresses;
};

}  // namespace vorrak
