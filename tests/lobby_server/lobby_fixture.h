#pragma once

#include <deque>
#include <tuple>

#include "net/call_listeners.h"
#include "net/link/client_link.h"
#include "support/lobby/test_lobby.h"

namespace vorrak {

// A connection to the lobby with no client behind it: it sends what the test says and keeps what it is sent.
class Visitor : public Object {
 public:
  Visitor(World& world, int port, const backend::Login& account);

  template <class... Args>
  void Call(std::string_view callName, const Args&... args) {
    link.Send(CallListeners::Encode(callName, BitStream::Of(args...)));
  }

  // The names of the calls that came since it was last asked.
  std::vector<std::string> News();
  int Count(std::string_view callName) const;
  // The leading arguments of the latest call of that name. Throws when there was none.
  template <class... Args>
  std::tuple<Args...> Last(std::string_view callName) const {
    BitStream arguments = Find(callName);
    return {arguments.Read<Args>()...};
  }
  template <class Argument = std::string>
  Argument First(std::string_view callName) const {
    return std::get<0>(Last<Argument>(callName));
  }

  PlayerLoadoutData Loadout() const { return {.AccountID = id, .SelectedHero = "hero", .DisplayName = name}; }
  void FindMatch(int players) { Call("FindMatchForUser", Loadout(), players, false, false); }
  std::string RoomId() const { return First("RegisterLobbyRoom"); }

  World& world;
  const std::string id;
  const std::string name;
  ClientLink link{kCallLink};
  Event<std::string, BitStream> Heard;

 private:
  BitStream Find(std::string_view callName) const;

  std::vector<std::pair<std::string, BitStream>> calls;
  std::size_t callsReported = 0;
};

class LobbyFixture : public testing::Test {
 protected:
  // As the lobby's scene has them.
  static constexpr double kBotSeconds = 10;
  static constexpr double kLongBotSeconds = 15;
  // Enough for a full room to wait, and for its match server to start.
  static constexpr double kLaunchSeconds = 2.5;

  explicit LobbyFixture(const TestLobbyOptions& options = {},
                        const std::filesystem::path& title = TestBackend::SmallTitle());

  // The same name is the same account. The first only connects; the second also announces the player.
  Visitor& Connect(const std::string& name);
  Visitor& Join(const std::string& name);
  // Makes a party of them, led by the first, in which everyone is ready. Gives its id.
  std::string FormParty(MatchType type, const std::vector<Visitor*>& members);
  // Lets calls, the backend's answers and the replies go round.
  void Settle() { group.StepFrames(6); }
  void ClearNews();

  LobbyServerBuilder& Server() { return lobby.Server(); }
  // An argument on the command line of each match server that has been started.
  std::vector<std::string> Launched(const std::string& key);

  WorldGroup group;
  TestBackend backend;
  TestLobby lobby;
  std::deque<Visitor> visitors;
};

}  // namespace vorrak
