#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "backend/storage/database.h"

namespace vorrak::backend {

// Runs transactions for any number of threads.
class Store {
 public:
  // Opens the database (see Database for the forms of `connection`) and brings its schema up to date.
  static std::unique_ptr<Store> Open(const std::string& connection);

  virtual ~Store() = default;

  // Runs `work(Database&)` as one transaction and returns its result once that is on disk. An exception
  // undoes the work and is passed on. The work may be run more than once, so it must change nothing else.
  template <class Work>
  auto Transact(Work work) {
    using Result = std::invoke_result_t<Work, Database&>;
    if constexpr (std::is_void_v<Result>) {
      Run(std::ref(work));
    } else {
      Result result;
      Run([&](Database& database) { result = work(database); });
      return result;
    }
  }

 private:
  virtual void Run(const std::function<void(Database&)>& work) = 0;
};

}  // namespace vorrak::backend
