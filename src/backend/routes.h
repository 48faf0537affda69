#pragma once

#include <functional>
#include <map>

#include "backend/call.h"
#include "net/backend/json_codec.h"

namespace vorrak::backend {

// A write is carried out once under its request id; a repeat gets the first answer again.
enum class Effect { Read, Write };

// Slow requests hash passwords or wait for other machines, so they have threads of their own.
enum class Pace { Quick, Slow };

// What is served under which path, and to whom.
class Routes {
 public:
  using Handler = std::function<Response(const Context&)>;
  template <class Operation, class Within>
  using Serve = typename Operation::Answer (*)(const Within&, const Operation&);

  struct Route {
    Handler handler;
    Pace pace = Pace::Quick;
  };

  // A path that ends in "/" takes everything below it.
  void Add(const std::string& method, const std::string& path, Handler handler, Pace pace = Pace::Quick);

  // For anyone. `serve` makes its own checks and transactions.
  template <class Operation>
  void ForAnyone(Serve<Operation, Context> serve, Pace pace = Pace::Quick) {
    const auto handler = [serve](const Context& context) {
      return Response{.body = EncodeJson(serve(context, DecodeJson<Operation>(context.request.body)))};
    };
    Add("POST", Operation::kPath, handler, pace);
  }

  // `serve` is one transaction, for a logged-in player.
  template <class Operation>
  void ForPlayers(Serve<Operation, Call> serve, Effect effect) {
    AddGuarded(Caller::Player, serve, effect);
  }

  // `serve` is one transaction, for a holder of the server key.
  template <class Operation>
  void ForServers(Serve<Operation, Call> serve, Effect effect) {
    AddGuarded(Caller::Server, serve, effect);
  }

  const Route* Find(const std::string& method, std::string_view path) const;

 private:
  enum class Caller { Player, Server };
  using Work = std::function<std::string(const Call&)>;

  template <class Operation>
  void AddGuarded(Caller caller, Serve<Operation, Call> serve, Effect effect) {
    Add("POST", Operation::kPath, [=](const Context& context) {
      const auto operation = DecodeJson<Operation>(context.request.body);
      return RunGuarded(context, caller, effect,
                        [&](const Call& call) { return EncodeJson(serve(call, operation)); });
    });
  }

  static Response RunGuarded(const Context& context, Caller caller, Effect effect, const Work& work);

  std::map<std::string, Route> routes;  // by "METHOD path"
};

void AddLoginRoutes(Routes& routes);
void AddAccountRoutes(Routes& routes);
void AddRecoveryRoutes(Routes& routes);
void AddFriendRoutes(Routes& routes);
void AddTitleRoutes(Routes& routes);
void AddPlayerRoutes(Routes& routes);
void AddServerRoutes(Routes& routes);

}  // namespace vorrak::backend
