#pragma once

#include <algorithm>

#include "backend/message.h"
#include "backend/options.h"
#include "backend/storage/store.h"
#include "backend/title/title.h"

namespace vorrak::backend {

// One request, and all that serving it takes.
struct Context {
  // Runs `work(Call&)` as Store::Transact does.
  template <class Work>
  auto Transact(Work work) const;

  const Request& request;
  const ServiceOptions& options;
  const Title& title;
  Store& store;
  UtcSeconds now;
};

// A request inside its transaction.
struct Call {
  const Request& request;
  const ServiceOptions& options;
  const Title& title;
  Database& database;
  UtcSeconds now;
  std::string playerId;  // who is logged in, for an operation that needs a login
};

template <class Work>
auto Context::Transact(Work work) const {
  return store.Transact([&](Database& database) {
    Call call{request, options, title, database, now};
    return work(call);
  });
}

inline int64_t ToStored(UtcSeconds time) {
  return time.time_since_epoch().count();
}
inline UtcSeconds FromStored(int64_t seconds) {
  return UtcSeconds(std::chrono::seconds(seconds));
}

// The entries with one of `names`; all of them when there are no names.
template <class Map>
Map OnlyNamed(Map entries, const Names& names) {
  if (!names.empty())
    std::erase_if(entries, [&](auto& entry) { return std::ranges::count(names, entry.first) == 0; });
  return entries;
}

}  // namespace vorrak::backend
