/*
 * Folds the arguments of its calls into taken, so that decoded values are put to use. Describe
 * ties each name to a handler and to who may send it. Among the calls only Ordered changes state,
 * the list that WriteState and ReadState carry across the link.
 */
#include "fuzz/support/ledger.h"

namespace vorrak {

VORRAK_TYPE(Ledger);

void Ledger::Describe(Type<Ledger>& type) {
  // A link carries a hash of the name, so these texts must equal the ones passed to
  // CallListeners::Encode.
  type.Call("Numbers", &Ledger::Numbers, From::Client)
      .Call("Texts", &Ledger::Texts, From::Anyone)
      .Call("Places", &Ledger::Places, From::Client)
      .Call("Records", &Ledger::Records, From::Anyone)
      .Call("Nested", &Ledger::Nested, From::Client)
      .Call("Status", &Ledger::Status, From::Anyone)
      .Call("Owned", &Ledger::Owned, From::Owner)
      .Call("Ordered", &Ledger::Ordered, From::Server);
}

void Ledger::WriteState(BitStream& stream) {
  stream.Write(state);
}

void Ledger::ReadState(BitStream& stream, double) {
  stream.ReadInto(state);
}

void Ledger::Numbers(bool flag, std::int8_t tiny, std::uint8_t byte, std::int16_t small, std::int32_t number,
                     std::int64_t large, float single, double precise) {
  taken += flag + tiny + byte + small + static_cast<std::size_t>(number + large) + (single == precise);
}

void Ledger::Texts(const std::string& text, const std::vector<std::string>& list,
                   const std::optional<std::string>& maybe) {
  // A missing text counts as an empty one. The seed call, with "hello", two list entries and "c",
  // adds 5 + 2 + 1 = 8.
  taken += text.size() + list.size() + maybe.value_or("").size();
}

void Ledger::Places(Vec3 position, Quat rotation, Peer peer, ViewId view) {
  taken += (position.x == rotation.w) + static_cast<std::size_t>(peer.id + view.id);
}

void Ledger::Records(const std::vector<FriendStatus>& friends, const std::vector<LobbyPartyMember>& party,
                     const std::optional<MatchResultsParams>& results) {
  taken += friends.size() + party.size();
  // Goes through the conversion to MatchResults too, so the optional record is used beyond being
  // decoded.
  if (results) taken += MatchResults::From(*results).GetTierReached();
}

void Ledger::Nested(const BitStream& inner) {
  taken += inner.BytesRemaining();
}

void Ledger::Status(ConnectionError error) {
  taken += EnumName(error).size();
}

void Ledger::Owned(int number) {
  // A negative number wraps in unsigned arithmetic: -1 lowers taken by one.
  taken += static_cast<std::size_t>(number);
}

void Ledger::Ordered(const std::string& text) {
  state.push_back(text);
}

}  // namespace vorrak
