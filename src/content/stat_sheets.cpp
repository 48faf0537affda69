/*
 * Finds the content documents' addresses for the current deployment. Awake stores the component as
 * the shared instance, Current picks its matching entry, and the getters log the address they
 * return. Before an instance wakes they return empty strings.
 */
#include "content/stat_sheets.h"

#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

std::string Logged(std::string_view document, std::string address) {
  Log::Message("{} Address: {}", document, address);
  return address;
}

}  // namespace

VORRAK_TYPE(StatSheets);

void DeploymentWebAddress::Describe(Type<DeploymentWebAddress>& type) {
  type.Field("environment", &DeploymentWebAddress::environment)
      .Field("balanceAddress", &DeploymentWebAddress::balanceAddress)
      .Field("heroAddress", &DeploymentWebAddress::heroAddress)
      .Field("formationAddress", &DeploymentWebAddress::formationAddress);
}

void StatSheets::Describe(Type<StatSheets>& type) {
  type.Field("isDev", &StatSheets::isDev).Field("addresses", &StatSheets::addresses);
}

const DeploymentWebAddress* StatSheets::Current() {
  const Handle<StatSheets> sheets = InstanceOf<StatSheets>();
  if (!sheets) return nullptr;
  // isDev overrides the program's own environment, so the staging entry is looked up even in
  // another deployment.
  const Environments wanted =
      sheets->isDev ? Environments::Staging : DeploymentEnvironment::CurrentEnviroment();
  const auto entry = std::ranges::find(sheets->addresses, wanted, &DeploymentWebAddress::environment);
  // Points into the instance's own list, so it must not be kept beyond the component or a change
  // to that list.
  return entry == sheets->addresses.end() ? nullptr : &*entry;
}

std::string StatSheets::GetBalanceAddress() {
  return Current() ? Logged("Balance", Current()->balanceAddress) : "";
}

std::string StatSheets::GetHeroAddress() {
  return Current() ? Logged("Hero", Current()->heroAddress) : "";
}

std::string StatSheets::GetFormationAddress(std::string_view mapName) {
  return Current() ? Logged("Formation", Replace(Current()->formationAddress, "*", mapName)) : "";
}

void StatSheets::Awake() {
  InstanceOf<StatSheets>() = this;
}

}  // namespace vorrak
