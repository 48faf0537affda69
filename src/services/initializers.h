// What the client's first scene runs before anything else. The template `services/start_up` holds all of it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"

namespace vorrak {

// Makes the platform's services under the persistent root "Services", once in a run, and fills Service.
// A service sets itself up from its own components when it wakes, and uses Service from its Start on.
class ServicesInitializer : public Component {
 public:
  static void Describe(Type<ServicesInitializer>& type);

 private:
  void Awake() override;
  const std::vector<Template>& PlatformServices() const;

  std::vector<Template> standaloneServices;
  std::vector<Template> iosServices;
  std::vector<Template> androidServices;
};

// Picks the title that the client logs in to.
class BackendInitializer : public Component {
 public:
  static void Describe(Type<BackendInitializer>& type);

 private:
  void Awake() override;

  bool useTestGameAccount = false;
  bool useAltGameAccount = false;
  std::string backendTitleId;
  std::string altBackendTitleId;
  std::string testBackendTitleId;
};

}  // namespace vorrak
