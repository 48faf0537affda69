#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "lobby_server/parties/party.h"

namespace vorrak {

// The open parties, by id and by member, and the one place where all their events are raised.
class Parties : public Object {
 public:
  // The leader must have left any other party, and is made not ready.
  std::shared_ptr<Party> Create(User& leader, MatchType type);
  // Raises nothing.
  void Remove(Party& party);
  // Takes the user out of whichever party they are in.
  void LeaveCurrent(User& user) const;

  std::shared_ptr<Party> GetWithId(const std::string& id) const;
  std::shared_ptr<Party> GetWithUser(const User& user) const;
  std::size_t Count() const { return byId.size(); }

  Event<Party&> PartyCreated;
  Event<Party&> PartyUpdated;
  Event<Party&, PartyStatus> PartyStatusChanged;
  Event<Party&, User&> PartyKickedUser;
  Event<Party&, User&> PartyAddedUser;
  Event<Party&, User&> PartyPromotedUser;
  Event<Party&, User&> UserLeftParty;
  Event<Party&, User&, bool> InviteRightsGiven;
  // With the user whose leaving closed it. A challenge still lists its other member.
  Event<Party&, User&> PartyClosed;
  Event<Party&, User&> UserReady;
  Event<Party&> PartyRequestedMatchmaking;
  Event<Party&, User&> PlayerReturnedToLobby;

 private:
  friend class Party;

  void Unindex(const User& user, const Party& party);

  std::unordered_map<std::string, std::shared_ptr<Party>> byId;
  std::unordered_map<std::string, std::shared_ptr<Party>> byUserId;
};

}  // namespace vorrak
