#include <thread>

#include "backend/storage/store.h"
#include "databases.h"

namespace vorrak::backend {
namespace {

using Transactions = DatabaseTest;
VORRAK_ON_BOTH_DATABASES(Transactions);

// Threads that arrive together share transactions; each must still get exactly its own outcome, and
// only once the work is committed.
TEST_P(Transactions, EachOfManyAtOnceGetsItsOwnOutcomeAfterItsCommit) {
  constexpr int kThreads = 12;
  constexpr int kEach = 40;
  const std::unique_ptr<Store> store = Store::Open(database);
  store->Transact([](Database& data) { data.Execute("CREATE TABLE marks (mark BIGINT NOT NULL)"); });

  std::atomic<int> unseen = 0;
  std::atomic<int> wrongOutcomes = 0;
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([&, thread] {
        Database watcher(database);
        for (int i = 0; i < kEach; ++i) {
          const int mark = thread * kEach + i;
          const bool refused = mark % 3 == 0;
          try {
            const int64_t written = store->Transact([&](Database& data) {
              data.Execute("INSERT INTO marks VALUES (?)", mark);
              if (refused) throw Refusal(ErrorCode::InsufficientFunds, "Insufficient funds");
              return data.Execute("UPDATE marks SET mark = mark WHERE mark = ?", mark);
            });
            wrongOutcomes += refused || written != 1;
          } catch (const Refusal&) {
            wrongOutcomes += !refused;
          }
          // Another connection sees the work as soon as it is answered, and never the refused.
          const auto seen = watcher.QueryValue<int64_t>("SELECT COUNT(*) FROM marks WHERE mark = ?", mark);
          unseen += seen != (refused ? 0 : 1);
        }
      });
    }
  }
  EXPECT_EQ(wrongOutcomes, 0);
  EXPECT_EQ(unseen, 0);
  const auto total = store->Transact(
      [](Database& data) { return data.QueryValue<int64_t>("SELECT COUNT(*) FROM marks").value_or(0); });
  EXPECT_EQ(total, kThreads * kEach - (kThreads * kEach + 2) / 3);
}

}  // namespace
}  // namespace vorrak::backend
