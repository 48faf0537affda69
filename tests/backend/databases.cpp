/*
 * Gives each test an empty database, a new SQLite file or a new PostgreSQL schema, and gives
 * service tests a backend on it with Ann logged in.
 */
#include "databases.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>

#include "net/service_access.h"

namespace vorrak::backend {

void DatabaseTest::SetUp() {
  if (GetParam() == "Sqlite") {
    database = "sqlite:" + (folder / "backend.db").string();
    return;
  }
  const std::string server = EnvironmentSetting("VORRAK_TEST_POSTGRES");
  if (server.empty()) GTEST_SKIP() << "VORRAK_TEST_POSTGRES is not set";
  const std::string schema = fmt::format("test_{:x}", SecureRandom());
  soci::session(soci::postgresql, server) << "CREATE SCHEMA " << schema;
  // The encoded option sets search_path, so unqualified table names land in the new schema.
  database = fmt::format("{}{}options=-csearch_path%3D{}", server,
                         server.find('?') == server.npos ? '?' : '&', schema);
}

void ServiceTest::SetUp() {
  DatabaseTest::SetUp();
  // A skip in the base returns only from the base's SetUp, so it has to be checked again here.
  if (IsSkipped()) return;
  service.emplace(TestBackend::SmallTitle(), database);
  ann = service->CreatePlayer("Ann");
}

}  // namespace vorrak::backend
