/*
 * Turns a room that is ready into a cluster start request and matches the answer to that room.
 * RequestGameInstance puts a fresh key on the command line and files the room under it. Both
 * answer handlers read the key back from the request's command line, which takes the room out of
 * the map. Init has to run before the first request, since it sets the cluster service.
 */
#include "lobby_server/cluster/game_server_requestor.h"

#include "core/command_line_args_parser.h"
#include "core/guid.h"
#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/cluster/master_server.h"
#include "lobby_server/matchmaking/room.h"

namespace vorrak {
namespace {

constexpr std::string_view kKeyPrefix = "key=";

// "2017-05-04-13-07"
std::string MinuteText(DateTime time) {
  // "2017-05-04 13:07" is 16 characters long, so the seconds are cut off. The space has to go
  // because the result becomes part of one argument on a command line that is split at spaces.
  constexpr std::size_t kUpToMinutes = 16;
  return Replace(Replace(DateText(time).substr(0, kUpToMinutes), " ", "-"), ":", "-");
}

}  // namespace

VORRAK_TYPE(GameServerRequestor);

void GameServerRequestor::Describe(Type<GameServerRequestor>& type) {
  type.Field("host", &GameServerRequestor::host)
      .Field("port", &GameServerRequestor::port)
      .Field("logDir", &GameServerRequestor::logDir);
}

void GameServerRequestor::Init(IMasterServer& adapter) {
  // Comes before the connection, because it replaces the host and port that the scene gave.
  if (World::Current().options.isHeadless) ReadCommandLine();
  masterServer = adapter;
  Log::Message("Connecting to the cluster master at {}:{}", host, port);
  adapter.Connect(host, port);
  adapter.RequestedInstanceSuccess.Add(*this, &GameServerRequestor::OnInstanceStarted);
  adapter.RequestedInstanceError.Add(*this, &GameServerRequestor::OnInstanceStopped);
}

std::string GameServerRequestor::RequestGameInstance(Room& room, const std::string& deploymentEnv,
                                                     int timeZoneOffset) {
  const std::string key = Guid::New().ToString();
  // With the key k1 and the folder logs/, the line ends in "key=k1 -logfile
  // logs/k1_2017-05-04-13-07.log". The key must stay a token of its own between spaces, or
  // GetRoomFromCmdArgs cannot find it.
  const std::string cmdArgs = fmt::format(
      "isOnboarding={} numPlayers={} botData={} isPractice={} PlayersSlots={} timeZoneOffset={} {}{} "
      "-logfile {}{}_{}.log",
      BoolText(room.isOnboarding), room.HumanCount(), room.GetBotDataString(), BoolText(room.isPractice),
      room.GetPlayersString(), timeZoneOffset, kKeyPrefix, key, logDir, key, MinuteText(Time::LocalNow()));
  Log::Message("Requesting Game Instance with arguments: \n{}", cmdArgs);
  // Filed before the routine starts, so that even an immediate answer finds the room. The map
  // shares ownership and keeps the room alive until then.
  roomDict[key] = room.shared_from_this();
  StartRoutine(masterServer->StartGameInstance(deploymentEnv, cmdArgs));
  return key;
}

void GameServerRequestor::OnDestroy() {
  if (masterServer) masterServer->Disconnect();
}

void GameServerRequestor::ReadCommandLine() {
  host = CommandLineArgsParser::Parse("clusterIP");
  const std::optional<int> givenPort = ParseInt(CommandLineArgsParser::Parse("clusterPort"));
  if (host.empty() || !givenPort)
    throw std::runtime_error("clusterIP=ADDRESS and clusterPort=NUMBER are needed");
  port = *givenPort;
}

void GameServerRequestor::OnInstanceStarted(const ClusterStartRequest& request) {
  const ClusterInstance& instance = request.instance.value();
  const GameServer server{GetRoomFromCmdArgs(request.commandLine), instance.node.publicAddress, instance.port,
                          instance.processId};
  Log::Message(
      "Match Server succesfully started with following configuration:{{\n\tip: {},\n\tport: {},\n"
      "\tInstanceType: {},\n\tPID: {},\n\tcmdArgs: {}\n}}\n",
      server.ip, server.port, request.instanceType, instance.processId, request.commandLine);
  // A key that is unknown or already used gives no room. The start is then logged, but nobody is
  // told.
  if (server.room) InstanceStarted.Raise(server);
}

void GameServerRequestor::OnInstanceStopped(const ClusterStartRequest& request) {
  // The lookup also removes the entry, so a failed start no longer counts as pending.
  const std::shared_ptr<Room> room = GetRoomFromCmdArgs(request.commandLine);
  if (room) Log::Warning("No match server started for room {}: {}", room->ID(), request.error);
  if (request.instance) InstanceStopped.Raise(request.instance->processId);
}

std::shared_ptr<Room> GameServerRequestor::GetRoomFromCmdArgs(const std::string& cmdArgs) {
  for (const std::string& token : Split(cmdArgs, " ")) {
    if (!token.starts_with(kKeyPrefix)) continue;
    // For "key=k1" this looks up k1. Extracting hands the room over and removes its entry in one
    // step, so a second answer with the same key gets null.
    const auto entry = roomDict.extract(token.substr(kKeyPrefix.size()));
    return entry ? entry.mapped() : nullptr;
  }
  return nullptr;
}

}  // namespace vorrak
