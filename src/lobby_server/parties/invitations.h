#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/match_type.h"
#include "lobby_server/users/users.h"

// The client has an Invitation of its own.
namespace vorrak::matchmaking {

enum class InvitationStatus { Pending, Canceled, Expired, Declined, Accepted };

// Asks a friend into a party. It stays pending whatever becomes of the party or of either user, so its two
// records may be those of sessions that have ended: reach the players through their account ids.
struct Invitation {
  std::string id;
  std::shared_ptr<const User> from;
  std::shared_ptr<const User> recipient;
  std::string partyID;
  MatchType matchType = MatchType::None;
  InvitationStatus status = InvitationStatus::Pending;
};

// The pending invitations, by id and by inviter.
class Invitations : public Object {
 public:
  // The same friend may be invited several times over.
  void Create(const User& from, const User& recipient, MatchType matchType, std::string partyID);
  // Gives a pending invitation its one final status, and removes it.
  void Conclude(const std::string& id, InvitationStatus status);

  std::shared_ptr<const Invitation> FindByID(const std::string& id) const;
  // Oldest first.
  std::vector<std::shared_ptr<const Invitation>> FindAllByUser(const User& inviter) const;
  std::size_t Count() const { return byId.size(); }

  Event<const Invitation&> InvitationCreated;
  // Ahead of InvitationRemoved.
  Event<const Invitation&> UserAcceptedInvitation;
  // Its status tells how it ended.
  Event<const Invitation&> InvitationRemoved;

 private:
  using ByInviter = std::multimap<std::string, std::shared_ptr<Invitation>>;

  ByInviter byInviter;
  std::unordered_map<std::string, ByInviter::iterator> byId;
};

}  // namespace vorrak::matchmaking
