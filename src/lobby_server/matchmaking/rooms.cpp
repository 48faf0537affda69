/*
 * Creates rooms, finds them again by id, user or party, and drops them once they are empty. A room
 * enters byId in List and leaves it in Remove; withVacancy follows from that, since UpdateVacancy
 * admits a room only while it is in byId, has space and is not launched. Room, as a friend, can
 * reach the private OnUserAdded and OnUserRemoved, which keep byUserId in step and raise the
 * events.
 */
#include "lobby_server/matchmaking/rooms.h"

#include "core/log.h"
#include "lobby_server/lookup.h"
#include "lobby_server/parties/party.h"

namespace vorrak {
namespace {

// Hands the test's result back unchanged, so it can sit in an && chain: for a room of size 4 when
// 6 is asked for, "Not the same roomsize." is logged and the later tests are not run.
bool LogTest(bool passes, std::string_view passed, std::string_view failed) {
  WriteLog(LogLevel::Info, passes ? passed : failed);
  return passes;
}

}  // namespace

std::shared_ptr<Room> Rooms::Create(int size, User& first, bool isOnboarding) {
  const auto room = std::make_shared<Room>(*this, size, false);
  room->isOnboarding = isOnboarding;
  // UpdateVacancy keeps out a room that is not in byId, so FindAvailable cannot return this one
  // until List has run.
  room->AddUser(first);
  List(*room);
  Log::Message("Creating new room for {} players with ID {}", size, room->ID());
  return room;
}

std::shared_ptr<Room> Rooms::Create(int size, Party& party) {
  const auto room = std::make_shared<Room>(*this, size, party.IsChallenge());
  List(*room);
  room->AddParty(party);
  Log::Message("Creating new room for {} players with ID {} and a party!", size, room->ID());
  return room;
}

std::shared_ptr<Room> Rooms::GetWithID(const std::string& id) const {
  return Lookup(byId, id);
}

std::shared_ptr<Room> Rooms::GetRoomWithParty(const Party& party) const {
  return Lookup(byPartyId, party.ID());
}

std::vector<std::shared_ptr<Room>> Rooms::FindAllWithUser(const User& user) const {
  std::vector<std::shared_ptr<Room>> rooms;
  for (auto [next, end] = byUserId.equal_range(user.id); next != end; ++next) rooms.push_back(next->second);
  return rooms;
}

std::shared_ptr<Room> Rooms::FindAvailable(int roomSize) const {
  LogInfo("Room Count: {}", Count());
  for (const auto& [serial, room] : withVacancy) {
    if (LogTest(room->Size() == roomSize, "Room size is the same.", "Not the same roomsize.") &&
        LogTest(!room->IsFull(), "Room not full.", "Room full.") &&
        LogTest(!room->IsInMatch(), "Room is not in match.", "Room in match.") &&
        LogTest(!room->IsFriendChallenge(), "Room is no friend challenge.", "Room is a friend challenge.")) {
      return room;
    }
  }
  return nullptr;
}

std::shared_ptr<Room> Rooms::FindAvailable(int roomSize, const Party& party) const {
  for (const auto& [serial, room] : withVacancy) {
    if (room->Size() == roomSize && !room->IsFriendChallenge() && room->CanAddParty(party.Size()) &&
        !room->HasParty(party)) {
      return room;
    }
  }
  return nullptr;
}

void Rooms::RemoveAllWithUser(const User& user, const Room* except) {
  // FindAllWithUser returns a list of its own, which keeps the rooms alive and the loop valid
  // while byUserId loses entries.
  for (const auto& room : FindAllWithUser(user)) {
    if (room.get() == except) continue;
    Log::Message("Removed user from room");
    room->RemoveUser(user);
  }
}

void Rooms::List(Room& room) {
  // Must come before UpdateVacancy, which would otherwise treat the room as unlisted.
  byId[room.ID()] = room.shared_from_this();
  UpdateVacancy(room);
  RoomCreated.Raise(room);
}

void Rooms::Remove(Room& room) {
  LogInfo("Room is Empty, removing.");
  Log::Message("Removed room {} since its empty", room.ID());
  for (const auto& party : room.Parties()) room.ForgetParty(*party);
  // With the id gone, UpdateVacancy takes its erase branch, even though the empty room has space.
  byId.erase(room.ID());
  UpdateVacancy(room);
}

void Rooms::UpdateVacancy(Room& room) {
  if (byId.contains(room.ID()) && !room.IsFull() && !room.IsLaunched()) {
    withVacancy[room.serial] = room.shared_from_this();
  } else {
    withVacancy.erase(room.serial);
  }
}

void Rooms::OnUserAdded(User& user, Room& room) {
  // Bots get no entry, so FindAllWithUser finds no rooms for them, but the event is raised for
  // them too.
  if (!user.isBot) byUserId.emplace(user.id, room.shared_from_this());
  RoomAddedUser.Raise(user, room);
}

void Rooms::OnUserRemoved(const User& user, Room& room) {
  const auto [first, end] = byUserId.equal_range(user.id);
  byUserId.erase(std::find_if(first, end, [&](const auto& entry) { return entry.second.get() == &room; }));
  if (room.IsEmpty()) Remove(room);
  RoomRemovedUser.Raise(room);
}

}  // namespace vorrak
