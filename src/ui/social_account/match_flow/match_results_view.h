#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/scene_event.h"

namespace vorrak {

class Image;
class Text;
class TierImages;

struct MatchUsageInfo {
  Sprite sprite;
  int usage = 0;
};

// The guardians and the hero that a player fielded.
struct PlayerMatchUsageInfo {
  std::string AccountID;
  std::vector<MatchUsageInfo> guardianUsageInfo;
  Sprite heroImage;
};

// One player's line of the results.
struct PlayerResults {
  std::string playerName;
  std::string accountID;
  int goldEarned = 0;
  int goldUsed = 0;
  int waveLost = 0;
  int rating = 0;
  int oldRating = 0;
  bool recievedBonus = false;
  bool leveledUp = false;
  int xpGained = 0;
  int plasmaLevel = 0;
  // From 0.
  int heroLevel = 0;
  int heroKills = 0;
  int heroDeaths = 0;
  std::optional<PlayerMatchUsageInfo> usageInfo;
};

// A match as one of its players saw it. That player is the first of `playerTeam`.
struct MatchResultsViewModel {
  bool didWin = false;
  int tier = 1;
  int waveReached = 0;
  int battlePointsEarned = 0;
  std::vector<PlayerResults> playerTeam;
  std::vector<PlayerResults> enemyTeam;
};

// The results page for one team size. It must be active when it is given results.
class MatchResultsView : public Component {
 public:
  struct GuardianUsageFields {
    static void Describe(Type<GuardianUsageFields>& type);

    Handle<Image> Guardians;
    Handle<Text> GuardianUsage;
  };

  // The widgets of one row.
  struct UserFields {
    static void Describe(Type<UserFields>& type);

    // Hidden while the team has no player for it.
    Handle<GameObject> row;
    Handle<Text> goldEarnedTxt;
    Handle<Text> goldUsedTxt;
    Handle<Text> waveLost;
    Handle<Text> rating;
    Handle<Text> oldRating;
    Handle<Text> userName;
    Handle<Text> heroLevel;
    Handle<Text> plasmaLevel;
    Handle<Text> HeroKills;
    Handle<Text> HeroDeaths;
    Handle<Image> heroImage;
    Handle<Image> arrow;
    std::vector<GuardianUsageFields> guardianUsage;
  };

  static void Describe(Type<MatchResultsView>& type);

  void SetMatchResults(std::optional<MatchResultsViewModel> results);
  void SetPlayerTeamResults();
  void SetEnemyTeamResults();
  void SetMatchDuration(const std::string& text);
  void SetEnemyButtonStatus(bool isShown);
  // A practice pays no experience or battle points, and the page says so beside its zeros; being unrated, it
  // shows no ratings.
  void SetIsPractice(bool isPractice);
  void ShowSceneChangedView() { SceneChanged.Raise(); }
  void InvokeOutComeEvent(bool won) { (won ? matchWonEvent : matchLostEvent).Raise(); }
  void OnContinueClick() { UserClickedContinue.Raise(); }

  SceneEvent ResultsShown;
  SceneEvent SceneChanged;
  SceneEvent matchWonEvent;
  SceneEvent matchLostEvent;
  SceneEvent OnPlayerSolo;
  Event<> UserClickedContinue;
  // The page has gone, by Continue or by any other way out of it, as the top bar's.
  Event<> Hidden;
  // The experience and the battle points have been counted up.
  SceneEvent AnimationFinished;

 private:
  void OnDisable() override { Hidden.Raise(); }
  void ShowTeam(std::span<const PlayerResults> team);
  void FillRow(const UserFields& fields, const PlayerResults& player);
  Task CountUp(int xp, int battlePoints);

  std::vector<UserFields> playerTeamFields;
  Color ratingIncreaseColor{0, 1, 0, 1};
  Color ratingDecreaseColor{1, 0, 0, 1};
  // A rating that the match left as it was, such as a bot's, is neither a rise nor a fall.
  Color ratingUnchangedColor{0.6f, 0.64f, 0.8f, 1};
  // Its authored text has "*" where the wave goes.
  Handle<Text> waveTxt;
  Handle<Text> matchDuration;
  Handle<TierImages> tierImgs;
  Handle<Text> battlePointsTxt;
  Handle<GameObject> bonusFirstWin;
  Handle<Text> XPGained;
  Curve animationCurve = Curve::Line(0, 0, 1, 1);
  float timeToFinishAnimation = 2;
  Handle<GameObject> EnemyTeamBtn;
  Handle<GameObject> practiceNote;
  std::vector<Handle<GameObject>> ratingWidgets;

  bool animationsPlayed = false;
  std::optional<MatchResultsViewModel> matchResults;
};

}  // namespace vorrak
