#include "services/account/account.h"

#include "engine/system_info.h"

namespace vorrak {
namespace {

constexpr std::size_t kGuestNameDigits = 5;

}  // namespace

void IAccount::UpdateUser(std::string username, std::string accountId) {
  displayName = std::move(username);
  id = std::move(accountId);
}

void IAccount::SetGuestName() {
  displayName = "Guest" + SystemInfo::DeviceId().substr(0, kGuestNameDigits);
}

}  // namespace vorrak
