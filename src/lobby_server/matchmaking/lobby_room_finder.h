#pragma once

#include <functional>
#include <memory>

#include "engine/task.h"

namespace vorrak {

class Room;
struct User;

struct FindMatchRequest {
  bool foundMatch = false;
  int numOfPlayers = 0;
  std::shared_ptr<User> user;
};

struct RoomRequest {
  int maxUsers = 0;
  std::shared_ptr<User> user;
};

struct RoomSearchParams {
  std::function<void(Room&)> roomCallback;
  int targetLevel = 0;
  int lvlDifference = 0;
  int targetRating = 0;
  int ratingDifference = 0;
};

// A search by level and rating that grows more tolerant as it waits. Rooms have neither, so no stage finds
// one and the search ends by settling for any. The Matchmaker does not use it.
class LobbyRoomFinder {
 public:
  std::shared_ptr<Room> Find(int targetLevel, int lvlDifference, int targetRating,
                             int ratingDifference) const;
  static RoomRequest ConvertRequest(const FindMatchRequest& request);
  static bool FindAny(FindMatchRequest& request, const RoomRequest& roomRequest);

  // The finder must outlive these routines.
  Task FindExpandingSearch(std::shared_ptr<FindMatchRequest> request, int targetLevel,
                           int targetRating) const;
  Task Search(RoomSearchParams params) const;

  // Seconds.
  float searchExpandDelay = 2.5f;
  float searchAttemptDelay = 0.1f;
};

}  // namespace vorrak
