/*
 * Drives the client's collection, loadout and portrait pages as a player would, and compares what
 * the screen shows with the data and the saved choices behind it. Each test opens a LobbyVisit:
 * its player clicks, drags and waits on named objects, while its Do runs a closure against the
 * running game and hands back the result. The closures return plain values such as texts,
 * rectangles and numbers, so the expectations hold no scene objects. Layout is measured after a
 * change of resolution and a couple of frames. Tests that switch the language or install attribute
 * settings put them back at their end.
 */
#include "client/lobby_visit.h"
#include "content/content_manager.h"
#include "content/heroes/hero_info.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/stores/unit_data_store.h"
#include "engine/draw/camera.h"
#include "engine/draw/model.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "services/data/cloud_data_store.h"
#include "services/player/career.h"
#include "services/player/catalogs.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "tools/driver/screen_search.h"
#include "ui/collection_store/heroes/skin_selection_view.h"
#include "ui/kit/attribute_utility.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// At namespace scope, so closures can use it without a capture. It is a plain character pointer,
// hence the std::string around it wherever a prefix is joined on.
constexpr auto kFreeHero = "guardian_delta_watch";
// The order counts: the default squad is compared with this list element by element, and the same
// list is used to fill the slots again.
const std::vector<std::string> kFreeGuardians = {"guardian_bulwark_1", "guardian_duelist_1",
                                                 "guardian_longshot_1"};

// WaitFor returns as soon as the page is found, so the further wait gives it time to settle before
// the caller clicks or measures. The main menu must be showing, since the button is looked for
// there.
void OpenFromMainMenu(PlayerDriver& player, std::string_view button, std::string_view page) {
  player.Click(button);
  player.WaitFor(page);
  player.Wait(0.5);
}

// The picture on each tile of the hero page's skin strip.
std::vector<std::string> SkinPictures() {
  // Reads scene objects directly, so it is run through visit.Do. Tiles are named from 1 and the
  // first two are read, so the hero on show needs at least two skins.
  std::vector<std::string> pictures;
  const Handle<GameObject> strip = FindComponent<SkinSelectionView>()->Host();
  for (const char* tile : {"1", "2"})
    pictures.push_back(strip->FindChild(tile)->FindChild("Picture")->GetComponent<Image>()->sprite.name);
  return pictures;
}

// Picking a guardian and adding it are separate clicks, and the add button acts on the one picked,
// so the pair has to stay together. There must be a free slot for each guardian in the list,
// because a full squad offers no add button to click.
void ChooseGuardians(PlayerDriver& player, const std::vector<std::string>& guardians) {
  for (const std::string& guardian : guardians) {
    player.Click("Guardian Button " + guardian);
    player.Click("Add Guardian Button");
  }
}

TEST(Collection, ANewPlayerHasAHeroAndThreeGuardiansAtOnceAndChangesThemFromTheMainMenu) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  // Read before anything is clicked, so the hero and guardians seen here come from entering the
  // lobby and not from a choice.
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), kFreeHero)
      << "a player who never chose one goes with the first hero they may play";
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }), kFreeGuardians)
      << "and with the first guardians they may play";

  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  player.Click("Hero Button " + std::string(kFreeHero));
  player.WaitForText("Delta Watch");
  player.Wait(0.3);
  EXPECT_FALSE(player.CanClick("Choose Hero Button")) << "the chosen hero is not offered again";

  player.Click("Heroes Page/Header/Back");
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  player.Click("Guardian Button guardian_bulwark_1");
  EXPECT_TRUE(player.SeesText("Shield Bash\nA heavy blow")) << "a skill's name stands on a line of its own";
  const auto [previewMesh, isLitAroundIt] = visit.Do([] {
    // The model is looked up under the stage's spawn point, so this reads the mesh really on show
    // rather than the id of the button clicked. The rig has to stand at the centre of the model's
    // bounds, within a thousandth to allow for float rounding.
    const Handle<Model> shown = FindObject("Guardian Stage/Spawn")->GetComponentInChildren<Model>();
    const Vec3 rigAt = FindObject("Guardian Stage/Light Rig")->Position();
    return std::pair{shown->GetMesh()->name, glm::distance(rigAt, shown->WorldBounds().center) < 1e-3f};
  });
  EXPECT_EQ(previewMesh, "guardian_bulwark_1") << "the live preview shows the guardian picked";
  EXPECT_TRUE(isLitAroundIt) << "the light rig is fitted to the model on show";

  // The hint to take a guardian out shows only while one is in, and nothing under it moves when it comes or
  // goes: a second tap where the button was still finds it.
  const auto buttonsPlace = [&visit] {
    // Measures afresh at each call, so the rectangle can be compared with the hint showing, gone
    // and back again.
    return visit.Do([] { return FindObject("Guardian State")->GetComponent<RectTransform>()->ScreenRect(); });
  };
  const Rect withTheHint = buttonsPlace();
  // A tap on a filled slot empties it, and the others must keep their places. If they closed up,
  // tapping 1 would move the third guardian to slot 2, tapping 2 would remove it, and tapping 3
  // would find nothing, leaving one guardian in.
  for (const char* slot : {"1", "2", "3"}) player.Click(std::string("Guardian Slots/") + slot);
  // Fatal, because refilling the slots below only makes sense once they are empty.
  ASSERT_TRUE(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }).empty());
  EXPECT_FALSE(player.SeesText("Tap a guardian to take it out"));
  EXPECT_EQ(buttonsPlace(), withTheHint);
  ChooseGuardians(player, kFreeGuardians);
  EXPECT_TRUE(player.SeesText("Tap a guardian to take it out"));
  EXPECT_EQ(buttonsPlace(), withTheHint);

  // Every slot is taken, so no guardian can be added until one is taken out.
  player.Click("Guardian Button guardian_mender_1");
  player.Wait(0.3);
  EXPECT_FALSE(player.CanClick("Add Guardian Button"));
  player.Click("Guardian Slots/2");
  // An emptied slot leaves no gap in the list: the duelist goes from the middle and the other two
  // keep their order.
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }),
            (std::vector<std::string>{"guardian_bulwark_1", "guardian_longshot_1"}));
  // Nothing is picked again after the slot is emptied, so the button has to become usable by
  // itself. The check counts three guardians and does not say which one came in.
  player.Click("Add Guardian Button");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }).size(), 3u);
}

// A figure's name and its value stand apart on the unit sheets, which still hold all they show.
TEST(Collection, EachFigureOfAUnitSheetKeepsItsNameClearOfItsValue) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  // The first text serves both as the button's name and, with " Page" added, as the page's name.
  // Guardians comes first and leaves the screen at 2560x1080, so the hero figures are measured at
  // that size.
  const std::vector<std::pair<std::string, std::vector<std::string>>> pages = {
      {"Guardians",
       {"Guardian Health", "Guardian Defence", "Guardian Range", "Guardian Cost", "Guardian Footprint"}},
      {"Heroes", {"Hero Health", "Hero Damage", "Hero Defence", "Hero Range"}}};
  for (const auto& [page, figures] : pages) {
    OpenFromMainMenu(player, page, page + " Page");
    for (const std::string& figure : figures) {
      const auto [name, value] = visit.Do([&figure] {
        return std::pair{FindObject(figure + "/Name")->GetComponent<RectTransform>()->ScreenRect(),
                         FindObject(figure + "/Value")->GetComponent<RectTransform>()->ScreenRect()};
      });
      // Screen y grows upwards, so the name's lower edge must be at or above the value's upper
      // edge. Touching is allowed: 40 against 40 passes, 39 against 40 is an overlap.
      EXPECT_GE(name.min.y, value.max.y) << figure;
    }
    if (page == "Guardians") {
      // Three shapes of screen: 16:9, the squarer 4:3 and a very wide one of about 2.37 to 1.
      for (const glm::ivec2& screen : {glm::ivec2(1280, 720), {1024, 768}, {2560, 1080}}) {
        visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
        // The layout is read only after frames have run at the new resolution; read at once, it
        // could still be that of the last one.
        player.Frames(2);
        const auto [sheet, last] = visit.Do([] {
          return std::pair{FindObject("Guardian Sheet")->GetComponent<RectTransform>()->ScreenRect(),
                           FindObject("Guardian Skill 2")->GetComponent<RectTransform>()->ScreenRect()};
        });
        EXPECT_GE(last.min.y, sheet.min.y)
            << "the last skill stays on the sheet at " << screen.x << "x" << screen.y;
      }
    }
    player.Click(page + " Page/Header/Back");
    // The menu has to be back before the next page can be opened from it, and its Heroes button
    // shows that it is.
    player.WaitFor("Heroes");
  }
}

TEST(Collection, EachTierOfAGuardianShowsItsOwnFiguresAndModel) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  player.Click("Guardian Button guardian_bulwark_1");
  // Tier 2 goes first because the page was opened on tier 1, where a tier button that did nothing
  // would still pass. Going back to 1 and then on to 4 makes each click a real change.
  for (const char* tier : {"guardian_bulwark_2", "guardian_bulwark_1", "guardian_bulwark_4"}) {
    // The last character of the id is the tier, so "guardian_bulwark_4" clicks "Guardian Tiers/4".
    // This holds for tiers of a single digit.
    player.Click(fmt::format("Guardian Tiers/{}", tier[std::string_view(tier).size() - 1]));
    const auto [health, cost] = visit.Do([tier] {
      // The expected figures come from the unit's own data, so rebalancing a guardian does not
      // break the test.
      const std::shared_ptr<UnitData> unit = ContentManager::GetUnitDataByAssetID(tier);
      return std::pair{fmt::format("{}", unit->MaxHP()), std::to_string(unit->goldCost)};
    });
    EXPECT_EQ(player.TextOf("Guardian Health/Value"), health) << tier;
    EXPECT_EQ(player.TextOf("Guardian Cost/Value"), cost) << tier;
    // The mesh carries the same name as the tier's id, which ties the model on the stage to the
    // tier clicked.
    EXPECT_EQ(visit.Do([] {
      return FindObject("Guardian Stage/Spawn")->GetComponentInChildren<Model>()->GetMesh()->name;
    }),
              tier);
  }
}

TEST(Collection, AnOwnedSkinOfTheChosenHeroJoinsTheLoadoutAndASkillOpensItsDetails) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  player.Click("Hero Button " + std::string(kFreeHero));
  // The first picture is that of the hero itself, the second that of its nightfall skin.
  EXPECT_EQ(
      visit.Do([] { return SkinPictures(); }),
      (std::vector<std::string>{"units/guardian_delta_watch", "units/guardian_delta_watch_skin_nightfall"}))
      << "each skin shows the picture it names";
  // A tap on the tile is enough to put an owned skin into the loadout; no confirming button is
  // pressed.
  player.Click("Hero Skins/2");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetSkinIds(); }),
            std::vector<std::string>{"delta_watch_skin_nightfall"});
  // The second choice has to replace the first. Were it added instead, the list would hold two ids
  // and the comparison would fail.
  player.Click("Hero Skins/1");
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetSkinIds(); }),
            std::vector<std::string>{"delta_watch_base"})
      << "a hero wears one skin at a time";

  EXPECT_FALSE(player.Sees("Hero Passive Panel"));
  player.Click("Hero Skills/Passive");
  player.WaitFor("Hero Passive Panel");
  EXPECT_EQ(player.TextOf("Passive Panel Name"), "Overwatch");
  // The passive and the basic attack share one panel, so it stays open here and only its contents
  // change.
  player.Click("Hero Skills/Attack");
  EXPECT_EQ(player.TextOf("Passive Panel Name"), "Basic attack") << "the basic attack has details of its own";
  // The two ends of the damage range are stored as texts and joined as the panel shows them.
  EXPECT_TRUE(player.SeesText(visit.Do([] {
    const HeroInfo* info = UnitDataStore::Instance()->GetHeroInfo(kFreeHero);
    return info->BasicStats.dmgMin + " - " + info->BasicStats.dmgMax;
  })));
  // Skills open a panel of their own, which has to take the place of the passive's panel rather
  // than join it.
  player.Click("Hero Skills/First Skill");
  player.WaitFor("Hero Skill Panel");
  EXPECT_FALSE(player.Sees("Hero Passive Panel"));
  // Open details stand in for the preview, so that the whole page fits on the screen.
  EXPECT_FALSE(player.Sees("Hero Preview"));
  for (const glm::ivec2& screen : {glm::ivec2(1280, 720), {1024, 768}, {2560, 1080}}) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    player.Frames(2);
    const auto [shown, whole] = visit.Do([] {
      const Handle<GameObject> panel = FindObject("Hero Skill Panel");
      // The area is the part of the panel that can be seen, while the rectangle is its whole
      // extent. If a parent clips the panel or it runs off the screen, the two differ.
      return std::pair{FindShown("Hero Skill Panel").front().area,
                       panel->GetComponent<RectTransform>()->ScreenRect()};
    });
    EXPECT_EQ(shown, whole) << "the panel is not cut off at " << screen.x << "x" << screen.y;
  }
  // A tap on the panel itself closes it and brings the preview back.
  player.Click("Hero Skill Panel");
  EXPECT_TRUE(player.Sees("Hero Preview")) << "a tap on the details closes them";
  EXPECT_FALSE(player.Sees("Hero Skill Panel"));
}

// Figures such as "3 x 150" keep their full size in a skill's narrow columns, for every hero and skill.
TEST(Collection, EverySkillFigureKeepsItsFullSizeInItsColumn) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  // Counts the figures really examined. Cells that are missing or empty are skipped, so without
  // the final check on this count the test would pass on a page that showed no figures.
  int checked = 0;
  for (const char* hero :
       {"guardian_delta_watch", "guardian_ember_regent", "guardian_lumen_oracle", "guardian_tide_warden"}) {
    player.Click(fmt::format("Hero Button {}", hero));
    for (const char* skill : {"Hero Skills/First Skill", "Hero Skills/Second Skill"}) {
      player.Click(skill);
      player.WaitFor("Hero Skill Panel");
      // The whole grid is scanned in one go and the faulty texts are returned together, so a
      // failure lists them all rather than just the first.
      const std::vector<std::string> faults = visit.Do([&checked] {
        std::vector<std::string> found;
        for (int row = 1; row <= 3; ++row)
          for (int level = 1; level <= 5; ++level) {
            // Skills fill different numbers of rows, so an absent cell is no fault.
            const Handle<GameObject> cell = FindObject(fmt::format("Skill Row {}/Levels/{}", row, level));
            if (!cell) continue;
            const Handle<Text> text = cell->GetComponent<Text>();
            if (text->GetText().empty()) continue;
            // The text is laid out in the size the cell really has, which is what decides whether
            // it must shrink or be cut.
            const TextBlock& block = text->Block(cell->GetComponent<RectTransform>()->ActualSize());
            ++checked;
            // A cut text can keep its size, so both are looked at. The first glyph stands for the
            // rest: with a text set at 20, a first glyph of 18 is a fault. A text that yields no
            // glyphs is one too, and testing for that first keeps front() from an empty list.
            if (block.isCut || block.glyphs.empty() || block.glyphs.front().size < text->size)
              found.push_back(text->GetText());
          }
        return found;
      });
      EXPECT_TRUE(faults.empty()) << hero << " " << skill << ": "
                                  << fmt::format("{}", fmt::join(faults, ", "));
      // Closes the details, so that the next skill or hero starts from the preview again.
      player.Click("Hero Skill Panel");
    }
  }
  EXPECT_GT(checked, 0);
}

// A unit sheet's figures keep their full size on every screen, and a guardian's skill figures stand under
// the skill's name, where its words start, rather than adrift in the middle of a wide sheet.
TEST(Collection, TheFiguresOfAUnitSheetKeepTheirSizeAndPlaceOnEveryScreen) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  // A figure's name may shrink as captions do, unless it is one of a skill's figures, whose names are
  // the sheet's smallest text already; its value keeps its size.
  const auto shrunk = [&visit](const std::vector<std::string>& figures, bool namesKeepTheirSize = false) {
    return visit.Do([&figures, namesKeepTheirSize] {
      std::vector<std::string> found;
      for (const std::string& figure : figures) {
        const Handle<GameObject> row = FindObject(figure);
        // A skill may have fewer than four figures, so rows that are absent or switched off are
        // passed over.
        if (!row || !row->IsActive()) continue;
        for (const char* part : {"Name", "Value"}) {
          const Handle<GameObject> label = FindObject(figure + "/" + part);
          const Handle<Text> text = label->GetComponent<Text>();
          const TextBlock& block = text->Block(label->GetComponent<RectTransform>()->ActualSize());
          // Leave to shrink covers size alone. A name that is cut off or yields no glyphs is still
          // a fault.
          const bool mayShrink = std::string_view(part) == "Name" && !namesKeepTheirSize;
          const bool isShrunk = !mayShrink && !block.glyphs.empty() && block.glyphs.front().size < text->size;
          if (block.isCut || block.glyphs.empty() || isShrunk)
            found.push_back(fmt::format("{} \"{}\"", figure, text->GetText()));
        }
      }
      return found;
    });
  };
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  // English comes last, so the language is back to English for the guardians below and for the
  // tests that follow.
  for (const char* language : {"Spanish", "English"}) {
    visit.Do([language] { Localization::SetLanguage(language); });
    for (const char* hero :
         {"guardian_delta_watch", "guardian_ember_regent", "guardian_lumen_oracle", "guardian_tide_warden"}) {
      player.Click(fmt::format("Hero Button {}", hero));
      for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
        visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
        player.Frames(2);
        const std::vector<std::string> faults =
            shrunk({"Hero Health", "Hero Damage", "Hero Defence", "Hero Range"});
        EXPECT_TRUE(faults.empty()) << language << ", " << hero << " at " << screen.x << "x" << screen.y
                                    << ": " << fmt::format("{}", fmt::join(faults, ", "));
      }
      // Going back to 1280x720 means that the next hero is picked from the list at the same size
      // each time.
      visit.Do([] { Screen::SetResolution(1280, 720); });
      player.Frames(2);
    }
  }
  player.Click("Heroes Page/Header/Back");
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  // Two skills with four figures each give eight paths, from "Guardian Skill 1/Figures/1" to
  // "Guardian Skill 2/Figures/4". Those a guardian does not use are skipped by the check.
  std::vector<std::string> skillFigures;
  for (const char* skill : {"Guardian Skill 1", "Guardian Skill 2"})
    for (const char* figure : {"1", "2", "3", "4"})
      skillFigures.push_back(fmt::format("{}/Figures/{}", skill, figure));
  for (const char* guardian : {"guardian_bulwark_1", "guardian_menhir_1", "guardian_duelist_1",
                               "guardian_reaver_1", "guardian_sparkwright_1", "guardian_kindler_1",
                               "guardian_longshot_1", "guardian_mender_1", "guardian_artificer_1"}) {
    player.Click(fmt::format("Guardian Button {}", guardian));
    for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
      visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
      player.Frames(2);
      // Here the names must keep their size as well as the values.
      const std::vector<std::string> faults = shrunk(skillFigures, true);
      EXPECT_TRUE(faults.empty()) << guardian << " at " << screen.x << "x" << screen.y << ": "
                                  << fmt::format("{}", fmt::join(faults, ", "));
    }
    visit.Do([] { Screen::SetResolution(1280, 720); });
    player.Frames(2);
  }
  player.Click("Guardian Button guardian_bulwark_1");
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    player.Frames(2);
    const std::vector<std::string> faults = shrunk(
        {"Guardian Health", "Guardian Defence", "Guardian Range", "Guardian Cost", "Guardian Footprint"});
    EXPECT_TRUE(faults.empty()) << screen.x << "x" << screen.y << ": "
                                << fmt::format("{}", fmt::join(faults, ", "));
    // Compares the left edge of the skill's name with that of its first figure's icon. One pixel
    // of leeway allows for rounding as the layout is scaled to the screen.
    const auto [name, figure] = visit.Do([] {
      return std::pair{
          FindObject("Guardian Skill 1/Name")->GetComponent<RectTransform>()->ScreenRect(),
          FindObject("Guardian Skill 1/Figures/1/Icon")->GetComponent<RectTransform>()->ScreenRect()};
    });
    EXPECT_NEAR(figure.min.x, name.min.x, 1)
        << "the figures start where the skill's words do at " << screen.x << "x" << screen.y;
  }
}

// A guardian's reach reads in metres on its sheet, as it does in the line of the skill that it is the reach
// of.
TEST(Collection, AGuardiansRangeHasTheUnitOfItsSkillLine) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  player.Click("Guardian Button guardian_artificer_1");
  // Finds the reach by its translated name instead of by a fixed row, so the order of the figures
  // may change. If no row has that name the result is empty, which the comparison with "7m" turns
  // into a failure.
  const std::string skillLine = visit.Do([] {
    for (const char* figure : {"1", "2", "3", "4"}) {
      const Handle<GameObject> row = FindObject(fmt::format("Guardian Skill 1/Figures/{}", figure));
      if (row->FindChild("Name")->GetComponent<Text>()->GetText() == Localization::Get("Collection/range"))
        return row->FindChild("Value")->GetComponent<Text>()->GetText();
    }
    return std::string();
  });
  // Checking the literal first matters: two texts that both lacked the unit would still equal each
  // other.
  EXPECT_EQ(skillLine, "7m");
  EXPECT_EQ(player.TextOf("Guardian Range/Value"), skillLine);
}

// A guardian and a hero that strike at close quarters give the same reach on their sheets, and in the
// attack's details, whatever the language; a reach at a distance is its own.
TEST(Collection, MeleeGuardiansAndHeroesGiveTheSameReach) {
  constexpr auto kMelee = "1m";  // as the hero document gives a melee hero's reach
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    // A fresh visit for each language, with the language set before any page is opened, so the
    // pages are first shown in it.
    LobbyVisit visit("ada", {.hasFullLoadout = false});
    visit.Do([language] { Localization::SetLanguage(language); });
    PlayerDriver& player = visit.player;
    OpenFromMainMenu(player, "Guardians Button", "Guardians Page");
    for (const char* guardian : {"guardian_duelist_1", "guardian_bulwark_1"}) {
      player.Click(fmt::format("Guardian Button {}", guardian));
      EXPECT_EQ(player.TextOf("Guardian Range/Value"), kMelee) << guardian;
    }
    player.Click("Guardian Button guardian_longshot_1");
    // A reach at a distance has to come through unchanged, which shows that the melee figure is
    // not simply given to everyone.
    EXPECT_EQ(player.TextOf("Guardian Range/Value"), "13m");

    player.Click("Top Bar/Row/Home");
    OpenFromMainMenu(player, "Heroes Button", "Heroes Page");
    player.Click("Hero Button guardian_ember_regent");
    EXPECT_EQ(player.TextOf("Hero Range/Value"), kMelee);
    // The attack's details are filled separately from the sheet, so the reach is looked for there
    // too.
    player.Click("Hero Skills/Attack");
    player.WaitFor("Hero Passive Panel");
    EXPECT_TRUE(player.SeesText(kMelee)) << "the attack's details say it alike";
    player.Click("Hero Button guardian_delta_watch");
    EXPECT_EQ(player.TextOf("Hero Range/Value"), "7m");
    // Inside the loop, so the next visit begins in English, as does whatever runs after the last
    // one.
    visit.Do([] { Localization::SetLanguage("English"); });
  }
}

// The padlock says "not yours yet" on the same page, so a stun or a slow must not wear it.
TEST(Collection, ACrowdControlFigureHasAnIconOfItsOwnAndNotThePadlockOfALockedGuardian) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  // As the title screen installs it.
  visit.Do([] { AttributeUtility::SetConfig(Assets::Load<AttributeConfig>("settings/attributes")); });
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Guardians Button", "Guardians Page");
  player.Click("Guardian Button guardian_bulwark_1");
  // The Bulwark's first skill stuns: which of its figures say so.
  const std::vector<int> stuns = visit.Do([] {
    std::vector<int> figures;
    const auto& attributes = UnitDataStore::Instance()
                                 ->GetUnitDataByAssetID("guardian_bulwark_1")
                                 ->guardianSkillMetaData.front()
                                 .guardianSkillAttributes;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      if (attributes[i].type == AttributeType::CrowdControl) figures.push_back(static_cast<int>(i) + 1);
    }
    return figures;
  });
  // Without a stun the loop below would check nothing and the test would pass.
  ASSERT_FALSE(stuns.empty());
  for (const int figure : stuns) {
    const std::string path = fmt::format("Guardian Skill 1/Figures/{}/Icon", figure);
    ASSERT_TRUE(player.Sees(path)) << figure;
    const std::string icon = visit.Do([&] { return FindObject(path)->GetComponent<Image>()->sprite.name; });
    // A picture with no name would also differ from the padlock, so it is ruled out first.
    EXPECT_FALSE(icon.empty()) << figure;
    EXPECT_NE(icon, "icons/lock") << figure;
  }
  // The settings are shared by the whole process, so they are taken out again for the tests that
  // follow.
  visit.Do([] { AttributeUtility::SetConfig(nullptr); });
}

// The damage of each hero is its own attack's, not a scale that all of them share.
TEST(Collection, EachHeroShowsTheDamageOfItsOwnAttack) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  // A set drops duplicates: if two of the three heroes showed the same range, it would end with
  // two entries instead of three.
  std::set<std::string> shown;
  for (const char* hero : {"guardian_delta_watch", "guardian_ember_regent", "guardian_lumen_oracle"}) {
    player.Click(fmt::format("Hero Button {}", hero));
    // Built from the hero's own record, so the page is held to the data and not to numbers written
    // here.
    const std::string damage = visit.Do([hero] {
      const HeroInfo* info = UnitDataStore::Instance()->GetHeroInfo(hero);
      return info->BasicStats.dmgMin + " - " + info->BasicStats.dmgMax;
    });
    EXPECT_EQ(player.TextOf("Hero Damage/Value"), damage) << hero;
    shown.insert(damage);
  }
  EXPECT_EQ(shown.size(), 3u);
}

TEST(Collection, APlayerWhoNeverChoseAHeroMayStartAPracticeAtOnce) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // Removed before the lobby is entered, so it is the entry that has to supply a hero. In the
  // other order the test would start a practice with none.
  visit.Do([] { LoadoutSelector::RemoveHero(); });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  // The start button depends on the loadout being playable, so its being clickable shows that a
  // hero was filled in.
  EXPECT_TRUE(player.CanClick("Solo Side/Start Button"));
}

// What the hero page's live preview shows, as its stage's camera and the guardians' see it.
struct HeroPreview {
  std::string mesh;
  // In degrees about the vertical axis. Angles wrap, so two of them are compared through the
  // remainder by 360 and not by plain subtraction.
  float yaw = 0;
  bool isSeenByItsCamera = false;
  bool isSeenByTheGuardianCamera = false;
};

// Reads scene objects, so the tests pass it to visit.Do. It needs a model under the hero stage's
// spawn point, and both stages' cameras.
HeroPreview HeroPreviewNow() {
  const Handle<Model> shown = FindObject("Hero Stage/Spawn")->GetComponentInChildren<Model>();
  // A camera draws an object only if its culling mask includes the object's layer, so comparing
  // this layer with both masks tells which camera sees the model.
  const int layer = shown->Host().Layer();
  return {
      .mesh = shown->GetMesh()->name,
      .yaw = ToEuler(FindObject("Hero Stage/Spawn")->Child(0).LocalRotation()).y,
      .isSeenByItsCamera = FindObject("Hero Stage/Camera")->GetComponent<Camera>()->cullingMask.Has(layer),
      .isSeenByTheGuardianCamera =
          FindObject("Guardian Stage/Camera")->GetComponent<Camera>()->cullingMask.Has(layer)};
}

TEST(Collection, TheHeroPageShowsTheHeroAndItsSkinsLiveAndADragAcrossTheModelTurnsIt) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  // The guardians' page is opened and left first, so the hero preview is checked after the other
  // stage has been in use.
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  player.Click("Guardians Page/Header/Back");
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  player.Click("Hero Button " + std::string(kFreeHero));
  const HeroPreview shown = visit.Do(HeroPreviewNow);
  EXPECT_EQ(shown.mesh, kFreeHero);
  EXPECT_TRUE(shown.isSeenByItsCamera);
  EXPECT_FALSE(shown.isSeenByTheGuardianCamera) << "each page's camera sees only its own model";

  // A drag turns the model the other way round from the way the finger goes, and only while it lasts.
  const Vec2 middle = visit.Do([] {
    return FindObject("Canvas")
        ->FindDescendant("Hero Preview")
        ->GetComponent<RectTransform>()
        ->ScreenRect()
        .Center();
  });
  player.Drag(middle, middle + Vec2(240, 0));
  const float afterRight = visit.Do(HeroPreviewNow).yaw;
  // The remainder brings the difference into the range from -180 to 180. A turn from 10 to 350
  // degrees is 340 by subtraction but -20 here, which is the way the model really went. Asking for
  // more than one degree keeps rounding from passing as a turn.
  EXPECT_LT(std::remainder(afterRight - shown.yaw, 360.0f), -1) << "dragged to the right";
  player.Wait(0.3);
  // A model that kept spinning after the finger was lifted would have moved on by now.
  EXPECT_NEAR(visit.Do(HeroPreviewNow).yaw, afterRight, 1e-3f) << "the model rests once the drag ends";
  player.Drag(middle, middle - Vec2(240, 0));
  // Measured from where the first drag left the model, as turns add up and it does not spring
  // back.
  EXPECT_GT(std::remainder(visit.Do(HeroPreviewNow).yaw - afterRight, 360.0f), 1) << "dragged to the left";
  const float beforeList = visit.Do(HeroPreviewNow).yaw;
  const Vec2 list = player.PointOf("Hero Button " + std::string(kFreeHero));
  // As long as the drags above but begun over the hero list, so only its starting point can
  // explain why the model stays still.
  player.Drag(list + Vec2(0, 20), list + Vec2(240, 20));
  EXPECT_NEAR(visit.Do(HeroPreviewNow).yaw, beforeList, 1e-3f) << "a drag that starts elsewhere";

  player.Click("Hero Skins/2");
  EXPECT_EQ(visit.Do(HeroPreviewNow).mesh, "guardian_delta_watch_skin_nightfall") << "a skin tapped is shown";
}

// Width over height of a slot of the loadout page. Its picture covers it, so a narrower slot cuts more off.
float LoadoutSlotProportion(std::string_view slot) {
  const Handle<GameObject> page = FindObject("Canvas")->FindDescendant("Loadout Page");
  // The slot may be a path such as "Guardian Column/Guardian Slots/2", which is followed down from
  // the team panel.
  const Vec2 size = RectTransform::Of(*page->FindDescendant("Team")->FindChild(slot)).ScreenRect().Size();
  // A slot 200 wide and 400 high gives 0.5; at the same height, 160 wide gives 0.4 and cuts more
  // off the picture's sides.
  return size.x / size.y;
}

TEST(Collection, TheLoadoutPageKeepsItsFiguresAsWholeOnEveryShapeOfScreenAsAt16By9) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  // Sets the screen, lets two frames pass and then measures, so the numbers belong to the size
  // asked for. The middle guardian slot stands for its neighbours.
  const auto proportions = [&](glm::ivec2 screen) {
    visit.Do([screen] { Screen::SetResolution(screen.x, screen.y); });
    player.Frames(2);
    return visit.Do([] {
      return std::pair{LoadoutSlotProportion("Hero Column/Hero Slot"),
                       LoadoutSlotProportion("Guardian Column/Guardian Slots/2")};
    });
  };
  // The 16:9 proportions are the standard that the other screens are held to.
  const auto [hero, guardian] = proportions({1920, 1080});
  // Three of these are squarer than 16:9, at about 1.33, 1.6 and 1.5, and the last is wider, at
  // about 2.37.
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 800}, {1440, 960}, {2560, 1080}}) {
    const auto [heroThere, guardianThere] = proportions(screen);
    // One-sided on purpose of the rule: a slot may grow wider in proportion but not narrower, bar
    // a hundredth for rounding.
    EXPECT_GE(heroThere, hero - 0.01f) << screen.x << "x" << screen.y;
    EXPECT_GE(guardianThere, guardian - 0.01f) << screen.x << "x" << screen.y;
    // What a taller screen adds goes under the loadout, not in a band over the hero and guardians.
    const float gap = visit.Do([] {
      const Handle<GameObject> panel =
          FindObject("Canvas")->FindDescendant("Loadout Page")->FindDescendant("Loadout");
      const Rect whole = RectTransform::Of(*panel).ScreenRect();
      const Rect team = RectTransform::Of(*panel->FindChild("Team")).ScreenRect();
      // Dividing by the canvas scale turns pixels into layout units, so one number fits all
      // screens: a gap of 48 pixels at a scale of 1.5 is 32 units.
      return (whole.max.y - team.max.y) / Canvas::Scale();
    });
    EXPECT_NEAR(gap, 32, 1) << "units over the team at " << screen.x << "x" << screen.y;
  }
}

TEST(Collection, TheHeroPageOpensOnTheChosenHeroInItsChosenSkin) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  player.Click("Hero Button " + std::string(kFreeHero));
  player.Click("Hero Skins/2");
  // This hero is only looked at, as the button that chooses it is not pressed. The loadout keeps
  // the first hero with the skin tapped above.
  player.Click("Hero Button guardian_ember_regent");
  EXPECT_EQ(visit.Do(HeroPreviewNow).mesh, "guardian_ember_regent");
  player.Click("Heroes Page/Header/Back");
  // Gives the page time to close, so that what follows is a new opening and not the old page still
  // on show.
  player.Wait(1);
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  // Reopened, the page goes back to the chosen hero and skin, not to the hero last looked at.
  EXPECT_EQ(visit.Do(HeroPreviewNow).mesh, "guardian_delta_watch_skin_nightfall");
}

TEST(Collection, TheChosenLoadoutComesBackWhenTheLobbyIsEnteredAgain) {
  LobbyVisit visit("ada", {.hasFullLoadout = false});
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Heroes", "Heroes Page");
  player.Click("Hero Button " + std::string(kFreeHero));
  player.Click("Heroes Page/Header/Back");
  OpenFromMainMenu(player, "Guardians", "Guardians Page");
  // Two free ones and one that is not sold, which everybody has, in place of those given at first.
  EXPECT_TRUE(player.Sees("Slots Hint"));
  for (const char* slot : {"1", "2", "3"}) player.Click(fmt::format("Guardian Slots/{}", slot));
  // The hint is looked for only after a frame has passed since the last slot was emptied.
  player.Frames();
  EXPECT_FALSE(player.Sees("Slots Hint")) << "with no guardian in the squad there is none to take out";
  // The mender takes the place of the longshot given at first, so a squad that fell back to the
  // defaults would not match this list.
  const std::vector<std::string> chosen = {kFreeGuardians[0], kFreeGuardians[1], "guardian_mender_1"};
  ChooseGuardians(player, chosen);
  EXPECT_TRUE(player.Sees("Slots Hint"));

  // As after a restart: nothing is held but what was saved, and the player's inventory is still empty.
  visit.Do([] {
    // Clears what memory holds, so that the second entry has to restore the choice from what was
    // saved. Emptying the owned lists as well shows that the saved guardians are not dropped for
    // want of an entry there.
    LoadoutSelector::ClearLoadout();
    Service::CloudData()->User().OwnedGuardians.clear();
    Service::CloudData()->User().OwnedHeroes.clear();
  });
  visit.EnterLobby();
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), kFreeHero);
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }), chosen)
      << "guardians that a new player has without buying them stay in the loadout";
}

TEST(Collection, AReturningGuestKeepsTheirDeckGoesWithAHeroAndGuardiansTheyMayPlayAndMayStartAPractice) {
  // The lobby is not entered yet, so the loadout can be cleared first and the entry has to rebuild
  // it.
  LobbyVisit visit("ada", {.entersLobby = false, .isGuest = true});
  // As after a restart: nothing is held but what was saved and what the player's data brought.
  visit.Do([] { LoadoutSelector::ClearLoadout(); });
  visit.EnterLobby();
  // The pointer is tested before use, so a missing deck shows up as "none" in the failure instead
  // of ending the run.
  EXPECT_EQ(visit.Do([] {
    const std::shared_ptr<Deck>& deck = LoadoutSelector::SelectedDeck();
    return deck ? deck->DeckName() : std::string("none");
  }),
            LobbyVisit::kDeckName);
  // The deck is restored, while the hero and guardians are those a new player gets.
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetHeroId(); }), kFreeHero);
  EXPECT_EQ(visit.Do([] { return LoadoutSelector::GetGuardianIds(); }), kFreeGuardians);
  PlayerDriver& player = visit.player;
  player.Click("Play");
  player.Click("Practice Mode");
  player.WaitFor("Loadout Page");
  EXPECT_TRUE(player.CanClick("Solo Side/Start Button"));
}

TEST(Collection, APortraitOnSaleShowsItsPriceAndAChosenOneIsKeptInThePlayersData) {
  LobbyVisit visit("ada", {.entersLobby = false, .hasFullLoadout = false});
  visit.Do([] {
    CloudDataStore& cloud = *Service::CloudData();
    // The component is added only if the store has none yet, so there is one catalogue for the
    // page to read.
    Handle<Catalogs> found = cloud.GetComponent<Catalogs>();
    Catalogs& catalogs = found ? *found : cloud.Host().AddComponent<Catalogs>();
    // Replaces the whole list with a single portrait at 250, set before the lobby is entered so
    // that the page finds it.
    catalogs.PortraitCatalog = {{.id = "face_portrait_05", .price = 250}};
  });
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  OpenFromMainMenu(player, "Portraits Button", "Portraits Page");
  EXPECT_TRUE(player.Sees("Portrait Button face_portrait_05/Price"));
  EXPECT_EQ(player.TextOf("Portrait Button face_portrait_05/Price"), "250");
  EXPECT_FALSE(player.Sees("Portrait Button face_portrait_03/Price")) << "owned portraits show no price";

  player.Click("Portrait Button face_portrait_05");
  EXPECT_FALSE(player.CanClick("Choose Portrait Button")) << "a portrait on sale cannot be worn";
  // The one worn says so and offers nothing; any other owned one can be worn.
  const std::string worn = visit.Do([] { return Service::Career()->DefaultPortrait(); });
  player.Click("Portrait Button " + worn);
  EXPECT_FALSE(player.Sees("Choose Portrait Button"));
  EXPECT_TRUE(player.SeesText("Your portrait now"));
  player.Click("Portrait Button face_portrait_03");
  // The line about the worn portrait must go when another owned one is picked, and the button must
  // come back.
  EXPECT_FALSE(player.SeesText("Your portrait now"));
  player.Click("Choose Portrait Button");
  // The choice has to reach the player's stored data under this key, not just the page.
  EXPECT_EQ(visit.Do([] { return Service::CloudData()->UserData["CurrentPortrait"]; }), "face_portrait_03");
  // Once worn, the portrait offers nothing more, just as the first one did.
  EXPECT_FALSE(player.Sees("Choose Portrait Button"));
  visit.Do([] { Localization::SetLanguage("Spanish"); });
  // The page stays open across the switch, so its text has to follow the language by itself.
  EXPECT_TRUE(player.SeesText("Tu retrato actual"));
  player.Click("Portrait Button " + worn);
  // The portrait worn at first can be chosen again, which shows that the page follows the new
  // choice and not the original one.
  EXPECT_TRUE(player.CanClick("Choose Portrait Button"));
  visit.Do([] { Localization::SetLanguage("English"); });
}

}  // namespace
}  // namespace vorrak
