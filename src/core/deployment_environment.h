#pragma once

#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"

namespace vorrak {

enum class Environments { Staging, Release1, Release2 };
VORRAK_ENUM(Environments, Staging, Release1, Release2)

// The deployment that this program belongs to, which picks its addresses. The latest one to wake counts.
class DeploymentEnvironment : public Component {
 public:
  static void Describe(Type<DeploymentEnvironment>& type);

  static Handle<DeploymentEnvironment> Instance();
  // Staging when no scene has set one.
  static Environments CurrentEnviroment();
  static bool IsDev() { return CurrentEnviroment() == Environments::Staging; }

  void SetEnviroment(Environments environment) { current = environment; }
  // In lower case.
  std::string GetEnvName() const;

 private:
  void Awake() override;

  Environments current = Environments::Staging;
};

}  // namespace vorrak
