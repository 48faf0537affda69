/*
 * Shows the two currency amounts and tells the scene when one of them grows. SetCurrencies
 * compares each new amount with the one it stored last, then stores and draws it through a
 * NumberView.
 */
#include "ui/social_account/profile/top_bar_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(NumberView);

void NumberView::Describe(Type<NumberView>& type) {
  type.Field("numberTxt", &NumberView::numberTxt).Field("viewArea", &NumberView::viewArea);
}

void NumberView::Set(const int& number) {
  ShowNumber(numberTxt, number);
}

void NumberView::ToggleActive(bool isShown) {
  SetShown(viewArea, isShown);
}

// Empties the text only; the surrounding area stays as ToggleActive left it.
void NumberView::Clear() {
  ShowText(numberTxt, "");
}

VORRAK_TYPE(TopBarView);

void TopBarView::Describe(Type<TopBarView>& type) {
  type.Field("standardCurrency", &TopBarView::standardCurrency)
      .Field("premiumCurrency", &TopBarView::premiumCurrency)
      .Field("facebookBtn", &TopBarView::facebookBtn)
      .Field("StandardCurrencyUpdated", &TopBarView::StandardCurrencyUpdated)
      .Field("PremiumCurrencyUpdated", &TopBarView::PremiumCurrencyUpdated);
}

void TopBarView::SetCurrencies(int standard, int premium) {
  // A stored 0 counts as nothing shown yet: 0 to 100 is silent, 100 to 150 raises the event, 150
  // to 120 is silent. The comparison has to come before the new amounts are stored.
  if (standardAmount != 0 && standardAmount < standard) StandardCurrencyUpdated.Raise();
  if (premiumAmount != 0 && premiumAmount < premium) PremiumCurrencyUpdated.Raise();
  standardAmount = standard;
  premiumAmount = premium;
  if (standardCurrency) standardCurrency->Set(standard);
  if (premiumCurrency) premiumCurrency->Set(premium);
}

void TopBarView::SetAccountStatus(bool isGuest) {
  // This only ever hides: a call for a full account does not bring the amounts back.
  if (!isGuest) return;
  if (standardCurrency) standardCurrency->ToggleActive(false);
  if (premiumCurrency) premiumCurrency->ToggleActive(false);
}

void TopBarView::SetFacebookStatus(bool isLoggedIn) {
  SetShown(facebookBtn, isLoggedIn);
}

}  // namespace vorrak
