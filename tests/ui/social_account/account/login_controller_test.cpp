#include "ui/social_account/account/login_controller.h"

#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(LoginController, CountsAnAccountAsNewWithinItsFirstMinuteOrWithoutARealName) {
  const DateTime requested = ParseDate("2026-05-01T12:00:00Z").value();
  using std::chrono::seconds;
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

}  // namespace
}  // namespace vorrak
