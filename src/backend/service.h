#pragma once

#include <memory>

#include "backend/message.h"
#include "backend/options.h"

namespace vorrak::backend {

class Routes;
class Store;
class Title;

// The backend without its sockets. Any number of threads may use it at once.
class Service {
 public:
  // Throws std::runtime_error when the title's files or the database cannot be used.
  explicit Service(ServiceOptions options);
  ~Service();

  // Blocks until what it did is on disk. Every failure becomes an answer.
  Response Handle(const Request& request) const;

  // Whether Handle is going to hash a password or wait for another machine.
  bool IsSlow(const Request& request) const;

  // Deletes the sessions, recovery links and receipts that have expired.
  void Sweep() const;

 private:
  Response Dispatch(const Request& request) const;

  ServiceOptions options;
  std::unique_ptr<const Title> title;
  std::unique_ptr<Store> store;
  std::unique_ptr<Routes> routes;
};

}  // namespace vorrak::backend
