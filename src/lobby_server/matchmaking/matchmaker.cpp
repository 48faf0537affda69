/*
 * Turns requests from players and parties into seats in rooms and carries each room to its launch.
 * A request gives up earlier seats, then joins an available room or opens one, usually with a
 * timer that fills the free seats with bots. Seating raises the registry's events, which come back
 * here to update clients and, once a room is full, to start the short wait before launch. Delayed
 * steps hold their room by shared pointer and check its state again when they run. Init must come
 * before any request, since it sets the handles and subscriptions used throughout.
 */
#include "lobby_server/matchmaking/matchmaker.h"

#include "content/bots/bot_generator.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/matchmaking/rooms.h"
#include "lobby_server/parties/parties.h"

namespace vorrak {
namespace {

// Lets the players see who is in their room.
constexpr double kFullRoomSeconds = 1.3;
constexpr int kPracticeRoomSize = 2;
constexpr int kLargestRoomSize = 6;
constexpr int kBotRating = 0;
constexpr int kBotLevel = 1;

// Accepts 2, 4 and 6. The size must be even because the slots alternate between two teams.
bool IsRoomSize(int size) {
  return size > 0 && size <= kLargestRoomSize && size % 2 == 0;
}

}  // namespace

VORRAK_TYPE(Matchmaker);

void Matchmaker::Describe(Type<Matchmaker>& type) {
  type.Field("botGenerator", &Matchmaker::botGenerator)
      .Field("botTimer1v1", &Matchmaker::botTimer1v1)
      .Field("botTimer3v3", &Matchmaker::botTimer3v3)
      .Call("FindMatchForUser", &Matchmaker::FindMatchForUser, From::Client)
      .Call("UserExitedMatchmaking", &Matchmaker::UserExitedMatchmaking, From::Client)
      .Call("SetReady", &Matchmaker::SetReady, From::Client)
      .Call("SetUnready", &Matchmaker::SetUnready, From::Client);
}

void Matchmaker::Init(IServerAdapter& newLobby, Rooms& newRooms, Parties& newParties, Users& newUsers) {
  lobby = newLobby;
  rooms = newRooms;
  parties = newParties;
  users = newUsers;
  rooms->RoomIsFull.Add(*this, &Matchmaker::OnRoomIsFull);
  rooms->RoomAddedUser.Add(*this, &Matchmaker::OnUserAdded);
  rooms->RoomRemovedParty.Add(*this, &Matchmaker::OnPartyRemoved);
  // A room without humans has no one left to tell.
  rooms->RoomRemovedUser.Add(*this, [this](Room& room) {
    if (!room.IsEmpty()) SendRoomUpdate(room);
  });
}

void Matchmaker::FindMatchForUser(const PlayerLoadoutData& loadout, int numPlayers, bool isPractice,
                                  bool isOnboarding, CallInfo call) {
  Log::Message("Finding match for user {} numP: {} isPractice {}", loadout.AccountID, numPlayers,
               BoolText(isPractice));
  const std::shared_ptr<User> user = users->GetActing(call.sender, loadout.AccountID);
  if (!user) return Log::Warning("User does not exist: {}", loadout.AccountID);
  // Practice ignores the requested count and opens a room of two, so only other requests need a
  // valid size. Up to here nothing about the user has changed, so a refused request leaves party
  // and seats as they were.
  if (!isPractice && !IsRoomSize(numPlayers)) return Log::Warning("No match has {} players", numPlayers);

  parties->LeaveCurrent(*user);
  user->loadout = loadout;
  user->isInMatchmaking = true;
  if (isPractice) {
    StartPractice(*user, isOnboarding);
  } else {
    SeatAlone(*user, numPlayers);
  }
}

void Matchmaker::UserExitedMatchmaking(const std::string& playerId, CallInfo call) {
  Log::Message("Player request removal from matchmaking");
  const std::shared_ptr<User> user = users->GetActing(call.sender, playerId);
  if (!user) return LogInfo("User {} is null.", playerId);
  user->isReady = false;
  user->isInMatch = false;
  user->isInMatchmaking = false;

  const std::shared_ptr<Party> party = parties->GetWithUser(*user);
  const std::shared_ptr<Room> room = party ? rooms->GetRoomWithParty(*party) : nullptr;
  if (!party) {
    LogInfo("Player is solo. Remove from room.");
  } else if (room && room->IsLaunched()) {
    // Its match has begun: there is no search to leave, and the others' places in it are their own.
    LogInfo("The party's match has begun; only the player leaves the search.");
  } else if (room) {
    LogInfo("User in a room. Removing the party.");
    // This raises RoomRemovedParty, and OnPartyRemoved then returns the members to the lobby and
    // tells them who left. That is why only the branch without a room calls ReturnToLobby itself.
    room->RemoveParty(*party, user.get());
  } else {
    party->ChangeStatus(PartyStatus::InLobby);
    ReturnToLobby(*party);
  }
  // Also one who took a seat alone and joined a party afterwards.
  rooms->RemoveAllWithUser(*user);
}

// Check this before FindMatchForParty, which does not do so itself: Room::AddUser refuses a user
// without a loadout, and Room::AddParty would still list the party with that member unseated.
bool Matchmaker::CanMatch(const Party& party) {
  return IsRoomSize(party.MatchPlayerSize()) &&
         std::ranges::all_of(party.PartyMembers(),
                             [](const auto& member) { return member->loadout.has_value(); });
}

void Matchmaker::FindMatchForParty(Party& party) {
  party.ChangeStatus(PartyStatus::InMatchmaking);
  if (const std::shared_ptr<Room> previous = rooms->GetRoomWithParty(party)) {
    Log::Warning("A party asked for a match while a room still held it; it leaves that room first");
    // Drops only the link between party and room. RemoveParty would raise RoomRemovedParty and set
    // the party back to InLobby in the middle of its new search; the seats are given up in the
    // loop below instead.
    previous->ForgetParty(party);
  }
  for (const auto& member : party.PartyMembers()) {
    rooms->RemoveAllWithUser(*member);
    member->isInMatchmaking = true;
  }
  Log::Message("Finding Room for party.");

  const int roomSize = party.MatchPlayerSize();
  // A challenge opens a room of its own without looking for others, and starts no bot timer.
  if (party.IsChallenge()) {
    rooms->Create(roomSize, party);
  } else if (const std::shared_ptr<Room> found = rooms->FindAvailable(roomSize, party)) {
    Log::Message("Found room with id: {}", found->ID());
    Log::Message("Adding party.");
    found->AddParty(party);
  } else {
    Log::Message("Did not find room. Creating.");
    const std::shared_ptr<Room> room = rooms->Create(roomSize, party);
    Log::Message("Created. Starting bot timer.");
    StartBotTimer(*room, botTimer3v3);
  }
}

void Matchmaker::PartyClosed(Party& party) {
  const std::shared_ptr<Room> room = rooms->GetRoomWithParty(party);
  if (!room) return;
  // A challenger whose friend walks out of the match plays on.
  if (room->IsLaunched()) {
    room->ForgetParty(party);
  } else {
    // No member asked for this, so the cause is null and the party is sent an empty name.
    room->RemoveParty(party, nullptr);
  }
}

void Matchmaker::SetReady(const std::string& roomId, const std::string& playerId, CallInfo call) {
  SetReadyStatus(true, roomId, playerId, call.sender);
}

void Matchmaker::SetUnready(const std::string& roomId, const std::string& playerId, CallInfo call) {
  SetReadyStatus(false, roomId, playerId, call.sender);
}

void Matchmaker::SetReadyStatus(bool isReady, const std::string& roomId, const std::string& playerId,
                                Peer sender) {
  const std::shared_ptr<User> user = users->GetActing(sender, playerId);
  const std::shared_ptr<Room> room = rooms->GetWithID(roomId);
  // Being a known user is not enough: the player must sit in the room whose state is to change.
  if (!user || !room || !room->HasUser(*user)) return;
  user->isReady = isReady;
  std::vector<Peer> others = room->Endpoints();
  std::erase(others, sender);
  lobby->RPC(others, "SetPlayerReady", playerId, isReady);
  // AreAllReady also requires a full room, so readiness can only shorten the wait that began when
  // the room filled. That timer still fires later, and Launch then does nothing.
  if (room->AreAllReady()) Launch(*room);
}

void Matchmaker::StartPractice(User& user, bool isOnboarding) {
  Log::Message("It's a training match");
  rooms->RemoveAllWithUser(user);
  const std::shared_ptr<Room> room = rooms->Create(kPracticeRoomSize, user, isOnboarding);
  // Must be set before AddBot, because BotRating and the generator both read it. Otherwise the
  // bot's rating would be drawn near the human's instead of being 0.
  room->isPractice = true;
  AddBot(*room);
}

void Matchmaker::SeatAlone(User& user, int roomSize) {
  const std::shared_ptr<Room> found = rooms->FindAvailable(roomSize);
  rooms->RemoveAllWithUser(user, found.get());
  if (found) {
    Log::Message("We have found a room for the player!");
    found->AddUser(user);
    return;
  }
  Log::Message("Initiating bot timer");
  StartBotTimer(*rooms->Create(roomSize, user, false),
                roomSize == kLargestRoomSize ? botTimer3v3 : botTimer1v1);
}

void Matchmaker::StartBotTimer(Room& waiting, float seconds) {
  After(seconds, [this, room = waiting.shared_from_this()] {
    if (room->IsLaunched() || room->IsEmpty()) return;
    // The number of free seats is read once, before the bots change it: with two of six taken,
    // four bots are added. The last one fills the room, which starts the wait before launch.
    for (int free = room->Size() - room->PlayerCount(); free > 0; --free) AddBot(*room);
    // OnUserAdded sends nothing for a bot, so the humans get a single update after all the bots
    // are seated.
    SendRoomUpdate(*room);
  });
}

// The room keeps its own shared pointer to a bot that it seats; if no seat is free, the new bot is
// simply dropped.
void Matchmaker::AddBot(Room& room) {
  room.AddUser(
      *User::Bot(botGenerator->Generate(BotRating(room), kBotLevel, room.isPractice, room.isOnboarding)));
}

// The bot's rating is drawn here, where the seats show it, near the humans' own; the match server holds it
// within the same spread of their ratings as the backend has them.
int Matchmaker::BotRating(const Room& room) {
  if (room.isPractice) return kBotRating;
  // Wider than a rating, so that adding several large ones cannot overflow.
  std::int64_t sum = 0;
  int humans = 0;
  for (const auto& human : room.Humans()) {
    if (!human->loadout) continue;
    sum += human->loadout->Rating;
    ++humans;
  }
  // Without a human's loadout there is nothing to average, and the division below would be by
  // zero.
  if (humans == 0) return kBotRating;
  const int average = static_cast<int>(sum / humans);
  // Humans rated 1000 and 1301 average 1150, as integer division drops the half. The floor of 0
  // keeps the draw around a low average from going negative.
  return std::max(average + Random::Shared().Range(-kBotRatingSpread, kBotRatingSpread), 0);
}

// Several paths lead here for one room: everyone being ready, and a timer for each time that it
// filled. The first call to pass marks the room as launched before raising the event, so later or
// nested calls return at once.
void Matchmaker::Launch(Room& room) {
  if (room.IsLaunched() || room.IsEmpty()) return;
  Log::Message("Room is full, requesting game");
  room.Launch();
  RoomReadyForMatch.Raise(room);
}

void Matchmaker::ReturnToLobby(Party& party) {
  for (const auto& member : party.PartyMembers()) {
    party.SetReady(*member, false);
    member->isInMatch = false;
    member->isInMatchmaking = false;
  }
  party.ChangeStatus(PartyStatus::InLobby);
}

void Matchmaker::OnUserAdded(User& user, Room& room) {
  Log::Message("User added to Room: {} Size is now {}", room.ID(), room.PlayerCount());
  if (user.isBot) return;
  // The client has to name this id in SetReady and SetUnready.
  lobby->RPC(user.peer, "RegisterLobbyRoom", room.ID());
  SendRoomUpdate(room);
}

// A seat that is given up during the wait goes to a bot of the match server's own.
void Matchmaker::OnRoomIsFull(Room& full) {
  After(kFullRoomSeconds, [this, room = full.shared_from_this()] { Launch(*room); });
}

// Runs after the members have lost their seats, so the recipients come from the party's own list
// and not from the room. The member who caused the removal is told as well.
void Matchmaker::OnPartyRemoved(Room&, Party& party, const User* cause) {
  LogInfo("Room removed party.");
  ReturnToLobby(party);
  lobby->RPC(PeersOf(party.PartyMembers()), "PartyExitedMatchmaking", cause ? cause->name : "");
}

// Only humans who are not in a match receive the update, but the loadouts that it carries include
// the bots. Loadouts also refreshes slot, lane and team first, so clients see the current seating.
void Matchmaker::SendRoomUpdate(Room& room) {
  Log::Message("Room updated with {} humans", room.HumanCount());
  lobby->RPC(PeersOf(NotInMatch(room.Humans())), "UpdateRoom", 0, room.Loadouts());
}

}  // namespace vorrak
