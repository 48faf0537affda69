/*
 * Logs a test world in to a test backend, builds the services scene and registers its fetcher and
 * store, so that derived tests can send requests and wait for the answers.
 */
#include "services/data/backend_fixture.h"

#include "net/backend/backend_client.h"
#include "net/backend/json_codec.h"
#include "services/service.h"

namespace vorrak {

// Members are initialized in their declared order: the login needs service and world, and the
// components come from the built scene.
BackendFixture::BackendFixture(const std::filesystem::path& title, WorldOptions options)
    : service(title),
      world(std::move(options)),
      ada(service.LogIn(world, "Ada")),
      services(world.Build("name: Services\nCloudDataFetcher: {}\nCloudDataStore: {}\nTitleData: {}\n")),
      fetcher(*services.GetComponent<CloudDataFetcher>()),
      cache(*services.GetComponent<CloudDataStore>()) {
  Service::CloudDataFetcher() = Handle<ICloudDataFetcher>(&fetcher);
  Service::CloudData() = Handle<CloudDataStore>(&cache);
  world.StepFrames(1);
}

void BackendFixture::Settle() {
  // The limit of 120 makes a request that never finishes fail here instead of hanging the run.
  EXPECT_TRUE(world.StepUntil([] { return BackendClient::Current().PendingRequests() == 0; }, 120));
  world.StepSeconds(1);
}

void BackendFixture::ServeTitleData(const TextMap& data) {
  service.Substitute("get-title-data", backend::EncodeJson(backend::Data{data}));
}

}  // namespace vorrak
