#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "net/backend/client_operations.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/data/cloud_data_store.h"
#include "services/data/title_data.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"

namespace vorrak {

// A client logged in to the real backend as Ada, with the gateway, the cache and the title data registered
// the way the start-up scene registers them.
class BackendFixture : public testing::Test {
 protected:
  explicit BackendFixture(const std::filesystem::path& title = TestBackend::SmallTitle(),
                          WorldOptions options = {});

  // Runs frames until every request has been answered, and a second longer, so that a late second answer
  // would be seen too.
  void Settle();
  // Sets what the backend answers to every title-data request from now on.
  void ServeTitleData(const TextMap& data);

  TestBackend service;
  TestWorld world;
  backend::Login ada;
  GameObject& services;
  CloudDataFetcher& fetcher;
  CloudDataStore& cache;
};

// Counts the answers that one request gives, and keeps the last.
template <class T>
struct Answer {
  Callback<T> Success(Object& owner) {
    return {owner, [this](const T& value) {
              ++count;
              result = value;
            }};
  }
  ErrorCallback Error(Object& owner) {
    return {owner, [this](const std::string& text) {
              ++count;
              error = text;
            }};
  }

  int count = 0;
  std::optional<T> result;
  std::optional<std::string> error;
};

}  // namespace vorrak
