#pragma once

#include "engine/event.h"
#include "engine/world.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class HeroicUnitController;
class Player;

// What the camera and the effects know of the client's match. The match scene's model implements it and
// sets `InstanceOf<IMatchModel>()`; the lobby and the developer rigs have none.
class IMatchModel {
 public:
  virtual ~IMatchModel() = default;

  static Handle<IMatchModel> Current() { return InstanceOf<IMatchModel>(); }

  virtual MatchPhase CurrentMatchPhase() = 0;
  // Without raising MatchPhaseChanged.
  virtual void SetCurrentMatchPhase(MatchPhase phase) = 0;
  // Null until the server has sent this player's record.
  virtual const Player* OwnPlayer() = 0;
  virtual Handle<HeroicUnitController> PlayerHero() = 0;
  virtual bool WasLaneLostInLastWave() = 0;
  // Whether the last wave got through to a bastion of the player's team, the own one or an ally's.
  virtual bool WasTeamLaneLostInLastWave() { return WasLaneLostInLastWave(); }
  virtual LaneId LanePlayerIsLookingAt() = 0;
  // Makes that lane the watched one.
  virtual void LaneSwitchTransitionFinish(LaneId lane) = 0;

  Event<> MatchStarted;
  Event<MatchPhase> MatchPhaseChanged;
  // With whether the player won.
  Event<bool> MatchEnded;
};

// The record of the player in the current match, or null.
inline const Player* OwnMatchPlayer() {
  return IMatchModel::Current() ? IMatchModel::Current()->OwnPlayer() : nullptr;
}

}  // namespace vorrak
