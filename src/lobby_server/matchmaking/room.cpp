/*
 * Keeps the seats of one match and tells the registry of every change to them. AddUser and
 * RemoveUser alter a slot first, then notify the registry, then refresh the vacancy and raise the
 * size and full events. A user's slot decides lane and team, and AssignSlots copies that into the
 * loadouts before they are handed out. Removal holds a shared pointer to the room, which might
 * otherwise be destroyed during its own method.
 */
#include "lobby_server/matchmaking/room.h"

#include <algorithm>

#include "core/guid.h"
#include "core/log.h"
#include "engine/text.h"
#include "lobby_server/matchmaking/rooms.h"
#include "lobby_server/parties/party.h"

namespace vorrak {
namespace {

constexpr std::size_t kIdLength = 16;
constexpr std::string_view kBotSlot = "bot";
// A local match's word for a seat that anyone may take.
constexpr std::string_view kOpenSlot = "player";

// In a room of four, slots 0 and 2 play against slots 1 and 3.
TEAM_ID TeamOfSlot(int slot) {
  return slot % 2 == 0 ? TEAM_ID::TeamA : TEAM_ID::TeamB;
}

}  // namespace

Room::Room(Rooms& registry, int size, bool isChallenge)
    : registry(registry),
      serial(++registry.lastSerial),
      id(Guid::New().ToString().substr(0, kIdLength)),
      slots(size),
      isFriendChallenge(isChallenge) {}

// GetPlayersString joins the ids with commas and writes "bot" for other seats, so "a,b" or "bot"
// as an account would be misread there, while "a_b-1" passes.
bool Room::CanSeatAccount(std::string_view accountId) {
  // Unsigned, because std::isalnum is undefined for negative character values.
  const auto isPlain = [](unsigned char letter) {
    return std::isalnum(letter) || letter == '-' || letter == '_';
  };
  return !accountId.empty() && accountId != kBotSlot && accountId != kOpenSlot &&
         std::ranges::all_of(accountId, isPlain);
}

UserList Room::Occupants() const {
  UserList users = slots;
  std::erase(users, nullptr);
  return users;
}

UserList Room::Humans() const {
  UserList users = Occupants();
  std::erase_if(users, [](const auto& user) { return user->isBot; });
  return users;
}

int Room::GetTeamSize(TEAM_ID team) const {
  int count = 0;
  for (int slot = 0; slot < Size(); ++slot) count += slots[slot] && TeamOfSlot(slot) == team;
  return count;
}

bool Room::IsInMatch() const {
  return std::ranges::any_of(Humans(), &User::isInMatch);
}

bool Room::AreAllReady() const {
  // Fullness has to be tested first: a free slot is an empty pointer, which the projection would
  // dereference.
  return IsFull() && std::ranges::all_of(slots, &User::isReady);
}

bool Room::HasUser(const User& user) const {
  return std::ranges::count(Humans(), user.id, &User::id) > 0;
}

bool Room::HasParty(const Party& party) const {
  return std::ranges::count(parties, party.ID(), &Party::ID) > 0;
}

std::optional<int> Room::AddUser(User& user, TEAM_ID team) {
  if (HasUser(user)) {
    Log::Warning("Attempted to add same user to room.  Endpoint: {} | {}", user.peer.id,
                 user.loadout->ToJson());
    return std::nullopt;
  }
  if (isLaunched || !user.loadout) return std::nullopt;
  for (int slot = 0; slot < Size(); ++slot) {
    // Asked for TeamB in an empty room, this passes over slot 0 and takes slot 1.
    if (slots[slot] || (team != TEAM_ID::Undefined && team != TeamOfSlot(slot))) continue;
    slots[slot] = user.shared_from_this();
    user.loadout->team = TeamOfSlot(slot);
    registry.OnUserAdded(user, *this);
    UpdateRoomStats();
    return slot;
  }
  return std::nullopt;
}

bool Room::AddParty(Party& party) {
  // With no team named, members of a challenge take the lowest free slots in turn, so two friends
  // get 0 and 1 and face each other.
  const std::optional<TEAM_ID> team = isFriendChallenge ? TEAM_ID::Undefined : TeamWithSpace(party.Size());
  if (!team) return false;
  // Listed and indexed before anyone is seated, so that handlers of the events raised by seating
  // can already find the room through the party.
  parties.push_back(party.shared_from_this());
  registry.byPartyId[party.ID()] = shared_from_this();
  for (const auto& member : party.PartyMembers()) AddUser(*member, *team);
  return true;
}

void Room::RemoveUser(const User& user) {
  const auto slot = std::ranges::find_if(
      slots, [&](const auto& seated) { return seated && !seated->isBot && seated->id == user.id; });
  if (slot == slots.end()) return;
  // The registry lets go of the room with its last human.
  const std::shared_ptr<Room> self = shared_from_this();
  // Moving the pointer out frees the slot before the registry hears of it, and keeps the user
  // alive until the end.
  const std::shared_ptr<User> leaver = std::move(*slot);
  registry.OnUserRemoved(*leaver, *this);
  UpdateRoomStats();
}

void Room::RemoveParty(Party& party, const User* cause) {
  const std::shared_ptr<Room> self = shared_from_this();
  // ForgetParty drops the room's pointer to the party, which the event afterwards still needs.
  const std::shared_ptr<Party> kept = party.shared_from_this();
  for (const auto& member : party.PartyMembers()) RemoveUser(*member);
  ForgetParty(party);
  registry.RoomRemovedParty.Raise(*this, party, cause);
}

void Room::ForgetParty(const Party& party) {
  // The index may already point to a newer room of this party, and that entry must stay.
  if (registry.GetRoomWithParty(party).get() == this) registry.byPartyId.erase(party.ID());
  std::erase_if(parties, [&](const auto& listed) { return listed.get() == &party; });
}

void Room::Launch() {
  isLaunched = true;
  registry.UpdateVacancy(*this);
}

std::vector<PlayerLoadoutData> Room::Loadouts() {
  AssignSlots();
  std::vector<PlayerLoadoutData> loadouts;
  for (const auto& user : Occupants()) loadouts.push_back(*user->loadout);
  return loadouts;
}

std::string Room::GetPlayersString() const {
  std::vector<std::string> entries;
  for (const auto& user : slots) entries.emplace_back(user && !user->isBot ? user->id : kBotSlot);
  return Join(entries, ",");
}

// Only seated bots have data. An empty slot appears as "bot" in GetPlayersString but adds nothing
// here, so this list can be shorter.
std::string Room::GetBotDataString() {
  AssignSlots();
  std::vector<PlayerLoadoutData> bots;
  for (const auto& user : Occupants()) {
    if (user->isBot) bots.push_back(*user->loadout);
  }
  return PlayerLoadoutData::EncodeAll(bots);
}

// Each team holds half the room: with two of three seats taken in a room of six, a party of one
// still fits and a party of two does not. TeamA is tried first.
std::optional<TEAM_ID> Room::TeamWithSpace(int partySize) const {
  for (TEAM_ID team : {TEAM_ID::TeamA, TEAM_ID::TeamB}) {
    if (!isLaunched && GetTeamSize(team) + partySize <= Size() / 2) return team;
  }
  return std::nullopt;
}

// The team too, because a seated user may have sent a new loadout since.
void Room::AssignSlots() {
  for (int slot = 0; slot < Size(); ++slot) {
    if (!slots[slot]) continue;
    PlayerLoadoutData& loadout = *slots[slot]->loadout;
    loadout.Slot = slot;
    loadout.laneID = static_cast<std::int8_t>(slot);
    loadout.team = TeamOfSlot(slot);
  }
}

// A room that fills, loses a player and fills again raises RoomIsFull each time, so its handlers
// must cope with repeats.
void Room::UpdateRoomStats() {
  registry.UpdateVacancy(*this);
  if (!IsEmpty()) registry.RoomSizeUpdated.Raise(*this);
  if (IsFull()) registry.RoomIsFull.Raise(*this);
}

}  // namespace vorrak
