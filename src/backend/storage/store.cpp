#include "backend/storage/store.h"

#include <atomic>
#include <exception>
#include <future>
#include <mutex>
#include <optional>

#include "backend/storage/schema.h"

namespace vorrak::backend {
namespace {

// False when the connection could not even do that.
bool TryRollBack(Database& database) {
  try {
    database.Execute("ROLLBACK");
    return true;
  } catch (const DatabaseError&) {
    return false;
  }
}

// SQLite has one writer, and most of a transaction's time is the wait for the disk. So the work of threads
// that arrive together runs as savepoints of one transaction, and the last of them commits for all.
class SqliteStore : public Store {
 public:
  explicit SqliteStore(std::unique_ptr<Database> database) : database(std::move(database)) {}

 private:
  static constexpr int kLargestGroup = 64;

  struct Group {
    std::promise<void> commit;
    std::shared_future<void> committed = commit.get_future().share();
    int size = 0;
  };

  void Run(const std::function<void(Database&)>& work) override {
    ++arriving;
    std::unique_lock lock(mutex);
    --arriving;
    if (!group) {
      database->Execute("BEGIN IMMEDIATE");
      group = Group{};
    }
    const std::shared_future<void> committed = group->committed;
    std::exception_ptr refusal;
    try {
      refusal = RunInSavepoint(work);
      if (arriving == 0 || ++group->size >= kLargestGroup) {
        database->Execute("COMMIT");
        std::exchange(group, std::nullopt)->commit.set_value();
      }
    } catch (const DatabaseError&) {
      TryRollBack(*database);
      std::exchange(group, std::nullopt)->commit.set_exception(std::current_exception());
    }
    lock.unlock();

    // Reads and refusals wait too: they may rest on what others in the group wrote.
    committed.get();
    if (refusal) std::rethrow_exception(refusal);
  }

  // Returns what the work threw, if anything.
  std::exception_ptr RunInSavepoint(const std::function<void(Database&)>& work) {
    std::exception_ptr thrown;
    database->Execute("SAVEPOINT work");
    try {
      work(*database);
    } catch (...) {
      thrown = std::current_exception();
      database->Execute("ROLLBACK TO work");
    }
    database->Execute("RELEASE work");
    return thrown;
  }

  std::unique_ptr<Database> database;
  std::mutex mutex;
  std::atomic<int> arriving = 0;
  std::optional<Group> group;
};

// Keeps a connection for each thread that is in a transaction at one time.
class PostgresStore : public Store {
 public:
  PostgresStore(std::string connection, std::unique_ptr<Database> first) : connection(std::move(connection)) {
    idle.push_back(std::move(first));
  }

 private:
  static constexpr int kAttempts = 5;

  void Run(const std::function<void(Database&)>& work) override {
    for (int attempt = 1;; ++attempt) {
      try {
        return RunOnce(work);
      } catch (const DatabaseError& error) {
        if (error.kind != DatabaseError::Kind::Conflict || attempt == kAttempts) throw;
      }
    }
  }

  void RunOnce(const std::function<void(Database&)>& work) {
    std::unique_ptr<Database> database = Begin();
    try {
      work(*database);
      database->Execute("COMMIT");
    } catch (...) {
      if (TryRollBack(*database)) Keep(std::move(database));
      throw;
    }
    Keep(std::move(database));
  }

  std::unique_ptr<Database> Begin() {
    while (std::unique_ptr<Database> database = TakeIdle()) {
      try {
        database->Execute("BEGIN");
        return database;
      } catch (const DatabaseError&) {
        // The server dropped this connection while it was idle.
      }
    }
    auto database = std::make_unique<Database>(connection);
    database->Execute("BEGIN");
    return database;
  }

  std::unique_ptr<Database> TakeIdle() {
    const std::scoped_lock lock(mutex);
    if (idle.empty()) return nullptr;
    std::unique_ptr<Database> database = std::move(idle.back());
    idle.pop_back();
    return database;
  }

  void Keep(std::unique_ptr<Database> database) {
    const std::scoped_lock lock(mutex);
    idle.push_back(std::move(database));
  }

  const std::string connection;
  std::mutex mutex;
  std::vector<std::unique_ptr<Database>> idle;
};

}  // namespace

std::unique_ptr<Store> Store::Open(const std::string& connection) {
  auto database = std::make_unique<Database>(connection);
  std::unique_ptr<Store> store;
  if (database->IsPostgres()) {
    store = std::make_unique<PostgresStore>(connection, std::move(database));
  } else {
    store = std::make_unique<SqliteStore>(std::move(database));
  }
  store->Transact(MigrateSchema);
  return store;
}

}  // namespace vorrak::backend
