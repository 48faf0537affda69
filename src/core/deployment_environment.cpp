/*
 * Awake puts the component in the slot that Instance reads, and CurrentEnviroment goes through
 * that slot on every call, so a later SetEnviroment on the same component takes effect at once.
 */
#include "core/deployment_environment.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(DeploymentEnvironment);

void DeploymentEnvironment::Describe(Type<DeploymentEnvironment>& type) {
  type.Field("current", &DeploymentEnvironment::current);
}

Handle<DeploymentEnvironment> DeploymentEnvironment::Instance() {
  return InstanceOf<DeploymentEnvironment>();
}

Environments DeploymentEnvironment::CurrentEnviroment() {
  return Instance() ? Instance()->current : Environments::Staging;
}

std::string DeploymentEnvironment::GetEnvName() const {
  return ToLower(EnumName(current));
}

void DeploymentEnvironment::Awake() {
  InstanceOf<DeploymentEnvironment>() = this;
}

}  // namespace vorrak
