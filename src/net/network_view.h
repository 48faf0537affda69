#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/bit_stream.h"
#include "engine/component.h"

namespace vorrak {

class NetworkComponent;

// `All` is `Others` and then, inside the send, this program's own receivers. A server or a world without
// a link receives what it sends to `Server` in the same way. A client reaches no one but its server.
enum class To { Server, Others, All };

using Recipients = std::variant<To, Peer, std::vector<Peer>>;

// Gives an object one identity in every program of a match, and carries its calls and state. Calls and
// state are reliable and keep one order across all views.
//
//   NetworkView: {id: 1}        # a scene's own object
//   NetworkView: {observed: .}  # streams the state of the first NetworkComponent there
class NetworkView : public Component {
 public:
  static void Describe(Type<NetworkView>& type);

  // Also finds the view of an inactive object.
  static Handle<NetworkView> Find(ViewId id);
  template <class T>
  static Handle<T> FindComponent(ViewId id) {
    const Handle<NetworkView> view = Find(id);
    return view ? view->GetComponent<T>() : nullptr;
  }

  ViewId Id() const { return id; }
  // Takes an id from Network::AllocateViewId on the server, and the same id on each client.
  void SetId(ViewId newId);
  // Whether this is the original. The server has the originals, and clients have proxies.
  bool IsMine() const;

  // The one client whose `From::Owner` calls the server accepts. None at first.
  Peer Owner() const { return owner; }
  void SetOwner(Peer peer) { owner = peer; }

  // Calls `name` on every component of the object that declares it, enabled or not. The arguments must
  // have exactly the handler's types: an `int` is no `std::int8_t`, and a `double` no `float`.
  // Peers that are not connected are skipped.
  template <class... Args>
  void Call(std::string_view name, const Recipients& to, const Args&... args) {
    Send(name, to, BitStream::Of(args...));
  }
  void Send(std::string_view name, const Recipients& to, const BitStream& arguments);

  // The component whose state the server streams, at the link's send rate and only when it has changed.
  Handle<NetworkComponent> Observed() const { return observed; }
  void Observe(Handle<NetworkComponent> component);
  // Keeps the state from every other client.
  void SendStateOnlyTo(Peer peer) { onlyRecipient = peer; }
  // Slows the state down for one client. At 0 it gets none.
  void SetSendRate(Peer peer, float perSecond) { sendRates[peer] = perSecond; }
  float SendRateFor(Peer peer) const;

 private:
  void Awake() override;

  int authoredId = 0;
  Handle<NetworkComponent> observed;

  ViewId id;
  Peer owner;
  bool isProxy = false;
  std::optional<Peer> onlyRecipient;
  std::map<Peer, float> sendRates;
};

// A component beside a NetworkView. Receiving calls does not need this base; streaming state does.
class NetworkComponent : public Component {
 public:
  // Throws when the object has none.
  NetworkView& View() const;

  // On the server, for the observed component of an enabled view. Writing nothing is legal.
  virtual void WriteState(BitStream&) {}
  // On a client, with all that WriteState wrote, and the server time at which it did.
  virtual void ReadState(BitStream&, double /*sentAt*/) {}
  // On every copy that Network::Instantiate makes, once it has woken and has its id.
  virtual void OnNetworkInstantiate() {}

 private:
  mutable Handle<NetworkView> cachedView;
};

}  // namespace vorrak
