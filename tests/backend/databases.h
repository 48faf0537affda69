#pragma once

#include <gmock/gmock.h>

#include "backend/refusal.h"
#include "engine/temp_folder.h"
#include "support/backend/test_backend.h"

// Runs a suite of DatabaseTest on both databases.
#define VORRAK_ON_BOTH_DATABASES(Suite)                                    \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values("Sqlite", "Postgres"), \
                           [](auto& info) { return info.param; })

// Expects the statement to throw the Refusal with that ErrorCode.
#define EXPECT_REFUSED(statement, code)                                    \
  EXPECT_THAT([&] { statement; }, testing::Throws<Refusal>(testing::Field( \
                                      &Refusal::error, testing::Field(&Error::codeName, #code))))

namespace vorrak::backend {

inline constexpr auto kTitleId = "vorrak";
inline constexpr auto kCatalog = "Gloam Store";

// Has an empty database of its own. PostgreSQL is skipped outside scripts/with-postgres.
class DatabaseTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;

  TempFolder folder;
  std::string database;
};

// The small title on that database, with one player logged in.
class ServiceTest : public DatabaseTest {
 protected:
  void SetUp() override;

  std::optional<TestBackend> service;
  Login ann;
};

}  // namespace vorrak::backend
