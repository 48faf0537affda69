/*
 * Encodes one sample of each call that Ledger describes. Names and argument types must match
 * Ledger::Describe and its handlers, in order, because the stream is built from the types given
 * here while the receiver reads by the handler's signature.
 */
#include "fuzz/support/call_seeds.h"

#include "fuzz/support/ledger.h"
#include "net/call_listeners.h"

namespace vorrak {

std::vector<Bytes> LedgerCalls() {
  MatchResultsParams results;
  results.accountID = "ann";
  results.waveReached = 7;
  LobbyPartyMember member{.isReady = true, .accountID = "bob", .userName = "Bob", .isLeader = true};
  const std::vector<FriendStatus> friends{{"cid", FriendStatusType::InParty}};
  // The numbers need their full widths: 200 does not fit a signed byte, 70000 needs more than 16
  // bits, and 1 << 40 more than 32. The explicit types keep an argument from being written as a
  // plain int.
  return {
      CallListeners::Encode("Numbers",
                            BitStream::Of(true, std::int8_t{-3}, std::uint8_t{200}, std::int16_t{-300},
                                          std::int32_t{70000}, std::int64_t{1} << 40, 1.5f, 2.5)),
      CallListeners::Encode("Texts", BitStream::Of(std::string("hello"), std::vector<std::string>{"a", "b"},
                                                   std::optional<std::string>("c"))),
      CallListeners::Encode("Places", BitStream::Of(Vec3(1, 2, 3), Quat(1, 0, 0, 0), Peer{2}, ViewId{1})),
      CallListeners::Encode("Records", BitStream::Of(friends, std::vector{member}, std::optional(results))),
      CallListeners::Encode("Nested", BitStream::Of(BitStream::Of(std::string("inner"), 4))),
      CallListeners::Encode("Status", BitStream::Of(ConnectionError::TokenExpired)),
      CallListeners::Encode("Owned", BitStream::Of(5)),
      CallListeners::Encode("Ordered", BitStream::Of(std::string("from the server"))),
  };
}

}  // namespace vorrak
