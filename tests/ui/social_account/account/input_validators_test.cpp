/*
 * Runs the email, username and password validators against tables of texts and the localization
 * keys of their errors. Each validator sits on an object built from the shared input prefab, and
 * reads its text from the InputField there. A check therefore sets the text first, then validates,
 * and reads the error last.
 */
#include "ui/social_account/account/input_validators.h"

#include "engine/ui/widgets.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The error is compared only where valid is false, so accepted texts leave it empty.
struct Case {
  std::string text;
  bool valid;
  std::string error;
};

// One field with its validator, as a form holds it.
template <class Validator>
class Field {
 public:
  // The validator's YAML is spliced into a map that extends the input prefab, so both end up on
  // one object and "." as inputField means the field beside the validator.
  Field(TestWorld& world, const std::string& validator)
      : object(world.Build("{extends: ui/kit/input, " + validator + "}")) {}

  // Validate takes no text of its own, so the field has to be filled before it is called.
  bool Validate(const std::string& text) {
    object.GetComponent<InputField>()->SetText(text);
    return object.GetComponent<Validator>()->Validate();
  }
  std::string Error() const { return object.GetComponent<Validator>()->ErrorMessage(); }

  // Only a reference, so the world that built the object has to outlive the Field.
  GameObject& object;
};

TEST(EmailValidator, TakesOnlyAddressesOfTheUsualShape) {
  TestWorld world;
  Field<EmailValidator> email(world, "EmailValidator: {inputField: .}");
  // The part after the last dot may have two to four characters: "io", "info" and even "255" pass,
  // while "x" and "games" fail. A missing dot after the @ or a space before it fails too.
  const Case cases[] = {
      {"", false, "DialogMessages/email_cannot_be_empty"},
      {"ada@lanes.io", true, ""},
      {"ada.byron@mail.lanes.org", true, ""},
      {"a@lanes.info", true, ""},
      {"ada@10.0.0.255", true, ""},
      {"ada@lanes.x", false, "DialogMessages/provide_a_valid_email"},
      {"ada@lanes.games", false, "DialogMessages/provide_a_valid_email"},
      {"ada@lanes", false, "DialogMessages/provide_a_valid_email"},
      {"ada lanes@mail.org", false, "DialogMessages/provide_a_valid_email"},
      {"Ada@Lanes.ORG", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(email.Validate(c.text), c.valid) << c.text;
    if (!c.valid) EXPECT_EQ(email.Error(), c.error) << c.text;
    // The static check has to agree with the component, the empty text included.
    EXPECT_EQ(EmailVerifier::IsValid(c.text), c.valid) << c.text;
  }
}

TEST(UsernameValidator, ChecksLengthBeforeTheForbiddenRuns) {
  TestWorld world;
  Field<UsernameValidator> name(world, "UsernameValidator: {inputField: ., minLength: 3, maxLength: 12}");
  // "Ada Lovelace" has exactly 12 characters and passes, one more fails. "a_" is both too short
  // and holds a forbidden underscore, and the length error wins. Four digits in a row pass and
  // five do not, wherever they stand: "12Ada34567" fails by its last five.
  const Case cases[] = {
      {"", false, "DialogMessages/provide_a_username"},
      {"a_", false, "DialogMessages/incorrect_min_username_length"},
      {"Ada", true, ""},
      {"Ada Lovelace", true, ""},
      {"Ada Lovelaces", false, "DialogMessages/incorrect_max_username_length"},
      {"Ada_B", false, "DialogMessages/provide_valid_username"},
      {"Ada12345", false, "DialogMessages/provide_valid_username"},
      {"Ada1234", true, ""},
      {"12Ada34567", false, "DialogMessages/provide_valid_username"},
      {"Ädå", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(name.Validate(c.text), c.valid) << c.text;
    if (!c.valid) EXPECT_EQ(name.Error(), c.error) << c.text;
  }
}

TEST(PasswordValidator, AsksForLengthAndAMatchOnlyWhereThePasswordIsChosen) {
  TestWorld world;
  Field<PasswordValidator> login(world, "PasswordValidator: {inputField: ., minimumPasswordLength: 6}");
  // Without a confirmationField the minimum of 6 is not applied, so one character is enough and
  // only an empty password fails.
  EXPECT_TRUE(login.Validate("x"));
  EXPECT_FALSE(login.Validate(""));
  EXPECT_EQ(login.Error(), "DialogMessages/password_cannot_be_empty");

  GameObject& form = world.Build(R"(
children:
  - {name: Repeat, extends: ui/kit/input}
  - name: Password
    extends: ui/kit/input
    PasswordValidator: {inputField: ., confirmationField: ../Repeat, minimumPasswordLength: 6}
)");
  InputField& repeat = *form.FindChild("Repeat")->GetComponent<InputField>();
  InputField& password = *form.FindChild("Password")->GetComponent<InputField>();
  PasswordValidator& validator = *form.FindChild("Password")->GetComponent<PasswordValidator>();
  // An empty error stands for a valid pair. Emptiness of either field is reported before anything
  // else, so "stones" with no repeat is not a mismatch. "stone" matches its repeat but is one
  // short of 6, and the comparison minds case.
  const struct {
    std::string password, repeat, error;
  } cases[] = {
      {"stones", "", "DialogMessages/password_cannot_be_empty"},
      {"", "stones", "DialogMessages/password_cannot_be_empty"},
      {"stone", "stone", "DialogMessages/incorrect_password_length"},
      {"stones", "Stones", "DialogMessages/password_mismatch"},
      {"stones", "stones", ""},
  };
  for (const auto& c : cases) {
    password.SetText(c.password);
    repeat.SetText(c.repeat);
    EXPECT_EQ(validator.Validate(), c.error.empty()) << c.password << " / " << c.repeat;
    if (!c.error.empty()) EXPECT_EQ(validator.ErrorMessage(), c.error) << c.password << " / " << c.repeat;
  }
}

}  // namespace
}  // namespace vorrak
