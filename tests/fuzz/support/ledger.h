// A receiver that declares a call for every kind of argument that a link carries, so that the fuzzer
// reaches each decoder and each check of who may send what.
#pragma once

#include "content/records/friend_status.h"
#include "content/records/lobby_party_member.h"
#include "content/records/match_results.h"
#include "net/connection.h"
#include "net/network_view.h"

namespace vorrak {

class Ledger : public NetworkComponent {
 public:
  static void Describe(Type<Ledger>& type);

  void WriteState(BitStream& stream) override;
  void ReadState(BitStream& stream, double sentAt) override;

  // What was taken, in a form the handlers must fully read to build.
  std::size_t taken = 0;

 private:
  void Numbers(bool flag, std::int8_t tiny, std::uint8_t byte, std::int16_t small, std::int32_t number,
               std::int64_t large, float single, double precise);
  void Texts(const std::string& text, const std::vector<std::string>& list,
             const std::optional<std::string>& maybe);
  void Places(Vec3 position, Quat rotation, Peer peer, ViewId view);
  void Records(const std::vector<FriendStatus>& friends, const std::vector<LobbyPartyMember>& party,
               const std::optional<MatchResultsParams>& results);
  void Nested(const BitStream& inner);
  void Status(ConnectionError error);
  void Owned(int number);
  void Ordered(const std::string& text);

  std::vector<std::string> state;
};

}  // namespace vorrak
