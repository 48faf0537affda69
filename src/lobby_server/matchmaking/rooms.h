#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "lobby_server/matchmaking/room.h"

namespace vorrak {

// The rooms that hold a human, by id, user and party, and the one place where their events are raised.
class Rooms : public Object {
 public:
  // The first user is seated before the room is listed, and a party after.
  std::shared_ptr<Room> Create(int size, User& first, bool isOnboarding);
  std::shared_ptr<Room> Create(int size, Party& party);

  std::shared_ptr<Room> GetWithID(const std::string& id) const;
  std::shared_ptr<Room> GetRoomWithParty(const Party& party) const;
  std::vector<std::shared_ptr<Room>> FindAllWithUser(const User& user) const;
  // The oldest room of that size that can take one more player, or that party.
  std::shared_ptr<Room> FindAvailable(int roomSize) const;
  std::shared_ptr<Room> FindAvailable(int roomSize, const Party& party) const;
  std::size_t Count() const { return byId.size(); }

  void RemoveAllWithUser(const User& user, const Room* except = nullptr);

  Event<Room&> RoomCreated;
  // Each time the last slot is taken.
  Event<Room&> RoomIsFull;
  Event<Room&> RoomSizeUpdated;
  Event<Room&> RoomRemovedUser;
  Event<User&, Room&> RoomAddedUser;
  Event<Room&, Party&, const User*> RoomRemovedParty;

 private:
  friend class Room;

  void List(Room& room);
  void Remove(Room& room);
  void UpdateVacancy(Room& room);
  void OnUserAdded(User& user, Room& room);
  void OnUserRemoved(const User& user, Room& room);

  std::unordered_map<std::string, std::shared_ptr<Room>> byId;
  std::unordered_map<std::string, std::shared_ptr<Room>> byPartyId;
  std::multimap<std::string, std::shared_ptr<Room>> byUserId;
  // All that a search has to look at, oldest first: however many matches run, these are few.
  std::map<std::uint64_t, std::shared_ptr<Room>> withVacancy;
  std::uint64_t lastSerial = 0;
};

}  // namespace vorrak
