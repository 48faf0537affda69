/*
 * Runs the content downloads against a test backend, once as a client and once as a match server.
 * The client tests go through the fixture's Load and Download and then look at ContentManager,
 * whose state is static and therefore outlasts a single call. The server tests serve their
 * documents, build a loader component and step the world until it either fills the match's
 * catalogs or quits. The card tests ask the JSON syncer directly. In all of them a fault must be
 * set up before the load that is to meet it, and the errors it logs are then taken from the world
 * by part of their text.
 */
#include "content/cards/card_meta_data.h"
#include "content/catalogs/match_catalogs.h"
#include "content/content_fixture.h"
#include "content/content_manager.h"
#include "content/stat_sheets.h"
#include "content/stores/card_skill_data_store.h"
#include "core/settings_syncer.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using Fault = TestBackend::Fault;

// The smallest component that is also a MatchCatalogs, which gives the server's chain somewhere to
// put the economy, the waves and the starting gold.
class MatchLogic : public Component, public MatchCatalogs {};

class ContentLoading : public ContentFixture {
 protected:
  // Runs a match server's chain until it is ready or quits.
  void StartServer() {
    // A failed load ends in a quit and leaves the catalog empty, so the wait must accept either.
    // The tests of failing servers depend on this, since the ASSERT would otherwise fail before
    // they look at the exit code.
    world.Build("ContentManagerLoader: {}");
    ASSERT_TRUE(world.StepUntil([&] { return logic.economyCatalog || world.HasQuit(); }));
  }

  // The outer optional tells an answer of null from no answer yet. A failed fetch still calls
  // back, with null, so waiting for a non-null pointer would never see it end.
  std::shared_ptr<CardMetaDatas> FetchCards() {
    std::optional<std::shared_ptr<CardMetaDatas>> answer;
    FindComponent<ScriptableObjectJSONSyncer>()->FetchByType<CardMetaDatas>(
        {world, [&](const std::shared_ptr<CardMetaDatas>& cards) { answer = cards; }});
    EXPECT_TRUE(world.StepUntil([&] { return answer.has_value(); }));
    return answer.value_or(nullptr);
  }

  MatchLogic& logic = GameObject::Create("Logic").AddComponent<MatchLogic>();
  // Joins the object that logic lives on, so it has to stay declared after logic: members are
  // initialised in the order of their declaration.
  EnemyWaveSpawner& spawner = logic.Host().AddComponent<EnemyWaveSpawner>();
};

TEST_F(ContentLoading, BalanceGetsThreeTriesAndIsThenNeverAskedForAgain) {
  // Five failures reach across two loads. The first uses three and gives up; the second fails
  // twice and succeeds on its third try, which makes six requests. The last Download adds none,
  // because the balance is already there.
  service.Fail("balance", Fault::Unreachable, 5);
  EXPECT_FALSE(Load());
  EXPECT_EQ(service.CountRequests("balance"), 3);
  // Heroes are asked for only once the balance has arrived, so a balance that fails leaves this
  // count at zero.
  EXPECT_EQ(service.CountRequests("heroes"), 0);
  EXPECT_TRUE(world.HasLogged("JSON load attempts remaining: 0"));
  EXPECT_TRUE(world.TakeError("Error downloading balance file"));

  EXPECT_TRUE(Download());
  EXPECT_TRUE(Download());
  EXPECT_EQ(service.CountRequests("balance"), 6);
  EXPECT_EQ(ContentManager::UpdatedUnitData().size(), 6u);
}

TEST_F(ContentLoading, AClientRefusesBrokenDocumentsAndRecoversWithGoodOnes) {
  // Takes the document by value, so an edit never reaches the fixture's own copy and each row
  // below starts from a good document.
  const auto edited = [](Value document, std::string_view path, Value value) {
    At(document, path) = std::move(value);
    return document.ToJson();
  };
  const Value threeRows = Value::ParseJson(R"([{"skillDescripiton": ""}, {}, {}, {}])");
  // Only the first row is text that cannot be parsed, being cut off after 200 characters. The
  // others are valid JSON whose content is refused, and each has to name its own complaint.
  for (const auto& [file, text, complaint] : std::vector<std::array<std::string, 3>>{
           {"balance.json", balance.ToJson().substr(0, 200), "Error downloading balance file"},
           {"balance.json", edited(balance, "SummonUnits", {}), "SummonUnits"},
           {"balance.json", edited(balance, "Economy", Value::Map()), "GridColumns"},
           {"balance.json", edited(balance, "HeroLeveling", Value::Map()), "too few entries"},
           {"balance.json", edited(balance, "Units/archer_3/upgrades", "archer_1"), "form a cycle"},
           {"heroes.json", "[]", "Error downloading hero stats file"},
           {"heroes.json", edited(heroes, "knight_skill1", threeRows), "more rows"}}) {
    // Puts the good documents back before one is replaced. The other way round, the broken one
    // would be overwritten, and without this the previous row's fault would still be served.
    ServeDocuments();
    Serve(file, text);
    EXPECT_FALSE(Download()) << complaint;
    EXPECT_TRUE(world.TakeError(complaint)) << complaint;
    EXPECT_TRUE(ContentManager::UpdatedUnitData().empty());
  }
  // Seven refusals in a row must leave nothing behind that stops a good load.
  EXPECT_TRUE(Load());
}

TEST_F(ContentLoading, StepByStepLoadingRefusesADocumentThatParsesButCannotBeUsed) {
  // Starts one load step as a routine and gives its result. The && keeps the optional from being
  // read when the step never reported.
  const auto loaded = [&](auto load) {
    std::optional<bool> result;
    world.StartRoutine(load({world, [&](bool isLoaded) { result = isLoaded; }}));
    return world.StepUntil([&] { return result.has_value(); }) && *result;
  };
  Value cyclic = balance;
  // The packaged line runs from archer_1 over archer_2 to archer_3, so pointing its end at its
  // start closes a ring.
  At(cyclic, "Units/archer_3/upgrades") = "archer_1";
  ServeDocuments();
  Serve("balance.json", cyclic.ToJson());
  ASSERT_TRUE(loaded([](Callback<bool> done) { return ContentManager::LoadJSONCache(std::move(done)); }));
  ASSERT_TRUE(loaded(&ContentManager::LoadJSONHeroCache));
  // Both load steps succeeded because the text parses. The ring only shows when the units are
  // linked, so a caller who loads step by step must check this result too.
  EXPECT_FALSE(ContentManager::BuildClientContent());
  EXPECT_TRUE(world.TakeError("form a cycle"));
  EXPECT_TRUE(ContentManager::UpdatedUnitData().empty());

  ServeDocuments();
  EXPECT_TRUE(Download());
  // One request came from the step above and one from Download. A count of 1 would mean that the
  // refused balance had been kept and used again.
  EXPECT_EQ(service.CountRequests("balance"), 2) << "the refused document is fetched again";
  EXPECT_EQ(service.CountRequests("heroes"), 2);
}

TEST_F(ContentLoading, OnlyAnEditorFallsBackOnItsLastGoodCopy) {
  const auto loadBalance = [&] {
    // A balance that is already loaded is not asked for again, so without this release the later
    // calls would not test the backend at all.
    ContentManager::ReleaseJSONCache();
    std::optional<bool> result;
    world.StartRoutine(ContentManager::LoadJSONCache({world, [&](bool loaded) { result = loaded; }}));
    return world.StepUntil([&] { return result.has_value(); }) && *result;
  };
  world.options.isEditor = true;
  ASSERT_TRUE(Load());
  // The backend answers, but with text that is no JSON. The copy kept from the Load above has to
  // stand in for it.
  Serve("balance.json", "<html>");
  EXPECT_TRUE(loadBalance());

  const int requests = service.CountRequests("balance");
  ContentManager::SetForceLoadCache(true);
  EXPECT_TRUE(loadBalance());
  // With the cache forced, the copy is used without asking the backend first, so the count stays
  // where it was.
  EXPECT_EQ(service.CountRequests("balance"), requests);

  // The cache is still forced here, yet the load fails: outside an editor neither the flag nor the
  // copy counts.
  world.options.isEditor = false;
  EXPECT_FALSE(loadBalance());
  EXPECT_TRUE(world.TakeError("Error downloading balance file"));
}

TEST_F(ContentLoading, AddressesFollowTheDeploymentUnlessPinnedToStaging) {
  DeploymentEnvironment::Instance()->SetEnviroment(Environments::Release2);
  EXPECT_EQ(StatSheets::GetFormationAddress("ridge"), "/documents/release2/formation_ridge.json");
  // The deployment says Release1, but isDev wins and the address points to staging.
  world.Build(
      "{extends: content/sources, DeploymentEnvironment: {current: Release1}, StatSheets: {isDev: true}}");
  EXPECT_EQ(StatSheets::GetBalanceAddress(), "/documents/staging/balance.json");
}

TEST_F(ContentLoading, AServerGetsItsEconomyAndTheFirstMapsWaves) {
  ServeDocuments();
  StartServer();
  ASSERT_TRUE(logic.economyCatalog && logic.waveCatalog);

  const EconomyCatalog& economy = *logic.economyCatalog;
  EXPECT_EQ(logic.startingPlayerGold, 300);
  // These multipliers are exact in binary, so they can be compared directly; the rate of 1.6 below
  // is not and needs the tolerant comparison.
  EXPECT_THAT((std::array{economy.AurumGuardianWaveSurvivalBonusMultiplier,
                          economy.AurumSurviveEnemyWaveBonusMultiplier,
                          economy.AurumDestroyOpposingPlayerZuvodivMultiplier,
                          economy.AurumDestroyOpposingPlayerGuardianBonusMultiplier,
                          economy.AurumDestroyVoidUnitMultiplier, economy.AurumGuardianSoldMultiplier}),
              ElementsAre(0.125f, 0.25f, 2, 3, 4, 0.5f));
  EXPECT_EQ(economy.MaxProductionLevel(), 2);
  EXPECT_FLOAT_EQ(economy.GetPlasmaProductionRateMultiplier(2), 1.6f);
  EXPECT_EQ(economy.GetPlasmaProductionLevel(3)->UpgradeCost, 100);

  EXPECT_EQ((*logic.waveCatalog)[2].aurumBonus, 30);
  // A wave without data gives a bonus of 0 and an error instead of a failure, so a match can run
  // past the end of its list.
  EXPECT_EQ((*logic.waveCatalog)[7].aurumBonus, 0);
  EXPECT_TRUE(world.TakeError("No data for wave 7"));
  EXPECT_EQ(spawner.waves.at(0).Rows(), (EnemyWave::Formation{{"grub", "", " x"}, {"", "grub", ""}}));
  EXPECT_THAT(spawner.bossWaves, ElementsAre(2, 4, 0));
  EXPECT_THAT(spawner.EndlessWaveList, ElementsAre(1, 2));
  EXPECT_EQ(std::tuple(spawner.FowardRowSpawnOffset, spawner.EndlessWaveStart,
                       spawner.WillRandomizeEndlessWaveList),
            std::tuple(2.5f, 3, true));
}

TEST_F(ContentLoading, AServerKeepsItsScenesGoldAndTakesTheFormationThatArrives) {
  // Gold that the scene has already set wins over the 300 of the document, which is only taken
  // when the scene leaves it unset.
  logic.startingPlayerGold = 150;
  service.Fail("formation_ridge", Fault::Unreachable);
  ServeDocuments();
  StartServer();
  EXPECT_TRUE(world.TakeError("Error in JSON Wave Formation downloading"));
  EXPECT_EQ(logic.startingPlayerGold, 150);
  // The ridge formation would start with "grub". Finding "mite" shows that the server moved on to
  // another formation after the failed one.
  EXPECT_EQ(spawner.waves.at(0).Rows()[0][0], "mite");
}

TEST_F(ContentLoading, AServerQuitsWithAFailureWithoutAUsableFormation) {
  // The second row has two cells where the first has one, and a row longer than the first is
  // refused.
  At(formation, "Waves") = Value::ParseJson(R"([[["grub"], ["grub", "grub"]]])");
  ServeDocuments();
  StartServer();
  EXPECT_NE(world.ExitCode(), 0);
  // The balance did arrive, but it is not handed to the match while the formation is unusable. A
  // set catalog therefore means that all of the content is there.
  EXPECT_FALSE(logic.economyCatalog);
  for (const char* line : {"a row is longer", "No wave formation", "cannot start without its content"}) {
    EXPECT_TRUE(world.TakeError(line)) << line;
  }
}

TEST_F(ContentLoading, AServerQuitsWithAFailureWithoutItsBalance) {
  // Five failures outlast the three tries that a balance gets.
  service.Fail("balance", Fault::Unreachable, 5);
  ServeDocuments();
  StartServer();
  EXPECT_NE(world.ExitCode(), 0);
  EXPECT_FALSE(logic.economyCatalog);
  // The formation is requested after the balance, so it must not be asked for when that fails.
  EXPECT_EQ(service.CountRequests("formation_ridge"), 0);
  for (const char* line : {"Error downloading balance file", "cannot start without its content"}) {
    EXPECT_TRUE(world.TakeError(line)) << line;
  }
}

TEST_F(ContentLoading, CardMetadataIsReadByFieldNameAndLocalised) {
  // Two records share the id "spark" and the first one, with plasma 3, has to win. The empty
  // attribute in front moves the damage attribute to index 1, which then shows up in its term.
  Serve("cards.json", R"({"version": 2, "cardDatas": [
      {"iD": "spark", "plasma": 3, "attributes": [{}, {"attributeType": 10, "values": ["5", "9"]}]},
      {"iD": "spark", "plasma": 8}]})");
  CardSkillDataStore& store = *CardSkillDataStore::Instance();
  EXPECT_FALSE(store.GetCardMetaDataByGroupId("spark"));
  const auto cards = FetchCards();
  ASSERT_TRUE(cards);
  store.SetCardMetaDatas(cards);

  // The records are keyed by group, so the card id "spark_01" has to lead to the record of
  // "spark".
  const CardMetaData* spark = store.GetCardMetaDataByCardId("spark_01");
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->plasma, 3);
  EXPECT_EQ(spark->displayName, "CardInfo/spark_name");
  EXPECT_EQ(spark->attributes.at(1).displayName, "CardInfo/spark_attribute1_displayName");
  EXPECT_EQ(spark->attributes.at(1).attributeType, AttributeType::Damage);
}

TEST_F(ContentLoading, CardMetadataIsFetchedFromTheAddressOfTheChosenDeployment) {
  Serve("cards.json", R"({"cardDatas": []})");
  ScriptableObjectJSONSyncer& syncer = *FindComponent<ScriptableObjectJSONSyncer>();
  const std::pair<Environments, const char*> kCases[] = {{Environments::Staging, "/staging/cards.json"},
                                                         {Environments::Release1, "/release1/cards.json"},
                                                         {Environments::Release2, "/release2/cards.json"}};
  for (const auto& [environment, address] : kCases) {
    SCOPED_TRACE(address);
    syncer.SetDevelopmentEnviroment(environment);
    // The result is ignored because only the requested address matters here.
    FetchCards();
    EXPECT_EQ(service.CountRequests(address), 1);
    (void)world.TakeError("CardMetaDatas");  // the test title publishes no documents for the second release
  }
}

TEST_F(ContentLoading, AFailedCardDownloadGivesNoRecord) {
  // Nothing is served for the cards yet, and the answer to that parses as JSON. Successful parsing
  // alone must not count as a download.
  EXPECT_FALSE(FetchCards()) << "the backend's error is JSON too";
  Serve("cards.json", R"({"cardDatas": [)");
  EXPECT_FALSE(FetchCards());
  EXPECT_TRUE(world.TakeError("Error downloading CardMetaDatas"));

  // The old syncer must be gone before the new one is built, or FetchCards could still find the
  // one that has addresses.
  FindComponent<ScriptableObjectJSONSyncer>()->DestroyNow();
  world.Build("ScriptableObjectJSONSyncer: {}");
  EXPECT_FALSE(FetchCards());
  EXPECT_TRUE(world.TakeError("no address for CardMetaDatas"));
}

}  // namespace
}  // namespace vorrak
