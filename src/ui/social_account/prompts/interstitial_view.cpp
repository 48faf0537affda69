/*
 * Builds a prompt page from a named template, listens to its buttons and stars, and passes the
 * answers on. One page exists at a time: ShowInterstitialView removes the old one before it
 * creates the next, and an answer removes the page and hides the host. Page events are raised
 * again as the view's own ButtonClicked and Rated, and Start connects those to the rules, so other
 * listeners can follow them too.
 */
#include "ui/social_account/prompts/interstitial_view.h"

#include <optional>

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

// The numbers are positions in interstitialContentNames, so a new kind needs a case here and a
// name at that position. A value without a case gives no page.
std::optional<std::size_t> PageIndexOf(InterstitialType type) {
  switch (type) {
    case InterstitialType::FacebookInvite:
      return 0;
    case InterstitialType::PushNotifications:
      return 1;
    case InterstitialType::RateMyApp:
      return 2;
  }
  return std::nullopt;
}

}  // namespace

VORRAK_TYPE(InterstitialContentView);
VORRAK_TYPE(StarRatingView);
VORRAK_TYPE(InterstitialView);

void InterstitialContentView::Describe(Type<InterstitialContentView>& type) {
  type.Method("Accept", &InterstitialContentView::Accept)
      .Method("Decline", &InterstitialContentView::Decline);
}

void StarRatingView::Describe(Type<StarRatingView>& type) {
  type.Field("star", &StarRatingView::star)
      .Field("greyStar", &StarRatingView::greyStar)
      .Field("buttons", &StarRatingView::buttons)
      .Field("resetOnDoubleClick", &StarRatingView::resetOnDoubleClick);
}

// Five stars are the rating to start with, however many the row has, and every star is lit.
void StarRatingView::Start() {
  // Index 4 becomes a rating of 5 and is reported through ValueChanged. In a row of seven this
  // lights five stars, and the next line lights the other two.
  OnValueChanged(4);
  Light(static_cast<int>(buttons.size()));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->onClick.Add(*this, [this, i] { OnValueChanged(static_cast<int>(i)); });
  }
}

void StarRatingView::OnValueChanged(int index) {
  // With the option on, clicking the star that matches the present rating takes it back: at rating
  // 3, a click on index 2 gives 0.
  if (resetOnDoubleClick && index + 1 == rating) return Reset();
  Light(index + 1);
  rating = index + 1;
  ValueChanged.Raise(rating);
}

void StarRatingView::Reset() {
  Light(0);
  rating = 0;
  ValueChanged.Raise(0);
}

// A star's pictures are the images directly below its button.
void StarRatingView::Light(int lit) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    for (const Handle<GameObject>& child : buttons[i]->Host().Children()) {
      if (const Handle<Image> image = child->GetComponent<Image>())
        image->SetSprite(static_cast<int>(i) < lit ? star : greyStar);
    }
  }
}

void InterstitialView::Describe(Type<InterstitialView>& type) {
  type.Field("rules", &InterstitialView::rules)
      .Field("interstitialContentNames", &InterstitialView::interstitialContentNames)
      .Field("baseResourcesPath", &InterstitialView::baseResourcesPath);
}

void InterstitialView::Start() {
  // Without rules nothing is subscribed, but a direct call to ShowInterstitialView still works and
  // still raises the events.
  if (!rules) return;
  rules->InterstitialEvent.Add(*this, &InterstitialView::ShowInterstitialView);
  ButtonClicked.Add(*this, [this](bool accepted) {
    // shownType is read when the answer comes, so the rules hear about the page that was on show.
    if (rules) rules->HandleInterstitialCallback(shownType, accepted);
  });
  Rated.Add(*this, [this](int stars) {
    if (rules) rules->HandleRatingInterstitial(stars);
  });
}

void InterstitialView::ShowInterstitialView(InterstitialType type) {
  const std::optional<std::size_t> index = PageIndexOf(type);
  // Tested before RemovePage, so a request that cannot be met leaves the present page standing.
  if (!index || *index >= interstitialContentNames.size()) return;
  RemovePage();
  shownType = type;
  // The page is a sibling of the host, not its child. Hiding the host therefore does not hide the
  // page, which has to be removed separately.
  GameObject& page = Instantiate(Template(baseResourcesPath + interstitialContentNames[*index]),
                                 {.parent = Host().Parent()});
  page.SetLocalScale(Vec3(1));
  Host().SetActive(true);
  page.SetActive(true);
  currentView = page;
  if (const Handle<InterstitialContentView> content = page.GetComponent<InterstitialContentView>())
    content->OnButtonClicked.Add(*this, &InterstitialView::InterstitialButtonClicked);
  if (type == InterstitialType::RateMyApp) {
    rating = page.GetComponentInChildren<StarRatingView>();
    if (rating) rating->ValueChanged.Add(*this, [this](int stars) { Rated.Raise(stars); });
  }
}

void InterstitialView::InterstitialButtonClicked(bool status) {
  // Listeners are told while the page still exists, so IsShowing is still true for them.
  ButtonClicked.Raise(status);
  RemovePage();
  Host().SetActive(false);
}

void InterstitialView::RemovePage() {
  // The rating handle is let go before the page that holds the stars is destroyed. Calling this
  // with no page is harmless, as both parts test first.
  if (rating) {
    rating->ValueChanged.Clear();
    rating = nullptr;
  }
  if (!currentView) return;
  if (const Handle<InterstitialContentView> content = currentView->GetComponent<InterstitialContentView>())
    content->OnButtonClicked.Remove(*this);
  currentView->Destroy();
  currentView = nullptr;
}

}  // namespace vorrak
