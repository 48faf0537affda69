/*
 * Logs the player in, registers, links and names accounts through backend requests, and keeps the
 * resulting identity in fields. A method sends its request and returns; the answer arrives in a
 * callback, which updates the fields first and then tells the caller through success or error.
 * Guest status lives in two places, the isGuest field and a stored flag, which ToggleGuestStatus
 * writes together and Awake reads back at the next start. Guest names are made from the device id
 * and can be recognised by their form alone.
 */
#include "services/account/account.h"

#include <sodium.h>

#include <algorithm>
#include <array>

#include "core/log.h"
#include "core/prefs.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "services/backend_request.h"

namespace vorrak {
namespace {

// Shared by the maker and the checker of guest names. Five hex digits give 1,048,576 names, so two
// devices can end up with the same one, and a name doesn't identify a device.
constexpr std::size_t kGuestNameDigits = 5;
constexpr auto kGuestPrefix = "Guest";
// Stored between runs. Awake takes an account without this flag for a guest's, so another key
// would turn registered players into guests at their next start.
constexpr auto kCanAutoLoginKey = "canAutoLogin";
// A social registration that finds its account there already is refused as a link to it would be.
constexpr auto kAlreadyRegistered = "BackendErrors/AlreadyLinked";

DateTime FromBackend(backend::UtcSeconds time) {
  return std::chrono::time_point_cast<DateTime::duration>(time);
}

}  // namespace

void IAccount::UpdateUser(std::string username, std::string accountId) {
  displayName = std::move(username);
  id = std::move(accountId);
}

// The same device id gives the same name each time. A digest that begins with the bytes 3f, a0 and
// 9c becomes the text "3fa09c...", and the name is "Guest3fa09".
std::string GuestNameOf(const std::string& deviceId) {
  // The device id opens the account, so the name shows only a digest of it.
  std::array<unsigned char, crypto_generichash_BYTES_MIN> digest{};
  // Can be called again at no harm: libsodium returns 1 when it is already set up, and a negative
  // number only on failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(deviceId.data()),
                     deviceId.size(), nullptr, 0);
  std::string hex;
  // The two-digit form keeps leading zeros, so a byte of 7 gives "07". The lower case matters as
  // well, since IsGuestName accepts no capitals.
  for (const unsigned char byte : digest) hex += fmt::format("{:02x}", byte);
  return kGuestPrefix + hex.substr(0, kGuestNameDigits);
}

// Judges only the form: "Guest3fa09" passes, while "Guest3FA09" and "Guest12" don't. A name that a
// player typed in this form passes too.
bool IsGuestName(std::string_view name) {
  const std::string_view prefix = kGuestPrefix;
  if (name.size() != prefix.size() + kGuestNameDigits || !name.starts_with(prefix)) return false;
  return std::ranges::all_of(name.substr(prefix.size()),
                             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void IAccount::SetGuestName() {
  displayName = GuestNameOf(SystemInfo::DeviceId());
}

VORRAK_TYPE(Account);

// Restores the guest status from the stored flag, as its opposite, before any request is made.
void Account::Awake() {
  isGuest = !CanAutoLoginWithDeviceID();
}

// Reads the stored flag only; neither the device id nor the backend is asked.
bool Account::CanAutoLoginWithDeviceID() const {
  return Prefs::GetBool(kCanAutoLoginKey);
}

bool Account::IsLoggedIn() const {
  return BackendClient::Current().IsLoggedIn();
}

// Copies what a login answer says of the account. It leaves the guest status alone, because the
// callers differ there: an email login always ends it, a device login may not touch it.
void Account::TakeIdentity(const backend::Login& login) {
  id = login.playerId;
  createdDate = FromBackend(login.created);
  isNew = login.newlyCreated;
  displayName = login.displayName;
}

// Wraps an error callback so that the text is logged before the caller gets it. The wrapper owns
// the original callback, which was moved into it.
ErrorCallback Account::Logged(ErrorCallback error) {
  return {*this, [error = std::move(error)](const std::string& text) {
            Log::Message(text);
            error(text);
          }};
}

// With createIfNoneExists false, the backend is asked not to make an account for an unknown
// device.
void Account::LoginWithDeviceID(bool createIfNoneExists, Callback<> success, ErrorCallback error) {
  const SystemInfo& system = SystemInfo::Current();
  backend::LoginWithDevice login{.deviceId = SystemInfo::DeviceId(),
                                 .deviceModel = system.deviceModel,
                                 .operatingSystem = system.operatingSystem,
                                 .createAccount = createIfNoneExists};
  AskBackend(
      *this, std::move(login),
      [this, success](const backend::Login& answer) {
        TakeIdentity(answer);
        // Only a new account is marked as a guest's. An account found for this device may be a
        // registered one linked to it, so its stored status has to stay as it is.
        if (answer.newlyCreated) {
          Log::Message("A new account was made for this device");
          ToggleGuestStatus(true);
        }
        success();
      },
      std::move(error));
}

// Uses Send directly, since its error callback wants the HTTP status along with the text, and the
// other logins hand on text alone.
void Account::LoginWithEmail(std::string email, std::string password, Callback<> success,
                             Callback<BackendError> error) {
  BackendClient::Current().Send(
      backend::LoginWithEmail{.email = std::move(email), .password = std::move(password)},
      {*this,
       [this, success](const backend::Login& answer) {
         TakeIdentity(answer);
         ToggleGuestStatus(false);
         success();
       }},
      {*this, [error](const backend::Error& failure) {
         error(BackendError{.code = failure.httpStatus, .msg = failure.Formatted()});
       }});
}

void Account::LoginWithFacebook(std::string token, Callback<> success, ErrorCallback error) {
  SocialLogin(std::move(token), false, std::move(success), std::move(error));
}

void Account::RegisterWithFacebook(std::string token, Callback<> success, ErrorCallback error) {
  SocialLogin(std::move(token), true, std::move(success), std::move(error));
}

// Serves both login and registration; createAccount tells them apart. The fields are set only once
// an answer has been accepted, so a refused registration leaves the current identity as it was.
void Account::SocialLogin(std::string token, bool createAccount, Callback<> success, ErrorCallback error) {
  // A registration that finds the account already there must not take its session either.
  backend::LoginWithSocial login{
      .token = std::move(token), .createAccount = createAccount, .onlyIfCreated = createAccount};
  BackendClient::Current().Send(std::move(login),
                                {*this,
                                 [this, createAccount, success, error](const backend::Login& answer) {
                                   // A registration that finds the account there already changes nothing.
                                   if (createAccount && !answer.newlyCreated) {
                                     error(Localization::Get(kAlreadyRegistered));
                                     return;
                                   }
                                   createdDate = FromBackend(answer.created);
                                   isNew = answer.newlyCreated;
                                   displayName = answer.displayName;
                                   id = answer.playerId;
                                   Log::Message("Facebook Login Successful");
                                   ToggleGuestStatus(false);
                                   success();
                                 }},
                                {*this, [error](const backend::Error& failure) {
                                   Log::Message("Error " + failure.codeName);
                                   // An unknown account is reported with the constant
                                   // kAccountNotFound, which a caller can compare against, and
                                   // other failures with their error text.
                                   error(failure.Is(backend::ErrorCode::AccountNotFound)
                                             ? std::string(kAccountNotFound)
                                             : ErrorText(failure));
                                 }});
}

// Chooses between two ways to register. An account with no email, display name or Facebook id gets
// the credentials added to it and so remains the same account; otherwise a new one is made. The
// fields are captured by value, because they are needed only when the answer arrives.
void Account::Register(Fields fields, Callback<> success, ErrorCallback error) {
  GetUserInfo({*this,
               [this, fields, success, error](const UserInfo& info) {
                 // The display name tested here is the local one that GetUserInfo puts in. After
                 // Logout it is a guest name and not empty, so registering then makes a new
                 // account.
                 if (info.email.empty() && info.displayName.empty() && info.facebookId.empty()) {
                   UpdateAccount(fields, success, error);
                 } else {
                   RegisterNew(fields, success, error);
                 }
               }},
              error);
}

void Account::RegisterNew(Fields fields, Callback<> success, ErrorCallback error) {
  Log::Message("Creating new account");
  // Copied first, because the move below takes the string out of `fields` and the name is needed
  // again for the display name.
  const std::string username = fields.username;
  backend::Register registration{.email = std::move(fields.email),
                                 .username = std::move(fields.username),
                                 .password = std::move(fields.password)};
  AskBackend(
      *this, std::move(registration),
      [this, username, success, error](const backend::Login& answer) {
        // The caller hears only how the name went.
        UpdateUserName(username, success, error);
        // These changes don't wait for the name request: the account exists by now, whether or not
        // its display name is accepted.
        id = answer.playerId;
        isNew = true;
        ToggleGuestStatus(false);
      },
      error);
}

// Adds credentials to the account that is logged in, so the id stays the same.
void Account::UpdateAccount(Fields fields, Callback<> success, ErrorCallback error) {
  Log::Message("Updating account");
  const std::string username = fields.username;
  backend::AddCredentials credentials{.email = std::move(fields.email),
                                      .username = std::move(fields.username),
                                      .password = std::move(fields.password)};
  AskBackend(
      *this, std::move(credentials),
      [this, username, success, error](const backend::AccountInfo& answer) {
        // Stands in until the name request succeeds and UpdateUserName replaces it with the
        // backend's answer.
        displayName = answer.username;
        ToggleGuestStatus(false);
        // The credentials leave the display name unset, and a later start takes an account without one for
        // a guest's: it would log the player out. The caller hears only how the name went.
        UpdateUserName(username, success, error);
      },
      error);
}

// Keeps the name from the answer and not the one that was sent, so the field shows what the
// backend stored. On failure the field is unchanged.
void Account::UpdateUserName(std::string userName, Callback<> success, ErrorCallback error) {
  AskBackend(
      *this, backend::SetDisplayName{std::move(userName)},
      [this, success](const backend::AccountInfo& answer) {
        displayName = answer.displayName;
        success();
      },
      std::move(error));
}

// Sends the same kind of request as UpdateAccount, but leaves the display name and the guest
// status alone.
void Account::ChangePassword(std::string username, std::string password, std::string email,
                             Callback<> success, ErrorCallback error) {
  backend::AddCredentials credentials{
      .email = std::move(email), .username = std::move(username), .password = std::move(password)};
  BackendClient::Current().Send(
      std::move(credentials), {*this, [success] { success(); }},
      {*this, [error](const backend::Error& failure) { error(ErrorText(failure)); }});
}

// Asks about the current account by `id`, so a login or registration has to have set it first.
// Email, username and Facebook id come from the answer, the display name from this object.
void Account::GetUserInfo(Callback<UserInfo> success, ErrorCallback error) {
  Log::Message("Checking if account has username");
  AskBackend(
      *this, backend::GetAccountInfo{.playerId = id},
      [this, success](const backend::AccountInfo& answer) {
        success(UserInfo{.email = answer.email,
                         .username = answer.username,
                         .displayName = displayName,
                         .facebookId = answer.socialId});
      },
      std::move(error));
}

// Looks an account up by email, so it can be another one than the player's. The result goes only
// to the caller, and no field changes.
void Account::GetAccountInformation(std::string email, Callback<DateTime, std::string> success,
                                    ErrorCallback error) {
  BackendClient::Current().Send(
      backend::GetAccountInfo{.email = std::move(email)},
      {*this,
       [success](const backend::AccountInfo& answer) {
         success(FromBackend(answer.created), answer.displayName);
       }},
      {*this, [error](const backend::Error& failure) { error(ErrorText(failure)); }});
}

// Changes neither the id nor the guest status; a caller that wants the account to count as
// registered has to see to that itself.
void Account::LinkWithFacebook(std::string token, Callback<> success, ErrorCallback error) {
  AskBackend(
      *this, backend::LinkSocial{std::move(token)},
      [success] {
        Log::Message("link success");
        success();
      },
      Logged(std::move(error)));
}

void Account::UnlinkWithFacebook(Callback<> success, ErrorCallback error) {
  AskBackend(*this, backend::UnlinkSocial{}, [success] { success(); }, std::move(error));
}

// Sends the same device id that LoginWithDeviceID uses, which is how a later device login can find
// this account.
void Account::LinkWithDeviceID(Callback<> success, ErrorCallback error) {
  const SystemInfo& system = SystemInfo::Current();
  backend::LinkDevice link{.deviceId = SystemInfo::DeviceId(),
                           .deviceModel = system.deviceModel,
                           .operatingSystem = system.operatingSystem};
  AskBackend(*this, std::move(link), [success] { success(); }, Logged(std::move(error)));
}

void Account::UnlinkDeviceID(Callback<> success, ErrorCallback error) {
  AskBackend(
      *this, backend::UnlinkDevice{SystemInfo::DeviceId()}, [success] { success(); },
      Logged(std::move(error)));
}

void Account::SendRecoveryEmail(std::string email, Callback<> success, ErrorCallback error) {
  AskBackend(
      *this, backend::SendRecoveryEmail{.email = std::move(email)}, [success] { success(); },
      std::move(error));
}

// Works on local state only: the stored flag is cleared, so the next start counts as a guest's,
// and the display name becomes the device's guest name.
void Account::Logout() {
  ToggleGuestStatus(true);
  SetGuestName();
}

// Keeps the field and the stored flag opposite to each other. Change the status through here,
// because ToggleAutoLogin alone writes the flag and leaves isGuest as it was until the next Awake.
void Account::ToggleGuestStatus(bool guest) {
  isGuest = guest;
  ToggleAutoLogin(!guest);
  Log::Message(guest ? "The device's account plays as a guest" : "The account is a registered one");
}

void Account::ToggleAutoLogin(bool toggleOn) {
  Prefs::SetBool(kCanAutoLoginKey, toggleOn);
}

}  // namespace vorrak
