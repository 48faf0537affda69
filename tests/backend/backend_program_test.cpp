// vorrak-backend as a process, called over real sockets.
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <csignal>
#include <list>

#include "databases.h"
#include "engine/files.h"
#include "net/backend/backend_client.h"
#include "net/backend/backend_server_client.h"
#include "net/http/http.h"
#include "outcome.h"
#include "support/common/test_world.h"
#include "tools/process/child_process.h"

namespace vorrak::backend {
namespace {

using testing::HasSubstr;
using Environment = std::map<std::string, std::string>;

// One key serves the child's server and token settings and also the world's own access, so calls
// made through the server client carry the key that the backend expects.
const std::string kSecret(32, 's');

// Writes the certificate and its private key into one PEM file, so that a single path can be the
// backend's certificate, its key and the caller's trusted list.
void WriteSelfSignedCertificate(const std::filesystem::path& file) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  X509* certificate = X509_new();
  X509_set_version(certificate, X509_VERSION_3);
  // The name belongs to the certificate: the entry added through it edits the certificate in
  // place, and it must not be freed on its own.
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer and subject are the same name, which makes this certificate its own authority once a
  // caller trusts it.
  X509_set_issuer_name(certificate, name);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  // Signing comes after every field is set, because the signature covers them all. Ed25519 takes
  // no separate digest, hence the null.
  X509_sign(certificate, key, nullptr);
  BIO* out = BIO_new_file(file.c_str(), "w");
  PEM_write_bio_X509(out, certificate);
  PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  // Freeing the BIO flushes and closes the file, so it is complete before a backend is started on
  // it.
  BIO_free(out);
  X509_free(certificate);
  EVP_PKEY_free(key);
}

// Runs backends as child processes and calls them through the world's clients. Answers arrive only
// while the world steps its frames, so whatever waits for one has to go through Await.
class BackendProgram : public DatabaseTest {
 protected:
  // insert keeps keys that are already present, so a test's own values win over these defaults:
  // {"VORRAK_SERVER_KEY", "short"} stays "short". Port 0 lets the system choose a free port, so
  // several backends can run side by side.
  Environment Settings(Environment settings) const {
    settings.insert({{"VORRAK_SERVER_KEY", kSecret},
                     {"VORRAK_TOKEN_KEY", kSecret},
                     {"VORRAK_BACKEND_PORT", "0"},
                     {"VORRAK_DATABASE", database},
                     {"VORRAK_OUTBOX", folder / "outbox"},
                     {"VORRAK_TITLE_FOLDER", TestBackend::SmallTitle()}});
    return settings;
  }

  // The world's requests go to the one started last.
  ChildProcess& Start(const Environment& settings = {}) {
    ChildProcess& process = processes.emplace_back("vorrak-backend", Names{}, Settings(settings));
    // The port is known only once the child has announced it, and waiting for that line also means
    // that no request is sent before the backend listens.
    access.backendUrl = process.AwaitLine("listening on ");
    access.serverKey = kSecret;
    return process;
  }

  // Steps the world before each check, through the comma operator. On a timeout the assertion
  // leaves only this function and the caller runs on, so Ask and Fetch then throw at value().
  void Await(const std::function<bool()>& done) {
    ASSERT_TRUE(PollUntil([&] { return world.StepFrames(), done(); }));
  }

  // Makes an asynchronous call look synchronous. An error answer is thrown as a Refusal, which
  // lets EXPECT_REFUSED work here just as it does on a service called in-process.
  template <class Client, class Operation>
  typename Operation::Answer Ask(Client& caller, const Operation& operation) {
    const Outcome outcome(caller, operation);
    Await([&] { return outcome.count > 0; });
    if (outcome.error) throw Refusal(static_cast<ErrorCode>(outcome.error->code), outcome.error->Formatted());
    return outcome.answer.value();
  }

  // Returns whatever came back, failures included: without an HTTP answer the status is 0 and the
  // error holds the reason.
  HttpResponse Fetch(const HttpRequest& request) {
    std::optional<HttpResponse> response;
    Http::Send(request, {world, [&](const HttpResponse& given) { response = given; }});
    Await([&] { return response.has_value(); });
    return response.value();
  }

  // Returns the ticket.
  std::string LogInWith(int coins) {
    const Login login = Ask(client, LoginWithDevice{.deviceId = "phone", .createAccount = true});
    // Comes after the login, since only then does the client know the player id.
    Ask(server, AddCurrency{client.PlayerId(), "VP", coins});
    return login.ticket;
  }

  // The number becomes the request id, so the same number sent again is a repeat of one purchase
  // and a new number is a new purchase. It goes out as plain HTTP so that a test can choose that
  // id and see the status.
  HttpRequest SparkPurchase(const std::string& ticket, int number) const {
    return {Purchase::kPath,
            EncodeJson(Purchase{"spark", kCatalog, "VP", 10}),
            {{"Authorization", "Bearer " + ticket}, {"Request-Id", std::to_string(number)}}};
  }

  TestWorld world;
  ServiceAccess& access = ServiceAccess::Current();
  BackendClient& client = BackendClient::Current();
  BackendServerClient& server = BackendServerClient::Current();
  // A list, because Start hands out references that must survive the start of another process.
  // Being declared last, the children are destroyed before the world.
  std::list<ChildProcess> processes;
};
VORRAK_ON_BOTH_DATABASES(BackendProgram);

TEST_P(BackendProgram, TwoCopiesNeverSpendTheSameCoin) {
  Start();
  // A copy, since the second Start overwrites access.backendUrl.
  const std::string firstUrl = access.backendUrl;
  Start();
  const std::string ticket = LogInWith(250);

  // Each purchase goes to both copies at once under one request id.
  std::map<int, std::vector<int>> statuses;
  int answers = 0;
  for (int number = 0; number < 60; ++number) {
    for (const std::string& url : {firstUrl, access.backendUrl}) {
      HttpRequest request = SparkPurchase(ticket, number);
      // The full address picks the copy; a bare path would go to the one started last.
      request.url.insert(0, url);
      // number is captured by value because the loop has moved on by the time an answer arrives.
      // Answers are grouped by it, so the order in which they come does not matter.
      Http::Send(request, {world, [&, number](const HttpResponse& response) {
                             statuses[number].push_back(response.status);
                             ++answers;
                           }});
    }
  }
  Await([&] { return answers == 120; });

  std::map<std::vector<int>, int> tally;
  for (const auto& [number, pair] : statuses) ++tally[pair];
  // 250 coins at 10 each pay for 25 of the 60 purchases, and the other 35 are refused. Both copies
  // must agree on each id: a single {200, 400} pair would mean that they judged the same purchase
  // differently.
  EXPECT_EQ(tally, (std::map<std::vector<int>, int>{{{200, 200}, 25}, {{400, 400}, 35}}));
  const Inventory inventory = Ask(client, GetInventory{});
  EXPECT_EQ(inventory.currencies.at("VP"), 0);
  EXPECT_EQ(inventory.items.at(0).remainingUses, 25);
}

TEST_P(BackendProgram, OneDeviceGetsOneAccountHoweverManyLoginsRace) {
  Start();
  // A list never moves its elements, which matters because the handlers of each Outcome point back
  // into it.
  std::list<Outcome<LoginWithDevice>> logins;
  for (int i = 0; i < 20; ++i)
    logins.emplace_back(client, LoginWithDevice{.deviceId = "phone", .createAccount = true});
  Await([&] { return client.PendingRequests() == 0; });
  int created = 0;
  for (const auto& login : logins) {
    ASSERT_TRUE(login.answer) << login.error.value().Formatted();
    EXPECT_EQ(login.answer->playerId, client.PlayerId());
    // newlyCreated counts as 0 or 1, so the sum is the number of logins that claim to have made
    // the account.
    created += login.answer->newlyCreated;
  }
  EXPECT_EQ(created, 1);
}

TEST_P(BackendProgram, WhatWasAcknowledgedSurvivesBeingKilled) {
  constexpr int kPurchases = 200;
  ChildProcess& doomed = Start();
  // Pays for all 200 purchases and leaves 5 coins over, so the balance checked below is never
  // simply zero.
  const std::string ticket = LogInWith(10 * kPurchases + 5);
  int answers = 0;
  int acknowledged = 0;
  const auto buy = [&](int from, int to) {
    for (int number = from; number < to; ++number) {
      Http::Send(SparkPurchase(ticket, number), {world, [&](const HttpResponse& response) {
                                                   ++answers;
                                                   acknowledged += response.Succeeded();
                                                 }});
    }
  };
  buy(0, kPurchases - 10);
  // Waits for some answers but not for all, so that the kill falls while purchases are still under
  // way.
  Await([&] { return acknowledged >= 20; });
  // SIGKILL cannot be caught: the backend gets no chance to finish or flush anything.
  doomed.Signal(SIGKILL);
  doomed.AwaitExit();
  // These last ten go to a backend that is already gone, so some purchases are certain to fail and
  // the assertion below holds however fast the others were.
  buy(kPurchases - 10, kPurchases);
  Await([&] { return answers == kPurchases; });
  ASSERT_LT(acknowledged, kPurchases);

  Start();
  // There is no new login: the ticket of the killed process has to hold at its successor, which
  // has the same token key and database.
  Inventory inventory = Ask(client, GetInventory{});
  const int bought = inventory.items.at(0).remainingUses.value();
  // More may have been bought than was acknowledged, as an answer can be lost after its purchase
  // was stored. Fewer would mean that an acknowledged purchase vanished.
  EXPECT_GE(bought, acknowledged);
  // Coins and items must have changed together: with 30 bought, 10 * 170 + 5 = 1705 coins remain.
  EXPECT_EQ(inventory.currencies.at("VP"), 10 * (kPurchases - bought) + 5);

  acknowledged = 0;
  // Sends the same ids again. Those already carried out are answered without a second charge and
  // the rest are bought now, so the total comes to exactly 200.
  buy(0, kPurchases);
  // answers still holds the first 200, so this waits for 400.
  Await([&] { return answers == 2 * kPurchases; });
  EXPECT_EQ(acknowledged, kPurchases);
  EXPECT_EQ(Ask(client, GetInventory{}).items.at(0).remainingUses, kPurchases);
}

// Told to stop in a storm of purchases, it answers each one that it carried out: a caller is never left to
// believe that a purchase it paid for failed.
TEST_P(BackendProgram, AStopAnswersEveryPurchaseItMade) {
  constexpr int kPurchases = 400;
  ChildProcess& stopped = Start();
  const std::string ticket = LogInWith(10 * kPurchases);
  int answers = 0;
  int acknowledged = 0;
  for (int number = 0; number < kPurchases; ++number) {
    Http::Send(SparkPurchase(ticket, number), {world, [&](const HttpResponse& response) {
                                                 ++answers;
                                                 acknowledged += response.Succeeded();
                                               }});
  }
  Await([&] { return acknowledged >= 50; });
  // Stopped in the middle of the storm. A quick backend may have read every request by then, and then it
  // answers every one.
  ASSERT_LT(answers, kPurchases);
  stopped.Signal(SIGTERM);
  // The exit code is 0 only if the backend handled the signal and ended by itself; its output is
  // shown when it did not.
  EXPECT_EQ(stopped.AwaitExit(), 0) << stopped.Output();
  // Requests that the backend never took up come back as failures, so they count as answers too.
  Await([&] { return answers == kPurchases; });

  Start();
  const Inventory inventory = Ask(client, GetInventory{});
  // Equal, where the kill test allows more: an orderly stop may not leave a purchase made but
  // unanswered.
  EXPECT_EQ(inventory.items.at(0).remainingUses, acknowledged);
  EXPECT_EQ(inventory.currencies.at("VP"), 10 * (kPurchases - acknowledged));
}

// A suite of its own, so that these tests run on SQLite alone instead of once for each database.
class BackendSettings : public BackendProgram {};
INSTANTIATE_TEST_SUITE_P(, BackendSettings, testing::Values("Sqlite"), [](auto& info) { return info.param; });

TEST_P(BackendSettings, ABadOneGetsOneLineAndAFailure) {
  for (const auto& [name, value, complaint] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"VORRAK_SERVER_KEY", "short", "VORRAK_SERVER_KEY must be"},
           {"VORRAK_BACKEND_PORT", "70000", "VORRAK_BACKEND_PORT must be"},
           {"VORRAK_BACKEND_ADDRESS", "0.0.0.0", "needs TLS"},
           {"VORRAK_TLS_CERTIFICATE", "/absent.pem", "TLS certificate"},
           {"VORRAK_DATABASE", "postgresql://me:hunter2@/db?host=/absent", "Cannot establish connection"},
           {"VORRAK_DATABASE", "postgresql://me:hunter2@[/db", "Cannot establish connection"},
           {"VORRAK_TITLE_FOLDER", "/absent", "catalog.json: cannot be read"}}) {
    // Made directly and not through Start, which would wait for a listening line that never comes.
    ChildProcess process("vorrak-backend", {}, Settings({{name, value}}));
    EXPECT_EQ(process.AwaitExit(), 1);
    EXPECT_THAT(process.Output(), testing::AllOf(HasSubstr(complaint), testing::Not(HasSubstr("hunter2"))));
    EXPECT_EQ(std::ranges::count(process.Output(), '\n'), 1);
  }
}

TEST_P(BackendSettings, ByDefaultMailGoesToTheOutboxAndThereIsNoSocialLogin) {
  ChildProcess& process = Start();
  EXPECT_REFUSED(Ask(client, LoginWithSocial{"local:ann", true}), SocialLoginDisabled);
  Ask(client, Register{"ann@example.org", "ann", "first pass"});
  Ask(client, SendRecoveryEmail{"ann@example.org"});
  const std::string mail = ReadWholeFile(*std::filesystem::directory_iterator(folder / "outbox")).value();
  // The link ends at the line's carriage return. Only its path is taken, and Fetch sends that to
  // the running backend.
  const size_t link = mail.find("/recover");
  // In a form body + stands for a space, so the new password is "second pass", as the login below
  // spells it.
  EXPECT_TRUE(Fetch({mail.substr(link, mail.find('\r', link) - link), "password=second+pass"}).Succeeded());
  Ask(client, LoginWithEmail{"ann@example.org", "second pass"});

  process.Signal(SIGTERM);
  EXPECT_EQ(process.AwaitExit(), 0) << process.Output();
}

TEST_P(BackendSettings, WithACertificateOnlyCallersWhoTrustItGetThrough) {
  const std::string pem = folder / "backend.pem";
  WriteSelfSignedCertificate(pem);
  Start({{"VORRAK_TLS_CERTIFICATE", pem}, {"VORRAK_TLS_KEY", pem}});
  // The handshake fails before any HTTP is spoken, so the reason is in the error and not in a
  // status.
  EXPECT_THAT(Fetch({"/health"}).error, HasSubstr("certificate"));

  access.trustedCertificates = pem;
  EXPECT_EQ(Fetch({"/health"}).status, 200);
}

TEST_P(BackendSettings, OversizedMissingAndUnansweredRequestsAreErrors) {
  ChildProcess& process = Start();
  EXPECT_EQ(Fetch({"/health", std::nullopt, {{"Padding", std::string(9000, 'x')}}}).status, 413);
  EXPECT_FALSE(Fetch({Purchase::kPath, std::string(300'000, ' ')}).Succeeded());
  EXPECT_EQ(Fetch({"/documents/staging/absent.json"}).error, "HTTP status 404");
  // The HTTP caller itself must turn down a file: address instead of reading from the local disk.
  EXPECT_FALSE(Fetch({"file:///etc/passwd"}).Succeeded());

  // A suspended process keeps its listening socket, so the system can still accept the connection
  // but nobody answers. Only the 0.2 second timeout ends the request, and the status stays 0.
  process.Signal(SIGSTOP);
  EXPECT_EQ(Fetch({.url = "/health", .timeoutSeconds = 0.2}).status, 0);
  process.Signal(SIGCONT);
  EXPECT_THAT(Fetch({"/documents/staging/balance.json"}).body, HasSubstr("shared"));
}

TEST_P(BackendSettings, TheDatabaseAndTheFilesBesideItAreTheOwnersAlone) {
  const std::string file = database.substr(std::string_view("sqlite:").size());
  // Lists the paths that group or others have some right to: 0600 passes, 0644 does not. A missing
  // file is listed too, so the check cannot succeed merely because nothing was there.
  const auto othersMay = [&] {
    std::vector<std::string> open;
    for (const std::string& path : {file, file + "-wal", file + "-shm"}) {
      struct stat status{};
      if (stat(path.c_str(), &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        open.push_back(path);
    }
    return open;
  };
  ChildProcess& first = Start();
  // Writes something, so that the -wal and -shm files exist. They are checked while the backend
  // runs, as SQLite normally removes them when the last connection closes.
  LogInWith(10);
  EXPECT_THAT(othersMay(), testing::IsEmpty());
  first.Signal(SIGTERM);
  first.AwaitExit();

  // One that an older backend left open to all is closed to them.
  chmod(file.c_str(), 0644);
  Start();
  LogInWith(10);
  EXPECT_THAT(othersMay(), testing::IsEmpty());
}

TEST_P(BackendSettings, HealthFailsWhileTheDatabaseCannotBeWritten) {
  Start();
  // The write makes sure that there is a -wal file to lock.
  LogInWith(10);
  EXPECT_EQ(Fetch({"/health"}).status, 200);

  // Immutable, as a read-only disk would make them: unlike a file's mode, that holds for root too.
  const std::string file = database.substr(std::string_view("sqlite:").size());
  const std::string files = fmt::format("'{}' '{}-wal'", file, file);
  // Set first: the files may have been made immutable in part, and the folder must be deleted at the end.
  const std::shared_ptr<void> writable(
      nullptr, [&](void*) { (void)std::system(("chattr -i " + files + " 2>/dev/null").c_str()); });
  // The guard above works even when this fails or the test is skipped: a shared_ptr calls its
  // deleter for a null pointer too.
  if (std::system(("chattr +i " + files + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "this file system cannot make a file immutable";
  }
  EXPECT_EQ(Fetch({"/health"}).status, 503);
  EXPECT_REFUSED(Ask(server, AddCurrency{client.PlayerId(), "VP", 1}), ServiceUnavailable);
}

TEST_P(BackendSettings, AnUnknownAddressTakesAsLongToRefuseAsAWrongPassword) {
  Start();
  Ask(client, Register{"ann@example.org", "ann", "first pass"});
  // Both kinds of address must get the same error code, so neither the code nor the time tells a
  // caller which addresses are registered.
  const auto refusalTime = [&](const std::string& email) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_REFUSED(Ask(client, LoginWithEmail{email, "wrong pass"}), InvalidEmailOrPassword);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> known;
  std::vector<double> unknown;
  // The two kinds take turns, so that a slow moment of the machine falls on both.
  for (int attempt = 0; attempt < 3; ++attempt) {
    known.push_back(refusalTime("ann@example.org"));
    unknown.push_back(refusalTime("bob@example.org"));
  }
  std::ranges::sort(known);
  std::ranges::sort(unknown);
  // The medians; a refusal that skipped the hashing would take a small fraction of the other.
  EXPECT_GT(unknown[1], known[1] / 2) << "known " << known[1] << " s, unknown " << unknown[1] << " s";
}

}  // namespace
}  // namespace vorrak::backend
