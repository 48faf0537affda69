/*
 * Lets a player who forgot the password choose a new one through a link sent by email. A request
 * stores a recovery token and mails the link; opening the link shows a form, and posting the form
 * sends the password in the body while the token stays in the address. The token is used up only
 * when the new password has been accepted.
 */
#include <charconv>

#include "backend/accounts/vetting.h"
#include "backend/refusal.h"
#include "backend/routes.h"
#include "engine/text.h"
#include "net/backend/client_operations.h"

namespace vorrak::backend {
namespace {

// Both the mailed link and the two routes are built from this, so they cannot drift apart.
constexpr auto kPath = "/recover";

// Without an action the form is posted to the link itself, so the page never has to repeat the token.
constexpr auto kForm = R"(<form method="post"><label>New password
<input name="password" type="password" autocomplete="new-password" required></label>
<button>Save</button></form>)";

Response Page(int status, std::string_view message, std::string_view form = "") {
  return {status,
          fmt::format("<!doctype html><meta name=\"viewport\" content=\"width=device-width\">"
                      "<title>Reset your password</title><h1>Reset your password</h1><p>{}</p>{}",
                      message, form),
          "text/html; charset=utf-8"};
}

// Decodes form encoding: "a%20b+c" becomes "a b c". A "%" without two hexadecimal digits after it,
// as in "5%" or "%zz", is kept as it stands.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned byte = 0;
    const char* digits = text.data() + i + 1;
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      decoded += static_cast<char>(byte);
      i += 2;
    } else {
      decoded += text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

// From "a=1&b=2". Empty when the field is absent.
std::string FormField(std::string_view form, const std::string& name) {
  for (const std::string& pair : Split(form, "&")) {
    // The "=" is part of the comparison, so that "pass" does not match "password=x". The first
    // match wins. Decoding comes after the split, so an encoded "&" within a password does not cut
    // it short.
    if (pair.starts_with(name + "=")) return PercentDecode(std::string_view(pair).substr(name.size() + 1));
  }
  return "";
}

Done ServeRecoveryEmail(const Context& context, const SendRecoveryEmail& request) {
  RequireTitle(context, request.titleId);
  const auto [address, token] = context.Transact([&](const Call& call) {
    Accounts accounts(call);
    const Account account = accounts.Lookup("", request.email);
    // The stored address is returned for the mail, not the one typed into the request.
    return std::pair(account.info.email, accounts.StartRecovery(account.info.playerId));
  });
  // Sent after the transaction, so that the link is never mailed before its token is stored, and a
  // transaction that starts again sends no second mail.
  context.options.mailer->Send(
      {.to = address,
       .subject = "Reset your password",
       .body = fmt::format("Open this link within an hour to choose a new password. It works once.\n\n"
                           "{}{}?token={}\n\nIf you did not ask for this, you can ignore it.\n",
                           context.options.publicUrl, kPath, token)});
  return {};
}

Response ServeNewPassword(const Context& context) {
  const std::string& target = context.request.target;
  // Without a "?" find gives npos, and adding 1 wraps to 0: the whole target is then searched as
  // if it were the query.
  const std::string token = FormField(target.substr(target.find('?') + 1), "token");
  try {
    // Vetting comes before FinishRecovery, so a password that is refused leaves the token unused.
    const std::string hash = VetAndHashPassword(context, FormField(context.request.body, "password"));
    context.Transact([&](const Call& call) { Accounts(call).FinishRecovery(token, hash); });
  } catch (const Refusal& refusal) {
    const Error& error = refusal.error;
    // The form is shown again only for invalid input, which another try with the same link can
    // mend.
    return Page(error.httpStatus, error.Formatted(), error.Is(ErrorCode::InvalidParameters) ? kForm : "");
  }
  return Page(200, "Your password has been changed. You can log in with it now.");
}

}  // namespace

void AddRecoveryRoutes(Routes& routes) {
  routes.ForAnyone(ServeRecoveryEmail, Pace::Slow);
  // Shows the form without looking at the token, so merely opening the link uses nothing up.
  routes.Add("GET", kPath, [](const Context&) { return Page(200, "Choose a new password.", kForm); });
  routes.Add("POST", kPath, ServeNewPassword, Pace::Slow);
}

}  // namespace vorrak::backend
