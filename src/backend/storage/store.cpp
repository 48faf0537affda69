#include "backend/storage/store.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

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
// that arrive together runs as savepoints of one transaction, and one commit serves them all. Whichever
// thread finds the database free runs everything queued, its own work among it, so that the database is
// not handed from thread to thread once for each piece of work.
class SqliteStore : public Store {
 public:
  explicit SqliteStore(std::unique_ptr<Database> database) : database(std::move(database)) {}

 private:
  static constexpr size_t kLargestGroup = 64;
  // Groups that one thread serves before it answers its own caller and leaves the rest to another.
  static constexpr int kLongestTurn = 8;

  struct Job {
    const std::function<void(Database&)>& work;
    std::exception_ptr refusal;  // what the work threw, if anything
    std::exception_ptr failure;  // why the group was not committed, if it was not
    bool isFinished = false;
  };

  void Run(const std::function<void(Database&)>& work) override {
    Job job{.work = work};
    std::unique_lock lock(mutex);
    queue.push_back(&job);
    while (!job.isFinished) {
      if (isServing) {
        served.wait(lock);
        continue;
      }
      // Serving on while more wait keeps the database busy without waking another thread to take over.
      isServing = true;
      for (int turn = 0; turn < kLongestTurn && !queue.empty(); ++turn) {
        const auto taken = static_cast<std::ptrdiff_t>(std::min(queue.size(), kLargestGroup));
        const std::vector<Job*> group(queue.begin(), queue.begin() + taken);
        queue.erase(queue.begin(), queue.begin() + taken);
        lock.unlock();
        Serve(group);
        lock.lock();
        for (Job* finished : group) finished->isFinished = true;
        served.notify_all();
      }
      isServing = false;
      served.notify_all();
    }
    lock.unlock();

    if (job.failure) std::rethrow_exception(job.failure);
    // Refusals wait for the commit too: they may rest on what others in the group wrote.
    if (job.refusal) std::rethrow_exception(job.refusal);
  }

  // Runs on one thread at a time.
  void Serve(const std::vector<Job*>& group) {
    try {
      database->Execute("BEGIN IMMEDIATE");
      for (Job* job : group) job->refusal = RunInSavepoint(job->work);
      database->Execute("COMMIT");
    } catch (const DatabaseError&) {
      TryRollBack(*database);
      for (Job* job : group) job->failure = std::current_exception();
    }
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
  std::condition_variable served;
  std::vector<Job*> queue;
  bool isServing = false;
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
