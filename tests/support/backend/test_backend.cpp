#include "support/backend/test_backend.h"

#include <gtest/gtest.h>

#include <random>

#include "backend/refusal.h"
#include "backend/service.h"
#include "engine/assets.h"
#include "engine/text.h"
#include "engine/world.h"
#include "net/backend/backend_client.h"
#include "net/http/http.h"
#include "net/service_access.h"

namespace vorrak {
namespace {

constexpr auto kUrl = "http://backend.test";

struct KeptMail : backend::Mailer {
  void Send(const backend::Mail& mail) override { mails.push_back(mail); }

  std::vector<backend::Mail> mails;
};

backend::UtcSeconds WorldDate() {
  return std::chrono::floor<std::chrono::seconds>(Time::UtcNow());
}

}  // namespace

struct TestBackend::State {
  struct FaultRule {
    std::string part;
    Fault fault;
    int times;
  };

  std::optional<Fault> TakeFault(const std::string& url) {
    for (FaultRule& rule : faults) {
      if (Contains(url, rule.part) && rule.times-- > 0) return rule.fault;
    }
    return std::nullopt;
  }

  HttpResponse Serve(HttpRequest request) {
    for (const auto& [part, body] : substitutes) {
      if (Contains(request.url, part)) return {200, body};
    }
    if (!request.url.starts_with(kUrl)) return {.error = "Couldn't resolve host name"};
    const backend::Response response = service->Handle({.method = request.body ? "POST" : "GET",
                                                        .target = request.url.substr(std::strlen(kUrl)),
                                                        .authorization = request.headers["Authorization"],
                                                        .requestId = request.headers["Request-Id"],
                                                        .body = request.body.value_or("")});
    return {response.status, response.body};
  }

  std::optional<backend::Service> service;
  std::shared_ptr<KeptMail> mailer = std::make_shared<KeptMail>();
  backend::UtcSeconds now = std::chrono::sys_days(std::chrono::year(2026) / 1 / 1);
  std::mt19937_64 random;
  std::vector<FaultRule> faults;
  std::map<std::string, std::string> substitutes;
  std::vector<std::string> requestedUrls;
};

class TestBackend::Transport : public HttpTransport {
 public:
  explicit Transport(std::shared_ptr<State> state) : state(std::move(state)) {}

  // The request is carried out as it is sent, as one on a real socket is even if its sender then exits.
  void Start(const HttpRequest& request, Finish finish) override {
    state->now = WorldDate();
    state->requestedUrls.push_back(request.url);
    const std::optional<Fault> fault = state->TakeFault(request.url);
    HttpResponse response{.error =
                              fault == Fault::Silent ? "Timeout was reached" : "Couldn't connect to server"};
    if (!fault) response = state->Serve(request);
    if (fault == Fault::LostAnswer) state->Serve(request);
    if (fault == Fault::ServerError) {
      response = {500, EncodeJson(backend::Error::Of(backend::ErrorCode::InternalError, "Internal error"))};
    }
    if (fault == Fault::BadGateway) response = {502, "<html><body>502 Bad Gateway</body></html>"};
    const double due = Time::Real() + (fault == Fault::Silent ? request.timeoutSeconds : 0);
    answers.emplace(due, [finish = std::move(finish), response] { finish(response); });
  }

  void Poll() override {
    state->now = WorldDate();
    std::vector<std::function<void()>> due;
    while (!answers.empty() && answers.begin()->first <= Time::Real()) {
      due.push_back(std::move(answers.extract(answers.begin()).mapped()));
    }
    for (const auto& answer : due) answer();
  }

 private:
  std::shared_ptr<State> state;
  std::multimap<double, std::function<void()>> answers;
};

std::filesystem::path TestBackend::GameTitle() {
  return DefaultAssetFolder() / "backend";
}

std::filesystem::path TestBackend::SmallTitle() {
  return DefaultAssetFolder() / "../tests/support/backend/small_title";
}

backend::ServiceOptions TestBackend::Options(const std::filesystem::path& title,
                                             const std::string& database) {
  return {.database = database,
          .titleFolder = title,
          .serverKey = kServerKey,
          .tokenKey = kTokenKey,
          .publicUrl = kUrl,
          .mailer = std::make_shared<KeptMail>(),
          .socialProvider = std::make_shared<backend::LocalSocialProvider>(),
          .passwordCost = {.passes = 1, .memoryBytes = 8192},
          .log = [](LogLevel, std::string_view line) { ADD_FAILURE() << "The backend logged: " << line; }};
}

TestBackend::TestBackend(const std::filesystem::path& title, const std::string& database)
    : state(std::make_shared<State>()) {
  if (World::CurrentIfAny()) state->now = WorldDate();
  backend::ServiceOptions options = Options(title, database);
  options.mailer = state->mailer;
  options.clock = [&now = state->now] { return now; };
  options.random = std::ref(state->random);
  state->service.emplace(std::move(options));
}

void TestBackend::Attach(World& world) {
  const World::Scope scope(world);
  state->now = WorldDate();
  if (std::exchange(ServiceAccess::Current().backendUrl, kUrl) != kUrl)
    Http::UseTransport(std::make_unique<Transport>(state));
}

void TestBackend::AttachServer(World& world) {
  Attach(world);
  world.Get<ServiceAccess>().serverKey = kServerKey;
  world.Get<ServiceAccess>().tokenKey = kTokenKey;
}

void TestBackend::Fail(const std::string& part, Fault fault, int times) {
  state->faults.push_back({part, fault, times});
}

void TestBackend::Substitute(const std::string& part, std::string body) {
  state->substitutes[part] = std::move(body);
}

void TestBackend::Heal() {
  state->faults.clear();
  state->substitutes.clear();
}

int TestBackend::CountRequests(const std::string& part) const {
  return static_cast<int>(std::ranges::count_if(state->requestedUrls,
                                                [&](const std::string& url) { return Contains(url, part); }));
}

const std::vector<backend::Mail>& TestBackend::Mails() const {
  return state->mailer->mails;
}

backend::Login TestBackend::CreatePlayer(const std::string& name) {
  backend::Login login =
      Ask(backend::LoginWithDevice{.deviceId = name, .createAccount = true, .titleId = "vorrak"});
  login.displayName = Ask(backend::SetDisplayName{name}, login.ticket).displayName;
  return login;
}

backend::Login TestBackend::LogIn(World& world, const std::string& name) {
  Attach(world);
  const backend::Login login = CreatePlayer(name);
  world.Get<BackendClient>().TakeSession(login);
  return login;
}

int TestBackend::Balance(const std::string& playerId, const std::string& currency) {
  return Ask(backend::GetUserInventory{playerId}).currencies.at(currency);
}

int TestBackend::Uses(const std::string& playerId, const std::string& itemId) {
  int uses = 0;
  for (const backend::ItemInstance& item : Ask(backend::GetUserInventory{playerId}).items) {
    if (item.itemId == itemId) uses += item.remainingUses.value_or(0);
  }
  return uses;
}

backend::Response TestBackend::Handle(const backend::Request& request) {
  return state->service->Handle(request);
}

backend::UtcSeconds& TestBackend::Now() {
  return state->now;
}

std::string TestBackend::Post(const std::string& path, const std::string& body,
                              const std::string& credential) {
  const backend::Response response =
      Handle({"POST", path, "Bearer " + credential, backend::NewSecret(), body});
  if (response.status == 200) return response.body;
  const auto error = backend::DecodeJson<backend::Error>(response.body);
  throw backend::Refusal(static_cast<backend::ErrorCode>(error.code), error.Formatted());
}

}  // namespace vorrak
