/*
 * Searches in stages as coroutines: each stage polls for a room until one turns up or the stage
 * gives up, and the next begins only while the shared request is still unmatched. The request is
 * held by shared pointer, so the callback can mark it after any suspension.
 */
#include "lobby_server/matchmaking/lobby_room_finder.h"

#include "engine/clock.h"

namespace vorrak {
namespace {

struct Tolerance {
  int level;
  int rating;
};

// Ordered from narrow to wide, because the search stops at the first stage that finds a room.
constexpr Tolerance kStages[] = {{2, 100}, {5, 500}, {10, 1000}, {15, 10000}};

}  // namespace

std::shared_ptr<Room> LobbyRoomFinder::Find(int, int, int, int) const {
  return nullptr;
}

RoomRequest LobbyRoomFinder::ConvertRequest(const FindMatchRequest& request) {
  return {request.numOfPlayers, request.user};
}

bool LobbyRoomFinder::FindAny(FindMatchRequest& request, const RoomRequest&) {
  request.foundMatch = true;
  return true;
}

Task LobbyRoomFinder::FindExpandingSearch(std::shared_ptr<FindMatchRequest> request, int targetLevel,
                                          int targetRating) const {
  const auto onFound = [request](Room&) { request->foundMatch = true; };
  for (const Tolerance& stage : kStages) {
    co_await Search({onFound, targetLevel, stage.level, targetRating, stage.rating});
    if (request->foundMatch) co_return;
  }
  FindAny(*request, ConvertRequest(*request));
}

// Takes its parameters by value, so that they live in the coroutine's own frame across the waits.
Task LobbyRoomFinder::Search(RoomSearchParams params) const {
  std::shared_ptr<Room> room;
  for (float elapsed = 0; elapsed <= searchExpandDelay && !room; elapsed += Time::Delta()) {
    room = Find(params.targetLevel, params.lvlDifference, params.targetRating, params.ratingDifference);
    co_await Seconds(searchAttemptDelay);
  }
  if (room) params.roomCallback(*room);
}

}  // namespace vorrak
