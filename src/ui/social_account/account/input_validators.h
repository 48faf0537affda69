#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace vorrak {

class InputField;

class EmailVerifier {
 public:
  static bool IsValid(std::string_view email);
};

// The rule for one field of a form.
class InputValidator : public Component {
 public:
  static void Describe(Type<InputValidator>& type);

  bool Validate();
  // The term for the last failure.
  const std::string& ErrorMessage() const { return errorMessage; }
  const std::string& InputText() const;

 private:
  // The term for the first rule that the text breaks.
  virtual std::optional<std::string_view> FindFault(const std::string& text) const = 0;

  Handle<InputField> inputField;
  std::string errorMessage;
};

// The error message of the first of a form's validators that fails.
std::optional<std::string> FirstValidationError(std::span<const Handle<InputValidator>> validators);

class EmailValidator : public InputValidator {
 public:
  static void Describe(Type<EmailValidator>& type);

 private:
  std::optional<std::string_view> FindFault(const std::string& text) const override;
};

// Without a confirmation field, as for a login, any password but an empty one will do.
class PasswordValidator : public InputValidator {
 public:
  static void Describe(Type<PasswordValidator>& type);

 private:
  std::optional<std::string_view> FindFault(const std::string& text) const override;

  Handle<InputField> confirmationField;
  int minimumPasswordLength = 6;
};

class UsernameValidator : public InputValidator {
 public:
  static void Describe(Type<UsernameValidator>& type);

 private:
  std::optional<std::string_view> FindFault(const std::string& text) const override;

  int maxLength = 20;
  int minLength = 3;
};

}  // namespace vorrak
