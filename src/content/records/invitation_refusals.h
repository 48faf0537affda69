#pragma once

#include <string_view>

namespace vorrak {

// The lobby's words when it refuses an invitation request. They travel as they stand; a client that tells
// the player tells them in their own language.
inline constexpr std::string_view kMayNotInvite = "Invitation not sent. You do not have permision to invite.";
inline constexpr std::string_view kInvitingPartyFull = "Invitation not sent. Party is full.";
inline constexpr std::string_view kInvitedPartyGone = "Party not found.";

}  // namespace vorrak
