/*
 * Sends requests to a backend service and checks the status, the body and the stored effects. Most
 * tests run on a fixture that supplies a service, its database and a player's ticket; the plain
 * ones check how errors are formatted and how title files load. A request goes in either as a
 * whole record through Handle, which answers with a status and a body, or as a typed record
 * through Ask. Tests that need their own clock or log build a second service over the same
 * database, so what one service writes the other can read.
 */
#include "backend/service.h"

#include "backend/storage/database.h"
#include "backend/title/title.h"
#include "databases.h"
#include "engine/files.h"

namespace vorrak::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;

class Requests : public ServiceTest {};
VORRAK_ON_BOTH_DATABASES(Requests);

TEST_P(Requests, BadOnesGetTheErrorRecord) {
  struct Case {
    Request request;
    int status;
    const char* code;
  };
  // A player's ticket and the server's key travel in the same Bearer form, so the rows below can
  // offer a genuine credential to an operation meant for the other kind of caller.
  const std::string player = "Bearer " + ann.ticket;
  const std::string server = std::string("Bearer ") + TestBackend::kServerKey;
  const std::string grant = EncodeJson(GrantItem{ann.playerId, "hero"});
  // 4294967306 is 2^32 + 10, so a price narrowed to 32 bits would pass as 10 instead of being
  // refused. The hundred thousand open brackets would nest a recursive parser as deep. The grant
  // with an empty fourth field has the right key and body, so its 400 comes from that field.
  for (const auto& [request, status, code] : std::vector<Case>{
           {{"POST", "/client/nothing", player, "id", "{}"}, 404, "NotFound"},
           {{"POST", "", player, "id", "{}"}, 404, "NotFound"},
           {{"GET", Purchase::kPath, player, "id", ""}, 405, "MethodNotAllowed"},
           {{"POST", Purchase::kPath, player, "id", "{\"price\": "}, 400, "InvalidParameters"},
           {{"POST", Purchase::kPath, player, "id", std::string(100'000, '[')}, 400, "InvalidParameters"},
           {{"POST", Purchase::kPath, player, "id", "[]"}, 400, "InvalidParameters"},
           {{"POST", Purchase::kPath, player, "id", R"({"price": "10"})"}, 400, "InvalidParameters"},
           {{"POST", Purchase::kPath, player, "id", R"({"price": 4294967306})"}, 400, "InvalidParameters"},
           {{"POST", AddFriend::kPath, player, "id", R"({"displayName": "Ann\u0000x"})"},
            400,
            "InvalidParameters"},
           {{"POST", AddFriend::kPath, player, "id", "{\"displayName\": \"\xff\"}"},
            400,
            "InvalidParameters"},
           {{"POST", GetConnectToken::kPath, player, "id", R"({"audience": "Cluster"})"},
            400,
            "InvalidParameters"},
           {{"POST", GrantItem::kPath, server, "", grant}, 400, "InvalidParameters"},
           {{"POST", GrantItem::kPath, player, "id", grant}, 401, "NotAuthenticated"},
           {{"POST", GrantItem::kPath, "", "id", grant}, 401, "NotAuthenticated"},
           {{"POST", GetInventory::kPath, server, "id", "{}"}, 401, "NotAuthenticated"},
           {{"POST", AddCredentials::kPath, "", "id", "{}"}, 401, "NotAuthenticated"},
           {{"POST", LinkSocial::kPath, "", "id", "{}"}, 401, "NotAuthenticated"},
       }) {
    // Cutting the body to 40 characters keeps the huge bracket row from flooding a failure
    // message.
    SCOPED_TRACE(request.target + " " + request.body.substr(0, 40));
    const Response response = service->Handle(request);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(DecodeJson<Error>(response.body).codeName, code);
  }
}

TEST_P(Requests, TheErrorRecordHasItsStatedForm) {
  // The body is compared as raw text, which also fixes the order of the fields and the absence of
  // a details key when there are none.
  const Response response = service->Handle(
      {"POST", LoginWithSocial::kPath, "", "id", R"({"token": "local:nobody", "titleId": "vorrak"})"});
  EXPECT_EQ(response.body,
            R"({"httpStatus":404,"httpText":"Not Found","code":1001,"codeName":"AccountNotFound",)"
            R"("message":"User not found"})");
  EXPECT_EQ(DecodeJson<Error>(response.body).Formatted(), "User not found");

  const Response refused =
      service->Handle({"POST", AddFriend::kPath, "Bearer " + ann.ticket, "id", R"({"displayName": 5})"});
  const Error invalid = DecodeJson<Error>(refused.body);
  ASSERT_TRUE(invalid.details);
  EXPECT_EQ(invalid.Formatted(), "Invalid input parameters: displayName must be a text");
}

TEST(BackendError, FormatsItsMessageAndEveryDetail) {
  using Details = std::map<std::string, std::vector<std::string>>;
  // No details gives the bare message, while an empty map still adds the colon. Keys are not
  // shown: their texts are joined in the map's key order, and a key with no texts adds no stray
  // comma.
  for (const auto& [details, expected] : std::vector<std::pair<std::optional<Details>, std::string>>{
           {std::nullopt, "Failed"},
           {Details{}, "Failed: "},
           {Details{{"a", {"x", "y"}}, {"b", {"z"}}}, "Failed: x, y, z"},
           {Details{{"a", {}}, {"b", {"z"}}}, "Failed: z"},
       }) {
    Error error = Error::Of(ErrorCode::InvalidParameters, "Failed");
    error.details = details;
    EXPECT_EQ(error.Formatted(), expected);
    // Absent and empty details format differently, so the encoding has to keep them apart.
    const Error sent = DecodeJson<Error>(EncodeJson(error));
    EXPECT_EQ(sent.Formatted(), expected) << "after the wire";
  }
}

TEST_P(Requests, ServesTitleDataAndEachEnvironmentsDocuments) {
  // A key the title does not have is left out of the answer, rather than failing the request or
  // coming back empty.
  EXPECT_THAT(service->Ask(GetTitleData{{"serverVersion", "absent"}}, ann.ticket).data,
              ElementsAre(Pair("serverVersion", "3")));
  EXPECT_TRUE(service->Ask(RunScript{"anything"}, ann.ticket).error);

  // Only the method and target are filled in, so documents are served here without any credential.
  const auto get = [&](const std::string& path) { return service->Handle({"GET", "/documents/" + path}); };
  EXPECT_THAT(get("staging/balance.json").body, HasSubstr("shared"));
  EXPECT_THAT(get("release1/balance.json?v=2").body, HasSubstr("release1"));
  // None of these may reach a file: the empty path, an absent document, an unknown environment,
  // and climbs written with dots, a doubled slash or percent codes.
  for (const char* path :
       {"", "staging/absent.json", "other/balance.json", "../rules.json", "staging/../../rules.json",
        "staging//etc/passwd", "staging/..%2f..%2frules.json"}) {
    EXPECT_EQ(get(path).status, 404) << path;
  }
}

TEST_P(Requests, SweepingDropsOnlyWhatHasExpired) {
  ServiceOptions options = TestBackend::Options(TestBackend::SmallTitle(), database);
  // The clock reads the fixture's time at each call, so moving that time also ages records for the
  // sweeper.
  options.clock = [&] { return service->Now(); };
  const Service sweeper(options);
  Database stored(database);
  // The days add up over the calls: 0, then 2, then 8 in total. The receipt is gone by day 2, the
  // session by day 8.
  const auto remaining = [&](int days) {
    service->Now() += std::chrono::days(days);
    sweeper.Sweep();
    return stored.Query<int, int>("SELECT (SELECT COUNT(*) FROM sessions), (SELECT COUNT(*) FROM receipts)")
        .at(0);
  };
  EXPECT_EQ(remaining(0), std::tuple(1, 1));
  EXPECT_EQ(remaining(2), std::tuple(1, 0));
  EXPECT_EQ(remaining(6), std::tuple(0, 0));
}

TEST_P(Requests, AFailingDatabaseIsReportedAndOutlived) {
  ServiceOptions options = TestBackend::Options(TestBackend::SmallTitle(), database);
  // Declared before the service whose logger refers to it, so it is destroyed after that service.
  Names log;
  options.log = [&](LogLevel, std::string_view line) { log.emplace_back(line); };
  const Service failing(options);
  const Request request{"POST", AddCurrency::kPath, std::string("Bearer ") + TestBackend::kServerKey, "id",
                        EncodeJson(AddCurrency{ann.playerId, "VP", 7})};
  Database stored(database);
  // Renaming the table makes the statement fail while the database itself stays reachable.
  stored.Execute("ALTER TABLE balances RENAME TO mislaid");
  EXPECT_EQ(failing.Handle(request).status, 503);
  EXPECT_THAT(log, ElementsAre(HasSubstr("balances")));
  stored.Execute("ALTER TABLE mislaid RENAME TO balances");
  // The same request with the same id succeeds now, so the failed attempt was not remembered as
  // done. A balance of 7 shows that it was credited once.
  EXPECT_EQ(failing.Handle(request).status, 200);
  EXPECT_EQ(service->Balance(ann.playerId, "VP"), 7);
}

TEST_P(Requests, RefusesADatabaseFromANewerBackend) {
  // Adding one to whatever version is stored keeps the test valid when the schema moves on.
  Database(database).Execute("UPDATE schema_version SET version = version + 1");
  EXPECT_THAT([&] { TestBackend(TestBackend::SmallTitle(), database); },
              ThrowsMessage<DatabaseError>(HasSubstr("newer backend")));
}

TEST(TitleFiles, TheGamesOwnLoad) {
  EXPECT_EQ(Title(TestBackend::GameTitle()).catalog.Version(), kCatalog);
}

TEST(TitleFiles, AMistakeInTheCatalogueIsNamed) {
  // The title is copied so that its catalogue can be overwritten for each row without touching the
  // original.
  const TempFolder folder;
  std::filesystem::copy(TestBackend::SmallTitle(), folder.path);
  for (
      const auto& [fields, problem] : std::vector<std::pair<std::string, std::string>>{
          {R"("items": [{"id": "a", "price": 1}])", "items.0.price is not a known field"},
          {R"("items": [{"id": "a"}, {"id": "a"}])", "repeated"},
          {R"("items": [{"id": "a", "prices": {"XX": 1}}])", "unknown currency \"XX\""},
          {R"("items": [{"id": "a", "prices": {"VP": -1}}])", "negative amount"},
          {R"("items": [{"id": "a", "container": {"items": ["b"]}}])", "item \"a\": unknown item \"b\""},
          {R"("items": [{"id": "a", "bundle": {"draws": {"t": 1}}}])", "unknown drop table \"t\""},
          {R"("dropTables": {"t": {}})", "it is empty"},
          {R"("dropTables": {"t": {"items": {"a": 1}}}, "items": [{"id": "a", "bundle": {"draws": {"t": 1}}}])",
           "it contains itself"},
      }) {
    // Each fragment follows a currency table that holds only VP, which is why XX is unknown. In
    // the last row, table t draws item a, whose bundle draws t again.
    WriteFileAtomically(folder / "catalog.json", R"({"currencies": {"VP": 0}, )" + fields + "}");
    EXPECT_THAT([&] { Title title(folder.path); }, ThrowsMessage<std::runtime_error>(testing::AllOf(
                                                       HasSubstr("catalog.json: "), HasSubstr(problem))));
  }
}

}  // namespace
}  // namespace vorrak::backend
