/*
 * Keeps the pending invitations in byInviter, with byId holding an iterator to each, and has
 * Create fill both and Conclude empty both before an event is raised, so a listener can look up a
 * new invitation but no longer a concluded one.
 */
#include "lobby_server/parties/invitations.h"

#include "core/guid.h"

namespace vorrak::matchmaking {

void Invitations::Create(const User& from, const User& recipient, MatchType matchType, std::string partyID) {
  const auto invitation =
      std::make_shared<Invitation>(Invitation{Guid::New().ToBase64(), from.shared_from_this(),
                                              recipient.shared_from_this(), std::move(partyID), matchType});
  // Multimap iterators stay valid while other entries come and go, so byId can hold this one until
  // its own entry is extracted.
  byId[invitation->id] = byInviter.emplace(from.id, invitation);
  InvitationCreated.Raise(*invitation);
}

void Invitations::Conclude(const std::string& id, InvitationStatus status) {
  const auto entry = byId.extract(id);
  // A second call for the same id ends here, so a late expiry cannot change an invitation that was
  // already accepted.
  if (!entry) return;
  const std::shared_ptr<Invitation> invitation = byInviter.extract(entry.mapped()).mapped();
  invitation->status = status;
  if (status == InvitationStatus::Accepted) UserAcceptedInvitation.Raise(*invitation);
  InvitationRemoved.Raise(*invitation);
}

std::shared_ptr<const Invitation> Invitations::FindByID(const std::string& id) const {
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second->second;
}

std::vector<std::shared_ptr<const Invitation>> Invitations::FindAllByUser(const User& inviter) const {
  std::vector<std::shared_ptr<const Invitation>> sent;
  for (auto [next, end] = byInviter.equal_range(inviter.id); next != end; ++next)
    sent.push_back(next->second);
  return sent;
}

}  // namespace vorrak::matchmaking
