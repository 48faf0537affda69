// The backend requests that the reward rules are made of, for routines to wait on.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/task.h"
#include "net/backend/error.h"
#include "net/backend/server_operations.h"

namespace vorrak {

// Some of a player's stored values. An empty one counts as absent.
struct StoredValues {
  // As they were read, to make a change that rests on them conditional on them: of two lobbies, or two
  // requests, that decided on the same values, only the first gets the reward.
  const backend::TextMap& AsRead() const { return texts; }

  // These two give nothing for a text that is not what it should be.
  std::optional<int> Count(const std::string& key) const;
  // The earliest date when absent.
  std::optional<DateTime> Date(const std::string& key) const;

  std::map<std::string, std::string> texts;
};

// These two leave their result empty when the request fails. Each key asked for is in the values read.
Task ReadStoredValues(std::string playerId, std::vector<std::string> keys,
                      std::optional<StoredValues>& values);
Task ReadInventory(std::string playerId, std::optional<backend::Inventory>& inventory);

struct ChangeOutcome {
  bool Succeeded() const { return !error; }

  std::vector<std::string> grantedIds;
  std::optional<backend::Error> error;
};

// All of it happens or none, so a reward and the timer that it spends never part. A failure is logged.
Task ChangePlayer(backend::ChangePlayer change, ChangeOutcome& outcome);

// The accounts for which one rule is under way. A rule reads, decides and then writes, so a second request
// in between would pass the same check.
class AccountGate {
 public:
  // Keeps others of that account out for as long as it lasts. False when one is in already.
  class Pass {
   public:
    Pass(AccountGate& gate, const std::string& accountId);
    Pass(const Pass&) = delete;
    ~Pass();

    explicit operator bool() const { return entry.has_value(); }

   private:
    // Shared, because a component's routines are torn down after its members.
    std::shared_ptr<std::set<std::string>> accounts;
    std::optional<std::set<std::string>::iterator> entry;
  };

 private:
  std::shared_ptr<std::set<std::string>> accounts = std::make_shared<std::set<std::string>>();
};

}  // namespace vorrak
