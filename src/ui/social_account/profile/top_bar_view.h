#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"
#include "ui/kit/settable_item.h"

namespace vorrak {

class Text;

// A price, an amount or a count.
class NumberView : public Component, public ISettableItem<int> {
 public:
  static void Describe(Type<NumberView>& type);

  void Set(const int& number) override;
  void ToggleActive(bool isShown);
  void Clear();

 private:
  Handle<Text> numberTxt;
  Handle<GameObject> viewArea;
};

// The player's two currencies.
class TopBarView : public Component {
 public:
  static void Describe(Type<TopBarView>& type);

  void SetCurrencies(int standard, int premium);
  void SetAccountStatus(bool isGuest);
  void SetFacebookStatus(bool isLoggedIn);

  // An amount that was already showing has grown.
  SceneEvent StandardCurrencyUpdated;
  SceneEvent PremiumCurrencyUpdated;

 private:
  Handle<NumberView> standardCurrency;
  Handle<NumberView> premiumCurrency;
  Handle<GameObject> facebookBtn;

  int standardAmount = 0;
  int premiumAmount = 0;
};

}  // namespace vorrak
