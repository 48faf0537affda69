/*
 * Moves between pages by playing one page's outro and another's intro while keeping a stack of
 * what is open. The stack starts with the main menu at the bottom, and the last entry is the page
 * shown. Opening pushes a page, going back pops one, and reaching the main menu resets the stack
 * and hides the back button.
 */
#include "ui/kit/navigation_history.h"

#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(ViewTransitionEvents);

void ViewTransitionEvents::Describe(Type<ViewTransitionEvents>& type) {
  type.Field("leaveEnabledAfterOutro", &ViewTransitionEvents::leaveEnabledAfterOutro)
      .Field("disableOutroDelay", &ViewTransitionEvents::disableOutroDelay)
      .Field("intro", &ViewTransitionEvents::intro)
      .Field("outro", &ViewTransitionEvents::outro)
      .Method("PlayIntro", &ViewTransitionEvents::PlayIntro)
      .Method("PlayOutro", &ViewTransitionEvents::PlayOutro);
}

void ViewTransitionEvents::PlayIntro() {
  // A page that comes back during its outro stays.
  StopRoutines();
  // The object is activated before `intro` is raised, so the handlers find it active.
  Host().SetActive(true);
  intro.Raise();
}

void ViewTransitionEvents::PlayOutro() {
  outro.Raise();
  // Checked after the outro's handlers have run, since one of them may already have deactivated
  // the object.
  if (!leaveEnabledAfterOutro && Host().IsActive()) StartRoutine(Deactivate());
}

Task ViewTransitionEvents::Deactivate() {
  co_await Seconds(disableOutroDelay);
  Host().SetActive(false);
}

VORRAK_TYPE(NavigationHistory);

void NavigationHistory::Describe(Type<NavigationHistory>& type) {
  type.Field("mainMenu", &NavigationHistory::mainMenu)
      .Field("backBtn", &NavigationHistory::backBtn)
      .Method("Open", &NavigationHistory::Open)
      .Method("AddToHistory", &NavigationHistory::AddToHistory)
      .Method("PlayOutroForCurrent", &NavigationHistory::PlayOutroForCurrent)
      .Method("GoBackInHistory", &NavigationHistory::GoBackInHistory)
      .Method("GoBackToMainMenu", &NavigationHistory::GoBackToMainMenu)
      .Method("ClearHistory", &NavigationHistory::ClearHistory)
      .Method("ToggleButtons", &NavigationHistory::ToggleButtons);
}

void NavigationHistory::Open(ViewTransitionEvents& page) {
  PlayOutroForCurrent();
  page.PlayIntro();
  AddToHistory(page);
}

void NavigationHistory::AddToHistory(ViewTransitionEvents& page) {
  if (mainMenu == &page) return ClearHistory();
  // Erasing first keeps a page from being in the stack twice: adding A to {menu, A, B} gives
  // {menu, B, A}. Nothing erased means the page is new, and only then is the back button switched
  // on.
  const bool isNew = std::erase(history, Handle(&page)) == 0;
  history.emplace_back(page);
  if (isNew) ToggleButtons(true);
}

void NavigationHistory::PlayOutroForCurrent() {
  // An empty stack is logged and treated as being at the main menu.
  if (history.empty()) Log::Warning("History is at 0");
  (history.empty() ? mainMenu : history.back())->PlayOutro();
}

// From {menu, A, B} this takes B out and brings A in. From {menu, A} it brings the menu in and
// resets the stack.
void NavigationHistory::GoBackInHistory() {
  if (history.empty()) return;
  // Copied before the pop, as the page is still needed for its outro and for Left.
  const Handle<ViewTransitionEvents> left = history.back();
  history.pop_back();
  left->PlayOutro();
  if (history.empty() || IsAtMainMenu()) {
    mainMenu->PlayIntro();
    ClearHistory();
  } else {
    history.back()->PlayIntro();
  }
  // Raised last, so listeners that read History() see the stack without the page.
  if (left) Left.Raise(*left);
}

// Steps back one page at a time, so Left is raised for each page passed, and the intros of those
// in between are played too.
void NavigationHistory::GoBackToMainMenu() {
  while (!history.empty() && !IsAtMainMenu()) GoBackInHistory();
}

void NavigationHistory::ClearHistory() {
  Log::Message("Clearing");
  // The main menu stays as the bottom entry, which is what IsAtMainMenu tests for.
  history = {mainMenu};
  ToggleButtons(false);
}

void NavigationHistory::ToggleButtons(bool on) {
  if (backBtn) backBtn->SetActive(on);
}

void NavigationHistory::Awake() {
  history = {mainMenu};
  ToggleButtons(false);
}

}  // namespace vorrak
