/*
 * Drives the dialog and status windows as a player would, through visible text and button clicks,
 * and checks what they show, announce and forget. Each test builds its own world and takes the
 * window from a kit template, then subscribes handlers that write into local variables. The
 * expectations read those locals afterwards, so the order of show, click and wait calls is part of
 * what is being tested.
 */
#include "presentation/dialogs/dialog_window.h"

#include "engine/localization.h"
#include "engine/ui/text.h"
#include "presentation/dialogs/event_hook_component.h"
#include "presentation/dialogs/status_window.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {
namespace {

TEST(DialogWindow, RunsOnlyThePressedButtonsHandlersAndThenForgetsEverything) {
  TestWorld world;
  PlayerDriver player(world);
  DialogWindow& dialog = *world.Build("extends: ui/kit/dialog").GetComponent<DialogWindow>();
  EventHookComponent& hook = *world.Build("EventHookComponent: {}").GetComponent<EventHookComponent>();
  std::string heard;
  hook.Handlers().Add(world, [&] { heard += "exit;"; });

  // The first round ends with Cancel, so only the hook's handler may run: heard becomes "exit;"
  // and the retry handler stays silent.
  dialog.ConfirmedButtonClicked.Add(world, [&] { heard += "retry;"; });
  dialog.SetCanceledEvent(hook);
  dialog.SetConfirmButtonText("Retry");
  dialog.ShowConfirmation("No connection");
  player.WaitFor("Retry");
  EXPECT_FALSE(player.Sees("Continue"));
  player.Click("Cancel");
  EXPECT_FALSE(dialog.Host().IsActive());

  // Nothing is set up for the second round. The label must be back to its default, and pressing
  // Confirm must add nothing to heard, which shows that closing by one button also drops the
  // handlers of the others.
  dialog.ShowConfirmation("Leave?");
  player.WaitFor("Leave?");
  EXPECT_EQ(player.TextOf("Buttons/Confirm"), "Confirm");
  player.Click("Confirm");
  EXPECT_EQ(heard, "exit;");
}

TEST(DialogWindow, ClosesEvenWhatAHandlerHasJustShown) {
  TestWorld world;
  PlayerDriver player(world);
  DialogWindow& dialog = *world.Build("extends: ui/kit/dialog").GetComponent<DialogWindow>();
  // A click runs the handlers first and closes the window after them. Whatever a handler shows or
  // subscribes is therefore hidden and cleared along with the message that was clicked away.
  dialog.ContinueButtonClicked.Add(world, [&] {
    dialog.ConfirmedButtonClicked.Add(world, [] {});
    dialog.ShowConfirmation("Too soon");
  });
  dialog.ShowMessage("General/page");
  player.WaitFor("Page");
  EXPECT_FALSE(player.Sees("Cancel"));
  player.Click("Continue");
  EXPECT_FALSE(dialog.Host().IsActive());
  EXPECT_FALSE(dialog.ConfirmedButtonClicked.HasSubscribers());
}

TEST(DialogWindow, AnnouncesAQuestionBeforeFillingItAndEveryOtherMessageAfter) {
  TestWorld world;
  DialogWindow& dialog = *world.Build("extends: ui/kit/dialog").GetComponent<DialogWindow>();
  Text& message = *dialog.Host().FindChild("Panel/Message")->GetComponent<Text>();
  std::string seen;
  // Copies the text at the moment of the announcement, which tells whether the window was filled
  // before or after it.
  dialog.MessageDisplayed.Add(world, [&] { seen = message.GetText(); });
  const struct {
    std::function<void()> show;
    std::string seenWhenAnnounced;
  } cases[] = {
      {[&] { dialog.ShowMessageNoTranslation("Saved"); }, "Saved"},
      {[&] { dialog.ShowStatusMessage("Working"); }, "Working"},
      {[&] { dialog.ShowConfirmation("Leave?"); }, "Working"},
  };
  // The cases share one dialog and must stay in this order. The question is announced while the
  // label still holds "Working" from the case before it, so that is the text expected there.
  for (const auto& c : cases) {
    c.show();
    EXPECT_EQ(seen, c.seenWhenAnnounced);
  }
  // A store confirmation raises no announcement at all: the marker survives although the text does
  // change.
  seen = "none";
  dialog.ShowStoreConfirmation("Buy it?");
  EXPECT_EQ(seen, "none");
  EXPECT_EQ(message.GetText(), "Buy it?");
}

TEST(StatusWindow, EachDelayedCloseTakesWhateverIsShowing) {
  TestWorld world;
  PlayerDriver player(world);
  StatusWindow& status = *world.Build("extends: ui/kit/status_window").GetComponent<StatusWindow>();
  int closes = 0;
  status.MessageClosed.Add(world, [&] { ++closes; });
  // Both delays keep running side by side, and a new message cancels neither. "Welcome" is still
  // up at 0.8 s, is taken down by the first close at 1 s, and the second close at 2 s is still
  // counted although nothing is showing by then.
  status.ShowMessage("Logging in");
  status.DelayClose(1);
  status.DelayClose(2);
  status.ShowMessage("Welcome");
  player.Wait(0.8);
  EXPECT_TRUE(player.Sees("Welcome"));
  player.Wait(0.4);
  EXPECT_FALSE(player.Sees("Welcome"));
  player.Wait(1);
  EXPECT_EQ(closes, 2);
}

TEST(StatusWindow, ShowsAFailureInThePlayersLanguageAndNeverTheServicesOwnWords) {
  TestWorld world;
  PlayerDriver player(world);
  Localization::SetLanguage("Spanish");
  StatusWindow& status = *world.Build("extends: ui/kit/status_window").GetComponent<StatusWindow>();
  // A raw error text becomes the general failure message, while a localization key is shown as its
  // own translation.
  const struct {
    std::string reported;
    std::string shown;
  } cases[] = {
      {"Cannot reach the backend: Couldn't connect to server",
       "No funcionó. Comprueba tu conexión y vuelve a intentarlo."},
      {"StatusMessages/facebook_unavailable",
       "El inicio de sesión social no está disponible en este dispositivo."},
  };
  for (const auto& [reported, shown] : cases) {
    status.ShowFailure(reported);
    player.Wait(0.1);
    EXPECT_EQ(player.TextOf("Panel/Message"), shown) << reported;
  }
}

}  // namespace
}  // namespace vorrak
