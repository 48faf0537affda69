#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/mailer.h"
#include "backend/message.h"
#include "backend/options.h"
#include "net/backend/client_operations.h"
#include "net/backend/json_codec.h"
#include "net/backend/server_operations.h"

namespace vorrak {

class World;

// The real backend service without sockets, for any number of worlds: `backend.Attach(world)`. It answers
// in the frame after it is asked, by the calendar of the world that asks. Draws and ids are seeded.
class TestBackend {
 public:
  static constexpr auto kServerKey = "test server key";
  static constexpr auto kTokenKey = "test token key";

  enum class Fault {
    Unreachable,  // the request fails at once
    Silent,       // it times out
    LostAnswer,   // it is carried out, and then the connection breaks
    ServerError,  // it is answered with the status 500, which is not tried again
    BadGateway,   // a proxy in front answers with the status 502 and a page of its own
  };

  // The game's own catalogue and documents, and a handful of items for tests that need no more.
  static std::filesystem::path GameTitle();
  static std::filesystem::path SmallTitle();
  // What a test's service is made with: cheap passwords and the local social provider.
  static backend::ServiceOptions Options(const std::filesystem::path& title, const std::string& database);

  explicit TestBackend(const std::filesystem::path& title = GameTitle(),
                       const std::string& database = "sqlite::memory:");

  // Routes the world's web requests here. AttachServer also gives it the server key and the token key.
  void Attach(World& world);
  void AttachServer(World& world);

  // For the next `times` requests whose address contains `part`; "" is in every address.
  void Fail(const std::string& part, Fault fault, int times = 1'000'000);
  // Answers addresses that contain `part` with this text instead, whatever host they name.
  void Substitute(const std::string& part, std::string body);
  // Ends all faults and substitutes.
  void Heal();

  // Of the requests that worlds have sent, repeats included.
  int CountRequests(const std::string& part) const;
  const std::vector<backend::Mail>& Mails() const;

  // Carries an operation out at once, for setting a test up and for looking at what it did. Throws
  // backend::Refusal.
  template <class Operation>
  typename Operation::Answer Ask(const Operation& operation, const std::string& credential = kServerKey) {
    return backend::DecodeJson<typename Operation::Answer>(
        Post(Operation::kPath, backend::EncodeJson(operation), credential));
  }
  // Logs in with the device id `name`, and takes that as display name. The ticket is a credential for Ask.
  backend::Login CreatePlayer(const std::string& name);
  // The same for the world's BackendClient, at once. It attaches the world.
  backend::Login LogIn(World& world, const std::string& name);

  int Balance(const std::string& playerId, const std::string& currency);
  // Over all instances of the item.
  int Uses(const std::string& playerId, const std::string& itemId);

  backend::Response Handle(const backend::Request& request);
  // The time of Ask and Handle. It follows the attached worlds.
  backend::UtcSeconds& Now();

 private:
  struct State;
  class Transport;

  std::string Post(const std::string& path, const std::string& body, const std::string& credential);

  // Shared with the worlds, which may last longer.
  std::shared_ptr<State> state;
};

}  // namespace vorrak
