/*
 * Checks the text of form fields and names the first rule broken by a localisation term. Validate
 * reads the field, asks the derived class's FindFault and keeps the term; FirstValidationError
 * runs a whole form through it. The order of the tests in each FindFault therefore decides which
 * message the player sees.
 */
#include "ui/social_account/account/input_validators.h"

#include "core/pattern.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

// Before the @ come dotted words, a single letter, or two or more word characters or hyphens.
// After it comes a dotted address of four numbers up to 255, or a domain whose last part has 2 to
// 4 letters.
constexpr std::string_view kMatchEmailPattern =
    R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@)"
    R"(((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
    R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|)"
    R"(([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)";
// Matches a run of five or more digits, or an underscore.
constexpr std::string_view kRejectedInUsernames = R"((\d){5,}|(_))";

// Counts decoded characters, not bytes, so an "é" of two bytes counts once against the length
// limits.
int CountCharacters(std::string_view text) {
  return static_cast<int>(DecodeUtf8(text).size());
}

}  // namespace

bool EmailVerifier::IsValid(std::string_view email) {
  return Pattern(kMatchEmailPattern).IsMatch(email);
}

void InputValidator::Describe(Type<InputValidator>& type) {
  type.Field("inputField", &InputValidator::inputField);
}

bool InputValidator::Validate() {
  const std::optional<std::string_view> fault = FindFault(InputText());
  // A pass leaves `errorMessage` as it was, so it means something only after Validate has returned
  // false.
  if (fault) errorMessage = *fault;
  return !fault;
}

const std::string& InputValidator::InputText() const {
  return inputField->GetText();
}

// Stops at the first failure, so the validators after it are not run and keep their earlier
// messages. The result is a term, still to be localised.
std::optional<std::string> FirstValidationError(std::span<const Handle<InputValidator>> validators) {
  for (const Handle<InputValidator>& validator : validators) {
    if (!validator->Validate()) return validator->ErrorMessage();
  }
  return std::nullopt;
}

VORRAK_TYPE(EmailValidator);

void EmailValidator::Describe(Type<EmailValidator>& type) {
  type.Base<InputValidator>();
}

std::optional<std::string_view> EmailValidator::FindFault(const std::string& text) const {
  // Tested before the pattern so that an empty field gets a message of its own.
  if (text.empty()) return "DialogMessages/email_cannot_be_empty";
  if (!EmailVerifier::IsValid(text)) return "DialogMessages/provide_a_valid_email";
  return std::nullopt;
}

VORRAK_TYPE(PasswordValidator);

void PasswordValidator::Describe(Type<PasswordValidator>& type) {
  type.Base<InputValidator>()
      .Field("confirmationField", &PasswordValidator::confirmationField)
      .Field("minimumPasswordLength", &PasswordValidator::minimumPasswordLength);
}

std::optional<std::string_view> PasswordValidator::FindFault(const std::string& text) const {
  if (text.empty()) return "DialogMessages/password_cannot_be_empty";
  // Returns before the length test, so `minimumPasswordLength` applies only where there is a
  // confirmation field.
  if (!confirmationField) return std::nullopt;
  const std::string& confirmation = confirmationField->GetText();
  if (confirmation.empty()) return "DialogMessages/password_cannot_be_empty";
  // Length comes before the comparison: with a minimum of 6, "abcde" entered twice is reported as
  // too short, while "abcdef" against "abcdeg" is a mismatch.
  if (CountCharacters(text) < minimumPasswordLength) return "DialogMessages/incorrect_password_length";
  if (text != confirmation) return "DialogMessages/password_mismatch";
  return std::nullopt;
}

VORRAK_TYPE(UsernameValidator);

void UsernameValidator::Describe(Type<UsernameValidator>& type) {
  type.Base<InputValidator>()
      .Field("maxLength", &UsernameValidator::maxLength)
      .Field("minLength", &UsernameValidator::minLength);
}

std::optional<std::string_view> UsernameValidator::FindFault(const std::string& text) const {
  if (text.empty()) return "DialogMessages/provide_a_username";
  // Both limits are inclusive: with the defaults, names of 3 and of 20 characters pass, while 2
  // and 21 fail.
  if (CountCharacters(text) < minLength) return "DialogMessages/incorrect_min_username_length";
  if (CountCharacters(text) > maxLength) return "DialogMessages/incorrect_max_username_length";
  if (Pattern(kRejectedInUsernames).IsMatch(text)) return "DialogMessages/provide_valid_username";
  return std::nullopt;
}

}  // namespace vorrak
