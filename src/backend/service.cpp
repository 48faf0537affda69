/*
 * Turns one request into one response: it finds the route, runs its handler and maps what is
 * thrown to an error answer. The constructor opens the title and the store and fills the route
 * table, which is only read afterwards. Sweep is separate upkeep in a transaction of its own.
 */
#include "backend/service.h"

#include <sodium.h>

#include "backend/refusal.h"
#include "backend/routes.h"

namespace vorrak::backend {

// Members are initialised in the order of their declaration, so `options` is filled before `title`
// and `store` read it; `given` has been moved from by then.
Service::Service(ServiceOptions given)
    : options(std::move(given)),
      title(std::make_unique<Title>(options.titleFolder)),
      store(Store::Open(options.database)),
      routes(std::make_unique<Routes>()) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  for (auto add : {AddLoginRoutes, AddAccountRoutes, AddRecoveryRoutes, AddFriendRoutes, AddTitleRoutes,
                   AddPlayerRoutes, AddServerRoutes}) {
    add(*routes);
  }
}

Service::~Service() = default;

Response Service::Handle(const Request& request) const {
  // The cause goes to the log only, and the caller gets the fixed message.
  const auto fail = [&](const std::exception& cause, ErrorCode code, const char* message) {
    options.log(LogLevel::Error, fmt::format("{} failed: {}", request.Path(), cause.what()));
    return Response::Of(Error::Of(code, message));
  };
  // The std::exception handler has to stay last: Refusal and DatabaseError derive from it and
  // would lose their own answers.
  try {
    return Dispatch(request);
  } catch (const Refusal& refusal) {
    return Response::Of(refusal.error);
  } catch (const FieldError& error) {
    return Response::Of(Refusal::InvalidField(error.field, error.what()).error);
  } catch (const DataError&) {
    return Response::Of(Error::Of(ErrorCode::InvalidParameters, "The request is not JSON"));
  } catch (const DatabaseError& error) {
    return fail(error, ErrorCode::ServiceUnavailable, "The service is unavailable");
  } catch (const std::exception& error) {
    return fail(error, ErrorCode::InternalError, "Internal error");
  }
}

bool Service::IsSlow(const Request& request) const {
  const Routes::Route* route = routes->Find(request.method, request.Path());
  return route && route->pace == Pace::Slow;
}

void Service::Sweep() const {
  const int64_t now = ToStored(options.clock());
  // After a database failure the expired rows stay, and a later sweep can delete them.
  try {
    store->Transact([now](Database& database) {
      database.Execute("DELETE FROM sessions WHERE expires_at <= ?", now);
      database.Execute("DELETE FROM recoveries WHERE expires_at <= ?", now);
      database.Execute("DELETE FROM receipts WHERE expires_at <= ?", now);
    });
  } catch (const DatabaseError& error) {
    options.log(LogLevel::Error, fmt::format("Sweeping failed: {}", error.what()));
  }
}

Response Service::Dispatch(const Request& request) const {
  const Routes::Route* route = routes->Find(request.method, request.Path());
  // The handler gets a single reading of the clock, so its checks and expiry times agree.
  if (route) return route->handler({request, options, *title, *store, options.clock()});
  if (routes->Find("GET", request.Path()) || routes->Find("POST", request.Path())) {
    throw Refusal(ErrorCode::MethodNotAllowed, "Method not allowed");
  }
  throw Refusal(ErrorCode::NotFound, "Not found");
}

}  // namespace vorrak::backend
