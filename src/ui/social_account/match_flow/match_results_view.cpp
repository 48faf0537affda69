/*
 * Fills a results page from a stored view model and raises scene events as it goes. Both teams
 * share one set of rows: SetPlayerTeamResults and SetEnemyTeamResults each rewrite the rows from
 * matchResults, so whatever one of them shows or hides the other must set again. SetMatchResults
 * has to come first, as the two do nothing without a stored model. The experience and battle
 * points count up over several frames in a routine that is started once, and its end is announced
 * through AnimationFinished.
 */
#include "ui/social_account/match_flow/match_results_view.h"

#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"
#include "ui/kit/tier_images.h"

namespace vorrak {
namespace {

// The text with each "*" in it standing for the number.
std::string WithNumber(std::string text, int number) {
  // The search resumes behind the digits just written, so "Wave *" with 12 becomes "Wave 12". A
  // text without "*" comes back unchanged.
  const std::string digits = std::to_string(number);
  for (std::size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + digits.size()))
    text.replace(at, 1, digits);
  return text;
}

// How often the player placed that guardian, as "×2"; "×0" for one brought but never placed.
std::string TimesPlaced(int count) {
  return WithNumber(Localization::Get("Results/times_placed"), count);
}

// A guardian brought but never placed is drawn faint beside the ones that fought, so that a row
// of pictures does not read as an army the player never built.
constexpr float kUnplacedPictureAlpha = 0.3f;

// A null `used` stands for a slot with no guardian: it loses its picture and its text. The colour
// is written on every call because the same widget serves other players, and a faint one has to
// become solid again.
void ShowGuardianUsage(const MatchResultsView::GuardianUsageFields& widget, const MatchUsageInfo* used) {
  ShowSprite(widget.Guardians, used ? used->sprite : Sprite{});
  ShowText(widget.GuardianUsage, used ? TimesPlaced(used->usage) : "");
  if (widget.Guardians) {
    const bool placed = used && used->usage > 0;
    widget.Guardians->SetColor(Color{1, 1, 1, placed ? 1.0f : kUnplacedPictureAlpha});
  }
}

}  // namespace

void MatchResultsView::GuardianUsageFields::Describe(Type<GuardianUsageFields>& type) {
  type.Field("Guardians", &GuardianUsageFields::Guardians)
      .Field("GuardianUsage", &GuardianUsageFields::GuardianUsage);
}

void MatchResultsView::UserFields::Describe(Type<UserFields>& type) {
  type.Field("row", &UserFields::row)
      .Field("goldEarnedTxt", &UserFields::goldEarnedTxt)
      .Field("goldUsedTxt", &UserFields::goldUsedTxt)
      .Field("waveLost", &UserFields::waveLost)
      .Field("rating", &UserFields::rating)
      .Field("oldRating", &UserFields::oldRating)
      .Field("userName", &UserFields::userName)
      .Field("heroLevel", &UserFields::heroLevel)
      .Field("plasmaLevel", &UserFields::plasmaLevel)
      .Field("HeroKills", &UserFields::HeroKills)
      .Field("HeroDeaths", &UserFields::HeroDeaths)
      .Field("heroImage", &UserFields::heroImage)
      .Field("arrow", &UserFields::arrow)
      .Field("guardianUsage", &UserFields::guardianUsage);
}

VORRAK_TYPE(MatchResultsView);

// UserClickedContinue and Hidden are not listed: they are plain events, which code subscribes to
// as MatchResultsController does. The stored results and animationsPlayed are left out too, being
// state of the running page.
void MatchResultsView::Describe(Type<MatchResultsView>& type) {
  type.Field("playerTeamFields", &MatchResultsView::playerTeamFields)
      .Field("ratingIncreaseColor", &MatchResultsView::ratingIncreaseColor)
      .Field("ratingDecreaseColor", &MatchResultsView::ratingDecreaseColor)
      .Field("ratingUnchangedColor", &MatchResultsView::ratingUnchangedColor)
      .Field("waveTxt", &MatchResultsView::waveTxt)
      .Field("matchDuration", &MatchResultsView::matchDuration)
      .Field("tierImgs", &MatchResultsView::tierImgs)
      .Field("battlePointsTxt", &MatchResultsView::battlePointsTxt)
      .Field("ResultsShown", &MatchResultsView::ResultsShown)
      .Field("SceneChanged", &MatchResultsView::SceneChanged)
      .Field("bonusFirstWin", &MatchResultsView::bonusFirstWin)
      .Field("XPGained", &MatchResultsView::XPGained)
      .Field("animationCurve", &MatchResultsView::animationCurve)
      .Field("timeToFinishAnimation", &MatchResultsView::timeToFinishAnimation)
      .Field("matchWonEvent", &MatchResultsView::matchWonEvent)
      .Field("matchLostEvent", &MatchResultsView::matchLostEvent)
      .Field("OnPlayerSolo", &MatchResultsView::OnPlayerSolo)
      .Field("EnemyTeamBtn", &MatchResultsView::EnemyTeamBtn)
      .Field("practiceNote", &MatchResultsView::practiceNote)
      .Field("ratingWidgets", &MatchResultsView::ratingWidgets)
      .Field("AnimationFinished", &MatchResultsView::AnimationFinished)
      .Method("SetPlayerTeamResults", &MatchResultsView::SetPlayerTeamResults)
      .Method("SetEnemyTeamResults", &MatchResultsView::SetEnemyTeamResults)
      .Method("OnContinueClick", &MatchResultsView::OnContinueClick);
}

void MatchResultsView::SetMatchResults(std::optional<MatchResultsViewModel> results) {
  matchResults = std::move(results);
  // The rows keep what they showed, and with no model stored the two team methods return at once.
  if (!matchResults) return ResultsShown.Raise();
  if (matchResults->enemyTeam.empty()) OnPlayerSolo.Raise();
  if (waveTxt) {
    // The widget's own text is the pattern, and filling it uses up the "*", so the number can be
    // put in once.
    waveTxt->SetText(WithNumber(waveTxt->GetText(), matchResults->waveReached));
  }
  if (tierImgs) tierImgs->ShowTier(matchResults->tier);
  ResultsShown.Raise();
  SetPlayerTeamResults();
}

void MatchResultsView::SetPlayerTeamResults() {
  if (!matchResults || matchResults->playerTeam.empty()) return;
  const PlayerResults& player = matchResults->playerTeam.front();
  // Set on the first pass, so coming back from the enemy team does not start the count again.
  // CountUp takes plain numbers and does not depend on matchResults while it runs.
  if (!std::exchange(animationsPlayed, true))
    StartRoutine(CountUp(player.xpGained, matchResults->battlePointsEarned));
  ShowTeam(matchResults->playerTeam);
  if (bonusFirstWin) {
    // Set both ways, since SetEnemyTeamResults hides the object. The trigger follows activation,
    // and fires each time the player's team is shown with a bonus.
    bonusFirstWin->SetActive(player.recievedBonus);
    if (player.recievedBonus) {
      if (const Handle<Animator> animator = bonusFirstWin->GetComponent<Animator>())
        animator->SetTrigger("BonusFirstWin");
    }
  }
  InvokeOutComeEvent(matchResults->didWin);
}

// An empty enemy team is allowed here and hides every row, whereas SetPlayerTeamResults needs a
// first player to read from.
void MatchResultsView::SetEnemyTeamResults() {
  if (!matchResults) return;
  SetShown(bonusFirstWin, false);
  ShowTeam(matchResults->enemyTeam);
  // The title stays the player's own outcome whichever team is listed.
  InvokeOutComeEvent(matchResults->didWin);
}

void MatchResultsView::SetMatchDuration(const std::string& text) {
  ShowText(matchDuration, text);
}

void MatchResultsView::SetEnemyButtonStatus(bool isShown) {
  SetShown(EnemyTeamBtn, isShown);
}

// The note and the rating widgets are opposites, and both are set on each call, so a page can
// switch either way.
void MatchResultsView::SetIsPractice(bool isPractice) {
  SetShown(practiceNote, isPractice);
  for (const Handle<GameObject>& rating : ratingWidgets) SetShown(rating, !isPractice);
}

// The rows laid out on the page set the limit: with three rows and a team of two the third is
// hidden, while players beyond the last row are not shown.
void MatchResultsView::ShowTeam(std::span<const PlayerResults> team) {
  for (std::size_t i = 0; i < playerTeamFields.size(); ++i) {
    SetShown(playerTeamFields[i].row, i < team.size());
    if (i < team.size()) FillRow(playerTeamFields[i], team[i]);
  }
}

void MatchResultsView::FillRow(const UserFields& fields, const PlayerResults& player) {
  ShowNumber(fields.goldEarnedTxt, player.goldEarned);
  ShowNumber(fields.goldUsedTxt, player.goldUsed);
  ShowNumber(fields.waveLost, player.waveLost);
  ShowNumber(fields.rating, player.rating);
  ShowNumber(fields.oldRating, player.oldRating);
  ShowText(fields.userName, player.playerName);
  // Stored levels start at 0, so a hero stored as 0 is shown as level 1.
  ShowNumber(fields.heroLevel, player.heroLevel + 1);
  ShowNumber(fields.plasmaLevel, player.plasmaLevel);
  if (!player.usageInfo) {
    Log::Message("Usage info is null.");
  } else {
    const std::vector<MatchUsageInfo>& used = player.usageInfo->guardianUsageInfo;
    // A slot past the guardians used stays empty rather than keep another player's.
    for (std::size_t i = 0; i < fields.guardianUsage.size(); ++i)
      ShowGuardianUsage(fields.guardianUsage[i], i < used.size() ? &used[i] : nullptr);
    ShowSprite(fields.heroImage, player.usageInfo->heroImage);
  }
  ShowNumber(fields.HeroDeaths, player.heroDeaths);
  ShowNumber(fields.HeroKills, player.heroKills);
  // Compares the rating before the match with the one after: 1200 to 1215 takes the increase
  // colour, 1215 to 1200 the decrease colour. The arrow and the new rating are tinted, the old
  // rating is not.
  const Color color = player.oldRating < player.rating   ? ratingIncreaseColor
                      : player.oldRating > player.rating ? ratingDecreaseColor
                                                         : ratingUnchangedColor;
  if (fields.arrow) fields.arrow->SetColor(color);
  if (fields.rating) fields.rating->SetColor(color);
}

// Writes both numbers once a frame, scaled by the curve at the share of time elapsed. A length of
// zero or less skips the loop, and with it the division, and goes straight to the final values.
Task MatchResultsView::CountUp(int xp, int battlePoints) {
  ShowText(XPGained, "0");
  ShowText(battlePointsTxt, "0");
  const float length = timeToFinishAnimation;
  for (float elapsed = 0; elapsed < length; elapsed += Time::Delta()) {
    // The clamp keeps a curve that overshoots from showing more than was earned, or less than
    // nothing.
    const float f = std::clamp(animationCurve.Evaluate(elapsed / length), 0.0f, 1.0f);
    ShowNumber(XPGained, static_cast<int>(static_cast<float>(xp) * f));
    ShowNumber(battlePointsTxt, static_cast<int>(static_cast<float>(battlePoints) * f));
    co_await NextFrame();
  }
  // The loop ends without showing the full amounts for certain, because the casts cut off
  // fractions: 75 at 0.99 is shown as 74. The exact values are therefore written before the event
  // is raised.
  ShowNumber(XPGained, xp);
  ShowNumber(battlePointsTxt, battlePoints);
  AnimationFinished.Raise();
}

}  // namespace vorrak
