#pragma once

#include "engine/enum_names.h"
#include "engine/event.h"

namespace vorrak {

class IMatchAuthority;
class IMatchPresenter;

enum class MatchPhase { Undefined, Build, Combat };
VORRAK_ENUM(MatchPhase, Undefined, Build, Combat)

// Movement records a second. Health is sent only to players at the observed rate or above.
inline constexpr int kUnitSendRateForObservedLane = 10;
inline constexpr int kUnitSendRateForUnobservedLane = 1;

// What the simulation knows of the match around it. The match server and the client's match model each
// keep their world's copy current; units and skills only read it.
class MatchContext {
 public:
  static MatchContext& Current();

  static bool IsServer();
  // Whether health and death are decided here: on the server, and in the training room, which has none.
  static bool Decides();
  // Empty on clients.
  static Handle<IMatchAuthority> Authority() { return Current().authority; }
  // Empty on servers.
  static Handle<IMatchPresenter> Presenter() { return Current().presenter; }

  // Back to how it is before a match. Subscribers end with their owners.
  void Reset();

  MatchPhase phase = MatchPhase::Undefined;
  int wave = 0;
  bool isTrainingRoom = false;
  // In the tutorial a player's hero waits beside its guardians at the start of a fight until it is sent.
  bool heroesWaitToBeSent = false;
  // The tutorial holds the fight while its words are read: blows on their way, projectiles in flight and the
  // heroes wait with the units until it is let go.
  bool isFightHeld = false;

  Handle<IMatchAuthority> authority;
  Handle<IMatchPresenter> presenter;

  // With `Build` once a build phase has begun, and with `Combat` when the charge is announced.
  Event<MatchPhase> MatchPhaseChanged;
  // When the fighting starts, a few seconds after that announcement.
  Event<> CombatStarted;
};

}  // namespace vorrak
