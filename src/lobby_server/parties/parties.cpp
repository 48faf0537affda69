/*
 * Keeps each open party findable by its own id and by its members' ids: Create and Party::Add make
 * the entries, while Remove and Party::TakeOut drop them, the members' ones through Unindex.
 */
#include "lobby_server/parties/parties.h"

#include "lobby_server/lookup.h"

namespace vorrak {

std::shared_ptr<Party> Parties::Create(User& leader, MatchType type) {
  const auto party = std::make_shared<Party>(*this, leader, GetPartySizeForMatchType(type),
                                             GetTotalPlayersForGameType(type));
  leader.isReady = false;
  // Both entries are made before the event, so a listener can already find the party.
  byId[party->ID()] = party;
  byUserId[leader.id] = party;
  PartyCreated.Raise(*party);
  return party;
}

void Parties::Remove(Party& party) {
  // The maps may hold the last owners, and the party's ID is still read after its members are
  // unindexed.
  const std::shared_ptr<Party> kept = party.shared_from_this();
  for (const auto& member : party.PartyMembers()) Unindex(*member, party);
  byId.erase(party.ID());
}

void Parties::LeaveCurrent(User& user) const {
  if (const std::shared_ptr<Party> party = GetWithUser(user)) party->Leave(user);
}

std::shared_ptr<Party> Parties::GetWithId(const std::string& id) const {
  return Lookup(byId, id);
}

std::shared_ptr<Party> Parties::GetWithUser(const User& user) const {
  return Lookup(byUserId, user.id);
}

void Parties::Unindex(const User& user, const Party& party) {
  // A user who has since been entered under another party keeps that entry.
  if (GetWithUser(user).get() == &party) byUserId.erase(user.id);
}

}  // namespace vorrak
