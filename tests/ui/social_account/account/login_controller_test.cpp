/*
 * Checks when a login counts as a new account, and that the localization table has an error text
 * for every status that backend error codes map to. Both tests call static functions, so no login
 * page is built.
 */
#include "ui/social_account/account/login_controller.h"

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/localization.h"
#include "net/backend/error.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(LoginController, CountsAnAccountAsNewWithinItsFirstMinuteOrWithoutARealName) {
  const DateTime requested = ParseDate("2026-05-01T12:00:00Z").value();
  using std::chrono::seconds;
  // Age counts strictly between zero and sixty seconds: 30 is new, while 60, 0 and a creation time
  // after the request are not. An hour-old account is still new if its name is empty or like
  // "Guest1a2b3", but plain lower-case "guest" is a real name.
  const struct {
    DateTime created;
    std::string name;
    bool isNew;
  } cases[] = {
      {requested - seconds(30), "Ada", true},
      {requested - seconds(60), "Ada", false},
      {requested, "Ada", false},
      {requested + seconds(10), "Ada", false},
      {requested - seconds(3600), "", true},
      {requested - seconds(3600), "Guest1a2b3", true},
      {requested - seconds(3600), "guest", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoginController::IsNew(requested, c.created, c.name), c.isNew)
        << c.name << " made " << (requested - c.created).count() << " µs before";
  }
}

TEST(LoginController, HasATextInEveryLanguageForEachStatusThatTheBackendAnswersWith) {
  const TestWorld world;
  std::set<int> statuses;
  // Walks the described enumerators at compile time, so an added ErrorCode is covered without
  // touching this test. The set merges codes that share a status.
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<backend::ErrorCode>>(
      [&](auto code) { statuses.insert(backend::Error::Of(code.value, "").httpStatus); });
  statuses.insert(0);  // the backend was not reached
  for (const std::string& language : Localization::Languages()) {
    Localization::SetLanguage(language);
    for (const int status : statuses) {
      EXPECT_TRUE(Localization::Find(fmt::format("DialogMessages/backend_error_{}", status)))
          << status << " in " << language;
    }
  }
}

}  // namespace
}  // namespace vorrak
