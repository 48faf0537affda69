#include "tools/bench/bench_player.h"

#include "engine/engine.h"
#include "net/connect_token.h"
#include "net/service_access.h"
#include "tools/scripted_player/match_lineup.h"

namespace vorrak {
namespace {

constexpr int kFrameRate = 30;
// Ample for a player that may wait its turn on a busy machine: a token is checked only when it arrives.
constexpr auto kTokenLife = std::chrono::minutes(10);

}  // namespace

const ScriptedPlayer& JoinAsBench(const std::string& backendUrl, const std::string& secret,
                                  const std::string& accountID, int port, int lanes) {
  World::Current().targetFrameRate = kFrameRate;
  ServiceAccess::Current().backendUrl = backendUrl;
  const ConnectToken token = ConnectToken::Issue(TokenKey::FromSecret(secret), accountID, Audience::Match,
                                                 Time::UtcNow() + kTokenLife);
  return ScriptedPlayer::Join({.loadout = StockLoadout(accountID, "Bench"),
                               .server = {"127.0.0.1", port},
                               .lanes = lanes,
                               .token = WithToken(token)});
}

}  // namespace vorrak
