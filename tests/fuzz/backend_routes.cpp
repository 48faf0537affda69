// The backend's routes, as its HTTP server hands them a request. Every failure must become an answer, so
// a line logged as an error is a fault.
//
// The first byte picks the method and the credential; then come the target, the request id and the body.
#include <cstdlib>

#include "backend/accounts/social_provider.h"
#include "backend/service.h"
#include "engine/assets.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_seeds.h"
#include "net/backend/client_operations.h"
#include "net/backend/json_codec.h"
#include "net/backend/server_operations.h"

namespace vorrak {
namespace {

// The first byte picks one of these by its remainder, so a new order changes what existing inputs
// mean.
enum class Credential : std::uint8_t { None, Player, Server, Stranger, Count };

constexpr std::uint8_t kPostBit = 0x80;
constexpr auto kServerKey = "fuzz server key";
constexpr int kOk = 200;

// Recovery mails go nowhere.
struct DroppedMail : backend::Mailer {
  void Send(const backend::Mail&) override {}
};

// A running service with one player logged in. The login goes through Handle like any other
// request, so the ticket is one that the service itself gave out.
struct Backend {
  Backend() : service(Options()) {
    const backend::Response login =
        service.Handle({.method = "POST",
                        .target = backend::LoginWithDevice::kPath,
                        .requestId = "fuzz-login",
                        .body = backend::EncodeJson(backend::LoginWithDevice{
                            .deviceId = "fuzz-device", .createAccount = true, .titleId = "vorrak"})});
    // Without a ticket the Player credential would be worthless, and the fuzzer would go on
    // without saying so.
    if (login.status != kOk) {
      fmt::print(stderr, "The fuzz player cannot log in: {}\n", login.body);
      std::abort();
    }
    ticket = backend::DecodeJson<backend::Login>(login.body).ticket;
  }

  static backend::ServiceOptions Options() {
    // The database lives in memory, so each process starts with a new one. The low password cost
    // keeps hashing from slowing down the inputs that reach it.
    backend::ServiceOptions options{
        .database = "sqlite::memory:",
        .titleFolder = DefaultAssetFolder() / "../tests/support/backend/small_title",
        .serverKey = kServerKey,
        .tokenKey = "fuzz token key",
        .publicUrl = "http://127.0.0.1:7400",
        .mailer = std::make_shared<DroppedMail>(),
        .socialProvider = std::make_shared<backend::LocalSocialProvider>(),
        .passwordCost = {.passes = 1, .memoryBytes = 8192}};
    // The clock stands still, so the time the service sees does not depend on when or how long the
    // fuzzer runs.
    options.clock = [] { return backend::UtcSeconds(std::chrono::seconds(1'900'000'000)); };
    options.log = [](LogLevel level, std::string_view line) {
      if (level != LogLevel::Error) return;
      fmt::print(stderr, "The backend logged: {}\n", line);
      // libFuzzer takes an abort as a crash and reports the input that led to it.
      std::abort();
    };
    return options;
  }

  // Player and Server must match what the service knows: the ticket from the constructor and the
  // key given in Options. Stranger has the right form with a made-up ticket, and None gives an
  // empty string.
  std::string Authorization(Credential credential) const {
    switch (credential) {
      case Credential::Player:
        return "Bearer " + ticket;
      case Credential::Server:
        return std::string("Bearer ") + kServerKey;
      case Credential::Stranger:
        return "Bearer not-a-ticket";
      case Credential::None:
      case Credential::Count:
        break;
    }
    return {};
  }

  backend::Service service;
  std::string ticket;
};

std::string Text(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Writes a seed in the order LLVMFuzzerTestOneInput reads it: one byte, two pieces, then the body,
// which needs no length because it runs to the end. Both must change together. A POST as Player
// starts with 0x80 | 1 = 0x81.
Bytes Input(Credential credential, bool isPost, std::string_view target, std::string_view body) {
  Bytes input{static_cast<std::uint8_t>(static_cast<std::uint8_t>(credential) | (isPost ? kPostBit : 0))};
  AppendPiece(input, Bytes(target.begin(), target.end()));
  // A write is done once under its request id, so each seed has its own.
  const std::string requestId = fmt::format("{} {}", isPost ? "POST" : "GET", target);
  // The method is part of the id because one of the targets is seeded both as GET and as POST.
  AppendPiece(input, Bytes(requestId.begin(), requestId.end()));
  input.insert(input.end(), body.begin(), body.end());
  return input;
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  using namespace backend;
  // The JSON bodies are encoded from the operations' own types, so the seeds follow when a field
  // changes its form.
  return {
      Input(Credential::None, true, LoginWithDevice::kPath,
            EncodeJson(LoginWithDevice{.deviceId = "other", .createAccount = true, .titleId = "vorrak"})),
      Input(Credential::Player, true, SetDisplayName::kPath, EncodeJson(SetDisplayName{"Fuzz"})),
      Input(Credential::Player, true, GetTitleData::kPath, EncodeJson(GetTitleData{})),
      Input(Credential::Player, true, AddFriend::kPath, EncodeJson(AddFriend{.displayName = "Nobody"})),
      Input(Credential::Player, true, Purchase::kPath,
            EncodeJson(Purchase{.itemId = "hero", .catalog = "Gloam Store", .currency = "GP", .price = 4})),
      Input(Credential::Server, true, AddCurrency::kPath,
            EncodeJson(AddCurrency{.playerId = "x", .currency = "GP", .amount = 3})),
      Input(Credential::Server, true, ChangePlayer::kPath,
            EncodeJson(ChangePlayer{.playerId = "x",
                                    .itemChanges = {{.instanceId = "1", .usesChange = -1, .expectedUses = 2}},
                                    .grants = {"crate"},
                                    .expectedData = {{"LastReward", ""}},
                                    .notOwned = {"crate"}})),
      Input(Credential::Server, true, GetLeaderboardPage::kPath,
            EncodeJson(GetLeaderboardPage{.statistic = "rating", .count = 10})),
      Input(Credential::Stranger, true, GetInventory::kPath, EncodeJson(GetInventory{})),
      Input(Credential::None, false, "/documents/staging/balance.json", ""),
      Input(Credential::None, false, "/recover?token=abc", ""),
      Input(Credential::None, true, "/recover?token=abc", "password=secret"),
      Input(Credential::None, false, "/health", ""),
  };
}

}  // namespace vorrak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorrak;
  // One backend serves all inputs of the process, so the setup and the login are paid for once.
  // What an input writes stays for the next, and a failure can therefore depend on earlier inputs.
  static Backend* const backend = new Backend();
  FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  // The method bit is masked out before the remainder: 0x86 is a POST with 6 % 4 = 2, Server.
  const auto credential =
      static_cast<Credential>((choice & ~kPostBit) % static_cast<std::uint8_t>(Credential::Count));
  // Members in braces are evaluated from left to right, so the target takes the first piece and
  // the request id the second. The body takes the rest and has to come after both.
  backend::Request request{.method = choice & kPostBit ? "POST" : "GET",
                           .target = Text(input.Piece()),
                           .authorization = backend->Authorization(credential),
                           .requestId = Text(input.Piece())};
  request.body = Text(input.Rest());
  // Nothing is caught here: an exception that leaves Handle ends the process, which the fuzzer
  // reports. The status is not judged.
  const backend::Response response = backend->service.Handle(request);
  if (std::getenv("VORRAK_FUZZ_LOG"))
    fmt::print(stderr, "{} {}: {} {}\n", request.method, request.target, response.status, response.body);
  return 0;
}
