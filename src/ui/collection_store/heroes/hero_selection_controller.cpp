/*
 * Runs the hero page: it shows a hero with skins, prices and abilities, and writes the chosen hero
 * and skin to the loadout. Widget events lead to ShowHero, OnSkinTapped, ChooseHero,
 * ShowSkillDetails or a purchase, and a finished purchase returns through OnPurchased. selectedId
 * and selectedSkinId hold what is on show, which may differ from what the loadout holds. ShowHero
 * clears the skin, so a skin has to be applied after it. Choosing a hero also copies two skill
 * icons into the match settings.
 */
#include "ui/collection_store/heroes/hero_selection_controller.h"

#include <fmt/format.h>

#include "content/heroes/hero_info.h"
#include "content/match_settings.h"
#include "content/player/loadout_selector.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "ui/collection_store/heroes/hero_information_view.h"
#include "ui/collection_store/heroes/skin_selection_view.h"
#include "ui/collection_store/items/item_3d_view.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/collection_store/skills/skill_views.h"
#include "ui/kit/attribute_utility.h"
#include "ui/kit/optional_widgets.h"
#include "ui/social_account/profile/top_bar_view.h"
#include "units/skin.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// The first two active trees, counted from the passive at 0.
constexpr std::size_t kFirstSkill = 1;
constexpr std::size_t kSecondSkill = 2;

// Turns a level's number into text for the passive panel's rows, so 12.5 becomes "12.5".
std::string StatText(float value) {
  return fmt::format("{}", value);
}

// A name passed in wins, and an empty one is replaced by the attribute's localised name. When the
// attribute has no settings, the stat keeps the name and value it was given, without icon or
// colour.
BasicStat StatOf(AttributeType attribute, std::string name, std::string value) {
  BasicStat stat{.statName = std::move(name), .stat = std::move(value)};
  if (const AttributeSettings* settings = AttributeUtility::GetSettings(attribute)) {
    if (stat.statName.empty()) stat.statName = Localization::Get(settings->attributeName.name);
    stat.typeImg = settings->icon;
    stat.color = settings->textcolor;
  }
  return stat;
}

// Switches the whole object that hosts the view, not just the view's content. An unset handle is
// ignored, so callers need no test of their own.
template <class View>
void Show(const Handle<View>& view, bool shown) {
  if (view) view->Host().SetActive(shown);
}

}  // namespace

// A value holding an 'm' or an 's' anywhere is returned untouched, because a 'p' in it may be part
// of a word or unit. So "15p" becomes "15%" and "5p/10p" becomes "5%/10%", while "3 steps" stays
// as it is. find_first_of looks for either letter, not for the pair "ms".
std::string NormalisedHeroValue(std::string value) {
  if (value.find_first_of("ms") != std::string::npos) return value;
  for (char& c : value)
    if (c == 'p') c = '%';
  return value;
}

void HeroSelectionViews::Describe(Type<HeroSelectionViews>& type) {
  type.Field("informationView", &HeroSelectionViews::informationView)
      .Field("heroScrollView", &HeroSelectionViews::heroScrollView)
      .Field("threeDView", &HeroSelectionViews::threeDView)
      .Field("availabilityView", &HeroSelectionViews::availabilityView)
      .Field("skinAvialability", &HeroSelectionViews::skinAvialability)
      .Field("purchaseSkin", &HeroSelectionViews::purchaseSkin)
      .Field("skinPrice", &HeroSelectionViews::skinPrice)
      .Field("skineBaseNotOwned", &HeroSelectionViews::skineBaseNotOwned)
      .Field("skinPurchaseButton", &HeroSelectionViews::skinPurchaseButton)
      .Field("currencyView", &HeroSelectionViews::currencyView)
      .Field("selectionView", &HeroSelectionViews::selectionView)
      .Field("skinSelectionView", &HeroSelectionViews::skinSelectionView)
      .Field("purchaseSelectionView", &HeroSelectionViews::purchaseSelectionView)
      .Field("purchasingView", &HeroSelectionViews::purchasingView)
      .Field("skillAbilitiesView", &HeroSelectionViews::skillAbilitiesView)
      .Field("passiveAbilitiesView", &HeroSelectionViews::passiveAbilitiesView)
      .Field("heroPurchasedParty", &HeroSelectionViews::heroPurchasedParty)
      .Field("heroSkinPurchasedParty", &HeroSelectionViews::heroSkinPurchasedParty);
}

HeroSelectionController::HeroSelectionController(UnitDataStore& unitDataStore, ItemFactory& factory,
                                                 HeroSelectionViews views)
    : factory(factory), unitDataStore(unitDataStore), views(std::move(views)) {
  // The parameter of the same name hides the member and has already been moved from, so this-> is
  // needed to reach the widgets that were kept.
  const HeroSelectionViews& v = this->views;
  if (v.informationView) {
    v.informationView->OnEnabled.Add(*this, &HeroSelectionController::OnPageOpened);
    v.informationView->SkillButtonPressed.Add(*this, &HeroSelectionController::ShowSkillDetails);
  }
  if (v.heroScrollView) v.heroScrollView->ItemSelected.Add(*this, &HeroSelectionController::ShowHero);
  if (v.selectionView) v.selectionView->ItemSelected.Add(*this, &HeroSelectionController::ChooseHero);
  if (v.skinSelectionView)
    v.skinSelectionView->ItemSelected.Add(*this, &HeroSelectionController::OnSkinTapped);
  // A purchase button reports only an id. The item type is supplied here, and it differs between
  // this subscription and the one for skins below.
  if (v.purchaseSelectionView)
    v.purchaseSelectionView->ItemSelected.Add(*this, [this](const std::string& id) {
      Log::Message("Settings sale for: {}", id);
      OpenPurchase(ItemType::Hero, id);
    });
  if (v.purchaseSkin)
    v.purchaseSkin->ItemSelected.Add(*this,
                                     [this](const std::string& id) { OpenPurchase(ItemType::HeroSkin, id); });
  if (v.purchasingView)
    v.purchasingView->PurchaseSuccessfull.Add(*this, &HeroSelectionController::OnPurchased);
  // With a hero already in the loadout only the match settings need their icons. The other branch
  // goes through ChooseHero, which stores them itself.
  if (const std::shared_ptr<UnitData>& hero = LoadoutSelector::SelectedHero()) {
    StoreSkillIcons(hero->assetID);
  } else {
    ChooseFirstPlayableHero();
  }
}

// A player who has never chosen a hero goes into battle with the first one they may play, so that a new
// account can start a match at once; the hero page changes it.
void HeroSelectionController::ChooseFirstPlayableHero() {
  // A missing list counts as an empty one, in which case no hero is chosen and the loadout stays
  // without one.
  for (const ScrollItem& item : factory.GetScrollItems(ItemType::Hero).value_or(std::vector<ScrollItem>{})) {
    const Availability availability = factory.GetAvailability(ItemType::Hero, item.id);
    if (!availability.isOwned && !availability.isFree) continue;
    // ChooseHero passes the result of this same lookup straight to the loadout, so a hero without
    // unit data has to be passed over here.
    if (!unitDataStore.GetUnitDataByAssetID(item.id)) continue;
    ChooseHero(item.id);
    return;
  }
}

// Brings the page in line with the loadout each time it is opened. Without a chosen hero the first
// one in the list is put on show, but it is not chosen.
void HeroSelectionController::OnPageOpened() {
  RefreshButtons();
  // Holds its own reference to the hero, because the calls below can change the loadout while hero
  // is still in use.
  const std::shared_ptr<UnitData> hero = LoadoutSelector::SelectedHero();
  if (!hero) {
    if (!heroButtons.empty() && heroButtons.front()) ShowHero(heroButtons.front()->ItemID());
    return;
  }
  ShowHero(hero->assetID);
  // The loadout's skin ids may include skins of other units, so they are filtered by this hero. If
  // several match, the last one is shown.
  std::string lastSkin;
  for (const std::string& skin : LoadoutSelector::GetSkinIds())
    if (hero->HasSkin(skin)) lastSkin = skin;
  // Has to follow ShowHero, which clears the selected skin and puts the plain hero in the preview.
  if (!lastSkin.empty()) OnSkinTapped(hero->assetID, lastSkin);
  for (const Handle<ItemButtonView>& button : heroButtons)
    if (button) button->ToggleHighlight(button->ItemID() == hero->assetID);
}

// Rebuilds the page for one hero without altering the loadout. OnPageOpened and OnPurchased call
// it before OnSkinTapped, so that the skin is laid over a freshly reset page.
void HeroSelectionController::ShowHero(const std::string& id) {
  selectedId = id;
  // ChooseHero adds whatever skin is stored here, so a skin left from the hero shown before would
  // be worn along with the new one.
  selectedSkinId.clear();
  if (views.threeDView) views.threeDView->Set(id);
  const HeroInformationViewModel information = InformationOf(id);
  if (views.informationView) views.informationView->Set(&information);
  const Availability availability = factory.GetAvailability(ItemType::Hero, id);
  if (views.availabilityView) views.availabilityView->Set(availability);
  ShowPrice(views.currencyView, factory.GetPrice(ItemType::Hero, id));
  if (views.selectionView) views.selectionView->Set(id);
  if (views.purchaseSelectionView) views.purchaseSelectionView->Set(id);

  if (views.skinSelectionView) {
    SkinSelectionModel skins{.id = id};
    // The id is read for the model and for its availability before the entry is moved into the
    // item; after the move it could no longer be relied on.
    for (ScrollItem& entry : factory.GetScrollItems(ItemType::HeroSkin, id)) {
      SkinButtonModel model{.id = entry.id,
                            .availability = factory.GetAvailability(ItemType::HeroSkin, entry.id)};
      model.item = std::move(entry);
      skins.buttonModels.push_back(std::move(model));
    }
    views.skinSelectionView->Set(skins);
  }
  // Puts the skin widgets in a neutral state until a skin is tapped: shown as owned, and without
  // the notice that the hero has to be bought first.
  if (views.skinAvialability) views.skinAvialability->Set({.isOwned = true});
  SetShown(views.skineBaseNotOwned, false);
  const std::shared_ptr<UnitData>& hero = LoadoutSelector::SelectedHero();
  // The onboarding asks for this button whatever the loadout holds, so it never hides it there: choosing
  // the hero again changes nothing.
  const bool isChosen = hero && hero->assetID == id && !Progress::IsOnboardingRunning();
  if (views.selectionView) views.selectionView->SetActiveAll(!isChosen);
  // The highlights are cleared before the first is lit, so that a skin marked for the previous
  // hero does not stay lit beside it.
  if (views.skinSelectionView) {
    views.skinSelectionView->TurnOffAllHighlights();
    views.skinSelectionView->TurnOnFirst();
  }
  // Closes an ability panel left open from the previous hero, which also brings the preview back.
  ShowAbilityPanel(Panel::None);
  Highlight();
}

// Puts the hero into the loadout together with the skin on show, if that skin is owned. The
// constructor's first choice uses it too, so a hero chosen for the player gets the same treatment
// as one that was tapped.
void HeroSelectionController::ChooseHero(const std::string& heroId) {
  // The previous hero's skins have to go while the loadout still names that hero; after
  // SetHeroUnit it would give the new one.
  if (const std::shared_ptr<UnitData> previous = LoadoutSelector::SelectedHero())
    LoadoutSelector::RemoveSkinsForUnit(*previous);
  LoadoutSelector::SetHeroUnit(unitDataStore.GetUnitDataByAssetID(heroId));
  // A skin that is only being looked at stays in the preview and is not taken into the loadout.
  if (!selectedSkinId.empty() && factory.GetAvailability(ItemType::HeroSkin, selectedSkinId).isOwned)
    LoadoutSelector::AddSkin(selectedSkinId, true);
  if (views.selectionView) views.selectionView->SetActiveAll(false);
  // Comes after the loadout has changed, because the selection markers are asked for anew here.
  RefreshButtons();
  StoreSkillIcons(heroId);
}

// Previews a skin and sets up its price and purchase widgets. The skin is put on only if it is
// owned and its hero is the one in the loadout; otherwise selectedSkinId remembers it for
// ChooseHero.
void HeroSelectionController::OnSkinTapped(const std::string& unitId, const std::string& skinId) {
  const std::shared_ptr<UnitData> unit = unitDataStore.GetUnitDataByAssetID(unitId);
  // A skin that does not belong to the unit changes neither the preview nor the stored selection.
  if (!unit || !unit->HasSkin(skinId)) {
    if (views.skinAvialability) views.skinAvialability->Set({.isOwned = true});
    return;
  }
  Log::Message("Selected skin:{}", skinId);
  selectedSkinId = skinId;
  if (const SkinData* skin = unitDataStore.GetSkinDataForUnit(unitId, skinId); skin && views.threeDView)
    views.threeDView->Set(skin->prefabID);

  Availability availability = factory.GetAvailability(ItemType::HeroSkin, skinId);
  // An id containing "base" is treated as owned whatever the factory says. The override has to
  // precede both the Set call below and the ownership test at the end, which use the adjusted
  // value.
  if (skinId.find("base") != std::string::npos) {
    // Every hero comes dressed in its own.
    availability.isOwned = true;
    Show(views.skinAvialability, false);
  } else if (!availability.isOwned) {
    Show(views.skinAvialability, true);
  }
  if (views.skinAvialability) views.skinAvialability->Set(availability);
  if (views.purchaseSkin) views.purchaseSkin->Set(skinId);
  ShowPrice(views.skinPrice, factory.GetPrice(ItemType::HeroSkin, skinId));

  // A skin of a hero not yet bought stays on show with its price, but waits for the hero.
  if (!factory.GetAvailability(ItemType::Hero, unitId).isOwned) {
    // Returns before the loadout is touched, so tapping skins of a hero who is not owned remains a
    // preview.
    SetShown(views.skineBaseNotOwned, true);
    SetSkinBuyPressable(false);
    return;
  }
  SetShown(views.skineBaseNotOwned, false);
  // Undoes what the branch above may have done for a hero shown earlier, since the same button
  // serves every skin.
  SetSkinBuyPressable(true);
  SetShown(views.skinPurchaseButton, true);
  if (views.purchaseSkin) views.purchaseSkin->SetActiveAll(true);
  Show(views.availabilityView, true);

  const std::shared_ptr<UnitData>& hero = LoadoutSelector::SelectedHero();
  if (availability.isOwned && hero && hero->assetID == unitId) {
    // The old skin is taken off first so that the hero wears one at a time. Tapping skin B while A
    // is worn removes A and then adds B.
    LoadoutSelector::RemoveSkinsForUnit(*hero);
    LoadoutSelector::AddSkin(skinId, true);
    RefreshButtons();
    if (views.skinSelectionView) views.skinSelectionView->SkinAddedToLoadout();
  }
}

// The purchase button stays visible and only stops reacting, so the price can still be read beside
// it. An object without a Button component is left alone.
void HeroSelectionController::SetSkinBuyPressable(bool isPressable) {
  if (!views.skinPurchaseButton) return;
  if (const Handle<Button> button = views.skinPurchaseButton->GetComponent<Button>())
    button->SetInteractable(isPressable);
}

// Shared by heroes and skins; the type decides which sale the factory looks up. Nothing is bought
// here, as the purchasing view reports success through its own event.
void HeroSelectionController::OpenPurchase(ItemType type, const std::string& id) {
  if (views.purchasingView) views.purchasingView->Set(factory.GetSale(type, id));
}

// Redraws the page for what was bought. A hero is shown but not chosen, whereas a skin goes
// through OnSkinTapped and is put on at once if its hero is already in the loadout.
void HeroSelectionController::OnPurchased(const Sale& sale) {
  Log::Message("Purchase successfull!");
  if (sale.type == ItemType::Hero) {
    RefreshButtons();
    const Availability availability = factory.GetAvailability(ItemType::Hero, sale.itemId);
    if (views.availabilityView) views.availabilityView->Set(availability);
    if (views.heroScrollView)
      if (const Handle<ItemButtonView> button = views.heroScrollView->GetButtonById(sale.itemId))
        if (const Handle<ItemAvailabilityView> own = button->GetComponent<ItemAvailabilityView>())
          own->Set(availability);
    ShowHero(sale.itemId);
    SetShown(views.heroPurchasedParty, true);
  } else if (sale.type == ItemType::HeroSkin) {
    const std::string& skinId = sale.itemId;
    if (const std::shared_ptr<UnitData> hero = LoadoutSelector::SelectedHero()) {
      // The skin may belong to the chosen hero or to the one on show. If A is chosen while B is
      // browsed and a skin of B is bought, A does not have it and B's page is redrawn; the skin is
      // not put on, because A is still the hero in the loadout.
      const std::string unitId = hero->HasSkin(skinId) ? hero->assetID : selectedId;
      ShowHero(unitId);
      OnSkinTapped(unitId, skinId);
      if (views.skinAvialability)
        views.skinAvialability->Set(factory.GetAvailability(ItemType::HeroSkin, skinId));
    } else {
      // Without a chosen hero, the page is redrawn only when the hero on show is among the units
      // that can wear the skin.
      for (const std::shared_ptr<UnitData>& unit : unitDataStore.GetAllUnitDatasForSkin(skinId)) {
        if (!unit || unit->assetID != selectedId) continue;
        const std::string unitId = unit->assetID;
        ShowHero(unitId);
        OnSkinTapped(unitId, skinId);
        break;
      }
    }
    SetShown(views.heroSkinPurchasedParty, true);
  }
}

// Finds the pressed ability and opens the matching panel. Passive and basic attack share one
// panel, and other abilities use the second.
void HeroSelectionController::ShowSkillDetails(const std::string& heroId, const std::string& skillId,
                                               int position) {
  // The position refers to this list, which also supplied the button models in InformationOf, so
  // button 2 stands for entry 2. If the entry there has another id, the search by id decides, and
  // it would return the first of two abilities that share one.
  const std::optional<std::vector<Ability>> abilities = factory.GetItemAbilities(ItemType::Hero, heroId);
  if (!abilities) return;
  // The basic attack carries the passive's id, so the button's own place tells the two apart.
  auto found = position >= 0 && position < std::ssize(*abilities) && (*abilities)[position].id == skillId
                   ? abilities->begin() + position
                   : std::ranges::find(*abilities, skillId, &Ability::id);
  if (found == abilities->end()) return;
  // The two kinds fill the same model type, so the basic attack is told apart only when choosing
  // the method that builds it.
  if (found->isPassive || found->isAutoAttack) {
    if (views.passiveAbilitiesView) {
      const std::optional<PassiveAbilitiesModel> model =
          found->isAutoAttack ? AutoAttackOf(heroId, *found) : PassiveOf(heroId, *found);
      if (model) views.passiveAbilitiesView->Set(&*model);
      ShowAbilityPanel(Panel::Passive);
    }
    return;
  }
  const std::optional<SkillAbilitiesModel> model = ActiveOf(heroId, *found);
  // Without stats for the skill nothing is opened, and the hero's preview stays in place.
  if (!model || !views.skillAbilitiesView) return;
  views.skillAbilitiesView->Set(&*model);
  ShowAbilityPanel(Panel::Skill);
}

// An open panel takes the place of the hero's live preview, so that the page fits on a short screen.
void HeroSelectionController::ShowAbilityPanel(Panel panel) {
  // The three conditions exclude one another, so opening one panel closes the other and hides the
  // preview, and Panel::None brings the preview back.
  Show(views.skillAbilitiesView, panel == Panel::Skill);
  Show(views.passiveAbilitiesView, panel == Panel::Passive);
  Show(views.threeDView, panel == Panel::None);
}

// Hands the icons of the two active skills over to the match settings, which are reached through
// Service and not owned here.
void HeroSelectionController::StoreSkillIcons(const std::string& heroId) {
  const std::optional<std::vector<Ability>> abilities = factory.GetItemAbilities(ItemType::Hero, heroId);
  const Handle<MatchSettings>& settings = Service::MatchSettings();
  // The list needs at least three entries, because the passive takes index 0 and the skills 1 and
  // 2. With only two entries neither icon is written, so the settings never get one icon from this
  // hero and one from another.
  if (!abilities || abilities->size() <= kSecondSkill || !settings) return;
  settings->Skill1Sprite = (*abilities)[kFirstSkill].abilityIcon;
  settings->Skill2Sprite = (*abilities)[kSecondSkill].abilityIcon;
}

// Makes the hero buttons on the first call and refreshes their markers on each one. That first
// call can come from the constructor through ChooseHero, before the page has been opened; the
// exchange keeps OnPageOpened from generating the row again.
void HeroSelectionController::RefreshButtons() {
  if (!std::exchange(buttonsMade, true) && views.heroScrollView) {
    if (const std::optional<std::vector<ScrollItem>> items = factory.GetScrollItems(ItemType::Hero))
      heroButtons =
          views.heroScrollView->GenerateButtons(*items).value_or(std::vector<Handle<ItemButtonView>>{});
  }
  for (const Handle<ItemButtonView>& button : heroButtons) {
    if (!button) continue;
    if (const Handle<ItemAvailabilityView> own = button->GetComponent<ItemAvailabilityView>())
      own->Set(factory.GetAvailability(ItemType::Hero, button->ItemID()));
    if (const Handle<ItemSelectedView> marks = button->GetComponent<ItemSelectedView>())
      marks->Set(factory.GetSelectedModel(ItemType::Hero, button->ItemID()));
  }
  Highlight();
}

// Lights the button of the hero on show and switches the others off.
void HeroSelectionController::Highlight() {
  if (heroButtons.empty()) return;
  bool matched = false;
  for (const Handle<ItemButtonView>& button : heroButtons) {
    if (!button) continue;
    const bool on = !selectedId.empty() && button->ItemID() == selectedId;
    button->ToggleHighlight(on);
    matched = matched || on;
  }
  // When no button matches, as before any hero has been shown, the first one is lit so that the
  // row is not left without a highlight.
  if (!matched && heroButtons.front()) heroButtons.front()->ToggleHighlight(true);
}

void HeroSelectionController::ShowPrice(const Handle<NumberView>& label, int price) {
  if (label) label->Set(price);
}

// Collects the model from three sources: abilities and catalogue details from the factory, stats
// from the hero info. It always returns a model; whatever a missing source would have supplied
// keeps its default.
HeroInformationViewModel HeroSelectionController::InformationOf(const std::string& id) {
  HeroInformationViewModel model{.id = id};
  const std::optional<ItemDeets> deets = factory.GetDeets(ItemType::Hero, id, false);
  if (const std::optional<std::vector<Ability>> abilities = factory.GetItemAbilities(ItemType::Hero, id)) {
    // The order of the abilities is kept, because the place of a button in the row is later used
    // as an index into the same list.
    for (const Ability& ability : *abilities)
      model.skillModels.push_back({.ID = ability.id,
                                   .Name = ability.name,
                                   .skillImage = ability.abilityIcon,
                                   .typeImage = ability.mainIcon});
  }
  const HeroInfo* info = unitDataStore.GetHeroInfo(id);
  const std::vector<HeroicUnitUpgradeStats> rows =
      info ? info->StatChangesPerLevel() : std::vector<HeroicUnitUpgradeStats>{};
  // The first row gives the lower end and the last row the upper one, which relies on the rows
  // running from the lowest level to the highest. Health of 500, 650 and 800 gives 500 to 800.
  // Defence is shown as a single value and comes from the first row.
  if (!rows.empty()) {
    model.minHp = rows.front().health;
    model.maxHp = rows.back().health;
    model.minPwr = rows.front().power;
    model.maxPwr = rows.back().power;
    model.def = rows.front().defense;
  }
  // The power rows are one scale that every hero shares; the damage a hero deals is its own attack's.
  if (info) {
    const std::optional<float> least = ParseFloat(info->BasicStats.dmgMin);
    const std::optional<float> most = ParseFloat(info->BasicStats.dmgMax);
    // Both texts have to parse before either is used, so that the pair never mixes an attack value
    // with one from the power rows. With "40" and "55" the range becomes 40 to 55.
    if (least && most) {
      model.minPwr = *least;
      model.maxPwr = *most;
    }
  }
  // Description and range prefer the hero info and fall back to the catalogue, whose numeric range
  // is turned into text.
  if (info) {
    model.description = info->BasicStats.description;
    model.range = info->BasicStats.range;
  } else if (deets) {
    model.description = deets->description;
    model.range = std::to_string(deets->range);
  }
  // Name, role and icon have no other source, so they stay empty for a hero the catalogue does not
  // describe.
  if (deets) {
    model.name = deets->name;
    model.role = deets->role;
    model.roleImg = deets->icon;
  }
  return model;
}

// Builds the model for the panel that passive and basic attack share. The texts and numbers come
// from the hero info and only the two images from the ability. Without hero info there is no
// model.
std::optional<PassiveAbilitiesModel> HeroSelectionController::PassiveOf(const std::string& heroId,
                                                                        const Ability& ability) {
  const HeroInfo* info = unitDataStore.GetHeroInfo(heroId);
  if (!info) return std::nullopt;
  PassiveAbilitiesModel model;
  for (const HeroicUnitUpgradeStats& row : info->StatChangesPerLevel())
    model.skillStatModels.emplace_back(StatText(row.health), StatText(row.power));
  model.name = info->BasicStats.passiveName;
  model.description = info->BasicStats.passiveDescription;
  // There is one bonus text per entry of StatUpgrades, with its percentages made readable: "5p" is
  // shown as "5%".
  for (const HeroStatUpgrades& upgrades : info->StatUpgrades)
    model.levelBonuses.push_back(NormalisedHeroValue(upgrades.ToString()));
  model.skillImage = ability.abilityIcon;
  model.skillType = ability.mainIcon;
  const HeroBasicStats& basic = info->BasicStats;
  // The damage line carries its own localised name and joins both ends, so "40" and "55" read "40
  // - 55". Range and cooldown pass an empty name, which makes StatOf fill in the attribute's own.
  model.basicStats.push_back(StatOf(AttributeType::Damage, Localization::Get("Heroes/auto_attack"),
                                    basic.dmgMin + " - " + basic.dmgMax));
  model.basicStats.push_back(StatOf(AttributeType::Range, "", basic.range));
  model.basicStats.push_back(StatOf(AttributeType::Cooldown, "", basic.cooldown));
  return model;
}

// Starts from the passive's model, because the level rows and basic stats are the same for both,
// and then replaces the texts that describe the passive.
std::optional<PassiveAbilitiesModel> HeroSelectionController::AutoAttackOf(const std::string& heroId,
                                                                           const Ability& ability) {
  std::optional<PassiveAbilitiesModel> model = PassiveOf(heroId, ability);
  if (!model) return model;
  model->name = Localization::Get("Collection/auto_attack");
  model->description = Localization::Get("Collection/auto_attack_description");
  // The bonuses were read for the passive and would otherwise appear under the basic attack.
  model->levelBonuses.clear();
  // The attack has no picture of its own: it shows the mark of damage, as its button does.
  if (ability.abilityIcon) {
    model->skillImage = ability.abilityIcon;
  } else if (const AttributeSettings* damage = AttributeUtility::GetSettings(AttributeType::Damage)) {
    model->skillImage = damage->icon;
  }
  return model;
}

// Builds the panel model of an active skill from the hero's own stats, with the ability's texts as
// a fallback.
std::optional<SkillAbilitiesModel> HeroSelectionController::ActiveOf(const std::string& heroId,
                                                                     const Ability& ability) {
  const HeroInfo* info = unitDataStore.GetHeroInfo(heroId);
  if (!info) return std::nullopt;
  const HeroSkillStats* stats = info->GetSkillStats(ability.id);
  // An ability without stats is logged and gives no model, and ShowSkillDetails then leaves the
  // page unchanged.
  if (!stats) {
    Log::Error("Skill is null. - {}", ability.id);
    return std::nullopt;
  }
  SkillAbilitiesModel model{.ID = ability.id,
                            .skillName = ability.name,
                            .skillImage = ability.abilityIcon,
                            .skillType = ability.mainIcon,
                            .skillDescription = ability.description};
  // The first entry's texts replace the ability's. They are read before the rows are filtered, so
  // a first entry of type Nothing can still name the skill without adding a row.
  if (!stats->heroSkillStats.empty()) {
    model.skillName = stats->heroSkillStats.front().skillName;
    model.skillDescription = stats->heroSkillStats.front().description;
  }
  for (const HeroSkillStat& line : stats->heroSkillStats) {
    if (line.attributeType == AttributeType::Nothing) continue;
    SkillRowModel row{.attributeName = line.name};
    // Each value is converted on its own, so in a row of "10p" and "3s" the first becomes "10%"
    // and the second stays.
    for (const std::string& value : line.values) row.attributeValues.push_back(NormalisedHeroValue(value));
    if (const AttributeSettings* settings = AttributeUtility::GetSettings(line.attributeType)) {
      row.attributeImage = settings->icon;
      row.color = settings->textcolor;
    }
    model.rows.push_back(std::move(row));
  }
  return model;
}

}  // namespace vorrak
