/*
 * Ties a view to its id in the world's MatchLink, which routes calls and state by that id. An
 * authored id is registered on waking, others through SetId.
 */
#include "net/network_view.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "net/replication/match_link.h"

namespace vorrak {

VORRAK_TYPE(NetworkView);

void NetworkView::Describe(Type<NetworkView>& type) {
  type.Field("id", &NetworkView::authoredId).Field("observed", &NetworkView::observed);
}

Handle<NetworkView> NetworkView::Find(ViewId id) {
  return PerWorld<MatchLink>().Find(id);
}

void NetworkView::SetId(ViewId newId) {
  // Must precede the assignment, because Register clears the entry under the old id. Going from 5
  // to 9, it empties 5 and fills 9; with id already 9, entry 5 would still lead here.
  PerWorld<MatchLink>().Register(*this, newId);
  id = newId;
  isProxy = Network::IsClient();
  for (const Handle<Collider>& collider : Host().GetComponentsInChildren<Collider>(Inactive::Include)) {
    collider->orderKey = id.id;
  }
}

bool NetworkView::IsMine() const {
  // isProxy keeps what held when the id was set, so a proxy does not become an original once its
  // link ends.
  return !isProxy && !Network::IsClient();
}

void NetworkView::Send(std::string_view name, const Recipients& to, const BitStream& arguments) {
  PerWorld<MatchLink>().Call(*this, name, to, arguments);
}

void NetworkView::Observe(Handle<NetworkComponent> component) {
  observed = component;
}

float NetworkView::SendRateFor(Peer peer) const {
  // Outranks any rate set for the peer. A rate above the link's own does not speed the state up.
  if (onlyRecipient && peer != *onlyRecipient) return 0;
  const auto found = sendRates.find(peer);
  return found == sendRates.end() ? Network::SendRate() : found->second;
}

void NetworkView::Awake() {
  // Zero means no authored id, and an id already assigned is kept.
  if (authoredId != 0 && !id.IsAssigned()) SetId({authoredId});
}

NetworkView& NetworkComponent::View() const {
  if (!cachedView) cachedView = GetComponent<NetworkView>();
  return *cachedView;
}

}  // namespace vorrak
