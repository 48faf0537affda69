/*
 * Registers developer commands that bring pieces of the game to life in a ToolWorld, drive them
 * and print what came of it. Each Run function takes the words after the command, throws
 * std::invalid_argument for those it cannot use, and makes its ToolWorld before the first object.
 * It then sets its component up, steps the world until a condition holds or a time limit passes,
 * and reports the state it finds. The commands built on the training room or the movement scene
 * first replace the HTTP transport with PackagedDocuments, so that content requested during set-up
 * comes from there.
 */
#include <cmath>

#include <fmt/format.h>

#include "client/start_up/region_detector.h"
#include "content/content_manager.h"
#include "content/match_settings.h"
#include "content/settings/lobby_servers.h"
#include "content/stores/unit_data_store.h"
#include "core/deployment_environment.h"
#include "device/device.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "match/lanes/lane.h"
#include "match/lanes/player_lane_identity.h"
#include "net/http/http.h"
#include "presentation/input/gestures.h"
#include "services/account/account.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/match/match_results_panel_manager.h"
#include "services/service.h"
#include "skills/cards/card_skill.h"
#include "tools/dev/card_skill_tester.h"
#include "tools/dev/data_tools.h"
#include "tools/dev/hero_test_panel.h"
#include "tools/dev/match_results_populator.h"
#include "tools/dev/packaged_documents.h"
#include "tools/dev/state_machine_rig.h"
#include "tools/dev/tool_world.h"
#include "tools/dev/training_room.h"
#include "tools/dev/wave_statistics.h"
#include "tools/tool_command.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/unit_info.h"
#include "units/unit_network_callbacks.h"

namespace vorrak {
namespace {

// Ample for the longest of the statistics, which log one wave number a frame.
constexpr double kWaveStatisticsSeconds = 10;
// Long enough for a node's transition to finish.
constexpr int kSettleFrames = 3;

// Tells two bad endings apart: a cruncher that finishes but reports a failure gives 1, while one
// still busy after kWaveStatisticsSeconds throws. Without an argument the cruncher keeps its own
// default file.
int RunWaveStatistics(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("name at most one match log");
  ToolWorld world;
  GameObject& host = GameObject::Create("Wave Statistics");
  auto& cruncher = host.AddComponent<WaveDataJSONCruncher>();
  // The file is set before the host is switched on and before a frame runs, so the cruncher cannot
  // begin with the wrong log.
  if (!arguments.empty()) cruncher.file = arguments[0];
  host.SetActive(true);
  if (!world.StepUntil([&] { return cruncher.IsDone(); }, kWaveStatisticsSeconds)) {
    throw std::runtime_error("the statistics did not finish");
  }
  return cruncher.HasFailed() ? 1 : 0;
}

// Runs the steps in order on one machine, so the outcome of a step depends on those before it. The
// words are checked one at a time: with "1 foo", event 1 is raised and its node printed before
// "foo" throws.
int RunStateMachineRig(const std::vector<std::string>& arguments) {
  const std::vector<std::string> steps =
      arguments.empty() ? std::vector<std::string>{"0", "1", "2", "3", "Leave"} : arguments;
  ToolWorld world;
  auto& machine =
      *Instantiate(Template("tools/state_machine_rig")).GetComponent<fsm_test::FSMTestStateMachine>();
  // Lets the machine enter its first node, so that the first line printed is a settled state and
  // not one from the middle of a transition.
  world.StepFrames(kSettleFrames);
  fmt::print("in {}\n", machine.CurrentNodeId());
  for (const std::string& step : steps) {
    // A number is tried first and is passed on as an event version without a range check here; a
    // word that is not a number must name a NodeResult. "2" raises version 2, and "Leave" fires
    // the trigger of that result.
    if (const std::optional<int> version = ParseInt(step)) {
      fmt::print("raise {}\n", *version);
      machine.Raise(*version);
    } else if (const std::optional<NodeResult> result = ParseEnum<NodeResult>(step)) {
      fmt::print("trigger {}\n", step);
      machine.Trigger(*result);
    } else {
      throw std::invalid_argument(fmt::format("'{}' is neither an event version nor a node result", step));
    }
    // The node is read after the settling frames; read at once, it could still be the one being
    // left.
    world.StepFrames(kSettleFrames);
    fmt::print("in {}\n", machine.CurrentNodeId());
  }
  return 0;
}

// Turns on the toggle of that name among the group's children, if one is given.
void TurnOn(GameObject& group, const std::string& name) {
  // An omitted argument arrives here as an empty name and leaves the group as the template and the
  // picker have set it.
  if (name.empty()) return;
  const Handle<GameObject> toggle = group.FindChild(name);
  // The group's own name goes into the message, so a misspelt region is reported as not one of the
  // Regions.
  if (!toggle) throw std::invalid_argument(fmt::format("'{}' is not one of the {}", name, group.Name()));
  toggle->GetComponent<Toggle>()->SetOn(true);
}

// Works the panel as a user would: toggles first, then the Confirm button, with the result taken
// from the picker's own event. A region can only be given after an environment, since the
// arguments are told apart by position.
int RunEnvironmentPicker(const std::vector<std::string>& arguments) {
  if (arguments.size() > 2) throw std::invalid_argument("name at most an environment and a region");
  ToolWorld world;
  GameObject& panel = Instantiate(Template("tools/environment_picker"));
  RegionSelectionView& picker = *panel.GetComponent<RegionSelectionView>();
  // Turns a list of enum values into their names in the same order; one generic lambda serves both
  // enums.
  const auto names = []<class E>(std::vector<E> values) {
    std::vector<std::string> named;
    for (const E value : values) named.emplace_back(EnumName(value));
    return named;
  };
  picker.SetEnv(names(EnumValues<Environments>()));
  picker.SetRegions(names(EnumValues<Region>()));
  TurnOn(*panel.FindChild("Environments"), arguments.empty() ? "" : arguments[0]);
  TurnOn(*panel.FindChild("Regions"), arguments.size() < 2 ? "" : arguments[1]);
  // Stays empty until the event arrives, which tells a panel that never confirmed from one that
  // confirmed the values 0 and 0. The handler writes to this local by reference, so it has to be
  // in place before the click.
  std::optional<std::pair<int, int>> confirmed;
  picker.OnConfirmClicked.Add(
      panel, [&confirmed](int environment, int region) { confirmed = {environment, region}; });
  world.StepFrames(kSettleFrames);
  panel.FindChild("Confirm")->GetComponent<Button>()->Click();
  world.StepFrames(kSettleFrames);
  if (!confirmed) throw std::runtime_error("the panel confirmed nothing");
  // The event carries plain integers. They are cast straight back to the enums, so they must be
  // enum values and not positions in the lists handed over above.
  fmt::print("environment {} ({}), region {} ({})\n", EnumName(static_cast<Environments>(confirmed->first)),
             confirmed->first, EnumName(static_cast<Region>(confirmed->second)), confirmed->second);
  return 0;
}

// A template by its asset path, or a YAML file by its path.
GameObject& InstantiateFrom(const std::string& source) {
  // The ending alone decides, and it must match exactly: "room.yaml" is read from disk, while
  // "room.yml" or "room.YAML" is looked up as a template.
  if (!source.ends_with(".yaml")) return Instantiate(Template(source));
  const std::optional<std::string> text = ReadWholeFile(source);
  if (!text) throw std::invalid_argument(fmt::format("{}: cannot be read", source));
  return Instantiate(Value::ParseYaml(*text, source));
}

// The populator is not called from here: making the object and stepping one frame is what sets it
// to work. The results are then read back from MatchResultsPanelManager, where the lobby's screen
// finds them too.
int RunResultsPopulator(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("name at most one template or YAML file");
  ToolWorld world;
  GameObject& services = GameObject::Create("Services");
  // The service has to be in place before the populator's object is made, and its MatchType is
  // printed at the end.
  Service::MatchSettings() = services.AddComponent<MatchSettings>();
  GameObject& made = InstantiateFrom(arguments.empty() ? "tools/made_up_results" : arguments[0]);
  if (!made.GetComponent<MatchResultsPopulator>()) {
    throw std::invalid_argument("that object has no MatchResultsPopulator");
  }
  world.StepFrames(1);
  const std::vector<MatchResultsParams>& stored = MatchResultsPanelManager::MatchResultValues();
  fmt::print("{} with {} stored results\n", Service::MatchSettings()->MatchType, stored.size());
  for (const MatchResultsParams& result : stored) {
    fmt::print("{} ({}), {}: {} at wave {}, rating {} -> {}\n", result.userName, result.accountID,
               result.team, result.matchWon ? "won" : "lost", result.waveReached, result.oldPlayerRating,
               result.playerRating);
    // Usage is kept apart from the results and joined to them by account id, so two results with
    // the same id would list the same guardians.
    for (const auto& [guardian, uses] :
         MatchResultsPanelManager::GuardianUsage().GetUsageForUser(result.accountID)) {
      fmt::print("  {} used {} times\n", guardian, uses);
    }
  }
  return 0;
}

// Ample for a login and a page of the board, which lists a player every half second.
constexpr double kLeaderboardSeconds = 60;
// Ample for one web request, with its retries.
constexpr double kRequestSeconds = 60;

// Chains two waits, since the board can only be asked for once the login has succeeded: the
// success callback creates the fetcher, and the error callback fills in the failure instead.
int RunLeaderboard(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("give at most the number of rows before the page");
  // ParseInt leaves the value empty for text that is no number, so "abc" and "-1" are both refused
  // below, while "0" starts at the top of the board.
  std::optional<int> start = arguments.empty() ? 450 : ParseInt(arguments[0]);
  if (!start || *start < 0) throw std::invalid_argument("the rows before the page are a number of 0 or more");
  ToolWorld world;
  GameObject& services = GameObject::Create("Services");
  auto& account = services.AddComponent<Account>();
  Service::Account() = account;
  Service::CloudDataFetcher() = services.AddComponent<CloudDataFetcher>();
  services.SetActive(true);
  // Empty until the login succeeds, so the wait below has to test the handle before it asks
  // whether the fetcher is done.
  Handle<LeaderboardFetcher> fetcher;
  std::optional<std::string> failure;
  account.LoginWithDeviceID(true,
                            {services,
                             [&] {
                               GameObject& host = GameObject::Create("Leaderboard");
                               fetcher = host.AddComponent<LeaderboardFetcher>();
                               // Set in the same callback that adds the component, so that it
                               // replaces the default start before the page is requested.
                               fetcher->startPos = *start;
                             }},
                            {services, [&](std::string error) { failure = std::move(error); }});
  // One limit covers both the login and the listing. A full page of 50 rows at half a second each
  // takes about 25 of the 60 seconds, so a larger page or a slower listing needs a larger limit.
  const bool finished =
      world.StepUntil([&] { return failure || (fetcher && fetcher->IsDone()); }, kLeaderboardSeconds);
  if (failure) throw std::runtime_error(fmt::format("cannot log in: {}", *failure));
  if (!finished) throw std::runtime_error("the backend did not answer in time");
  // Reached only after a login and a finished fetcher, so the handle is set here. A refusal by the
  // backend gives 1, and the fetcher has already logged the reason.
  return fetcher->HasFailed() ? 1 : 0;
}

// Reads what WriteRecording writes. The order of the array is kept, as it is the order in which
// the exchanges were made.
std::shared_ptr<components::VCR> ReadRecording(const std::string& file) {
  auto recording = std::make_shared<components::VCR>();
  const std::optional<std::string> text = ReadWholeFile(file);
  // A file that cannot be read counts as an empty recording, so a new recording needs no file
  // prepared for it.
  if (!text) return recording;
  const Value tapes = Value::ParseJson(*text, file);
  if (!tapes.IsList()) tapes.Fail("a recording is a JSON array of exchanges");
  for (const Value& tape : tapes.Items()) {
    if (!tape.IsMap()) tape.Fail("an exchange is a JSON object");
    // Only the URL is required. A null post or text becomes an empty string, and a null isError
    // counts as false, so a short entry written by hand stands for a successful GET.
    recording->tapes.push_back({.url = tape.At("url").AsString(),
                                .post = tape["post"].IsNull() ? "" : tape["post"].AsString(),
                                .text = tape["text"].IsNull() ? "" : tape["text"].AsString(),
                                .isError = !tape["isError"].IsNull() && tape["isError"].AsBool()});
  }
  return recording;
}

// Writes all four fields of each exchange, even the empty ones, so the file shows its full shape
// to whoever edits it. A recording without exchanges becomes an empty array, which ReadRecording
// accepts.
void WriteRecording(const std::string& file, const components::VCR& recording) {
  Value tapes = Value::List();
  for (const components::Tape& tape : recording.tapes) {
    Value entry = Value::Map();
    entry.Set("url", tape.url);
    entry.Set("post", tape.post);
    entry.Set("text", tape.text);
    entry.Set("isError", tape.isError);
    tapes.Append(std::move(entry));
  }
  WriteFileAtomically(file, tapes.ToJson() + "\n");
}

// Options may stand anywhere among the arguments; the remaining words are taken by position as
// recording, URL and body. A body that itself begins with "--" is therefore refused as an unknown
// option.
int RunRequestRecorder(const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  bool force = false;
  bool noRecord = false;
  for (const std::string& word : arguments) {
    if (word == "--force") {
      force = true;
    } else if (word == "--no-record") {
      noRecord = true;
    } else if (word.starts_with("--")) {
      throw std::invalid_argument(fmt::format("unknown option {}", word));
    } else {
      words.push_back(word);
    }
  }
  if (words.size() < 2 || words.size() > 3)
    throw std::invalid_argument("name a recording, a URL and perhaps a body");
  ToolWorld world;
  GameObject& host = GameObject::Create("Request Recorder");
  auto& recorder = host.AddComponent<components::WWW_VCR>();
  recorder.vcrFile = ReadRecording(words[0]);
  // The two options are independent: --force makes the real request even if the recording has an
  // answer, and --no-record keeps both the recording in memory and the file as they were.
  recorder.forceWWWRequest = force;
  recorder.disableWrite = noRecord;
  // Holds success or error together with the text. It stays empty until one of the callbacks runs,
  // so an empty answer from the server still ends the wait.
  std::optional<std::pair<bool, std::string>> answer;
  components::WWW_VCR::RequestParams request{
      .url = words[1],
      .postData = words.size() > 2 ? words[2] : "",
      .setWWWResponse = [&](const std::string& text) { answer.emplace(true, text); },
      .setWWWError = [&](const std::string& text) { answer.emplace(false, text); }};
  // GetResponse is a coroutine and needs a component to run it; the recorder hosts its own. The
  // request is moved in, while its callbacks still refer to the local answer.
  recorder.StartRoutine(recorder.GetResponse(std::move(request)));
  if (!world.StepUntil([&] { return answer.has_value(); }, kRequestSeconds)) {
    throw std::runtime_error("no answer came in time");
  }
  // Comes after the wait, so a timeout leaves the file untouched. An error answer does not prevent
  // the write, since failed exchanges are part of a recording too.
  if (!noRecord) WriteRecording(words[0], *recorder.vcrFile);
  fmt::print("{}\n", answer->second);
  return answer->first ? 0 : 1;
}

// The folder has to be given when the world is made, because the component reads its preference
// from the world's data folder when it starts.
int RunLocalServerPath(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw std::invalid_argument("name the folder of the game's preferences");
  ToolWorld world({.dataFolder = arguments[0]});
  GameObject& host = GameObject::Create("Local Test Server");
  auto& server = host.AddComponent<RunLocalTestServer>();
  host.SetActive(true);
  // One frame lets Start run and fill in the path; before it, the field would still be empty.
  world.StepFrames(1);
  fmt::print("{}\n", server.localServerPath);
  return 0;
}

// Ample for the content documents and the room's set-up.
constexpr double kRoomSetUpSeconds = 30;
// How long the room runs when no time is given. It is counted from the moment the room is ready,
// not from the start of the set-up.
constexpr double kRoomSeconds = 10;

// Takes "--picture FILE.png" out of the arguments.
std::optional<std::string> TakePicturePath(std::vector<std::string>& arguments) {
  // The option may stand anywhere, and only its first use is taken out. From "tools/training_room
  // --picture end.png 5" the path is "end.png", and "tools/training_room 5" is left for the caller
  // to read by position.
  const auto option = std::ranges::find(arguments, "--picture");
  if (option == arguments.end()) return std::nullopt;
  if (option + 1 == arguments.end()) throw std::invalid_argument("--picture needs a file");
  // Copied out before the erase, which would leave the iterator pointing at something else.
  std::string path = *(option + 1);
  arguments.erase(option, option + 2);
  return path;
}

// Draws the world off screen, for a picture of how it ended.
std::unique_ptr<Device> OffscreenDevice(World& world, const std::optional<std::string>& picture) {
  // Without a picture there is no device at all, so a plain run needs no window. A device thus
  // exists only if a path was given, which RunTrainingRoom relies on when it saves.
  if (!picture) return nullptr;
  return std::make_unique<Device>(
      world, DeviceOptions{.window = {.isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false});
}

// Runs in two stages, a wait for the room to be ready and then a fixed stretch of play, and ends
// with the state of the units. Besides the template and the seconds it accepts "--picture
// FILE.png".
int RunTrainingRoom(const std::vector<std::string>& given) {
  // A copy, because TakePicturePath removes its two words; the count and the positions below hold
  // only once they are gone.
  std::vector<std::string> arguments = given;
  const std::optional<std::string> picture = TakePicturePath(arguments);
  if (arguments.size() > 2) throw std::invalid_argument("give at most a template and the seconds to run");
  const std::string source = arguments.empty() ? "tools/training_room" : arguments[0];
  // A time of 0 is allowed and lists the units as they stand right after the set-up.
  const std::optional<double> seconds = arguments.size() > 1 ? ParseDouble(arguments[1]) : kRoomSeconds;
  if (!seconds || *seconds < 0) throw std::invalid_argument("the seconds to run are a number of 0 or more");
  ToolWorld world({.seed = 1});
  // Declared after the world, and so destroyed before it, since the device is built on that world.
  const std::unique_ptr<Device> device = OffscreenDevice(world, picture);
  // Has to come before the room is made, or its first requests would go out through the usual
  // transport.
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  GameObject& room = InstantiateFrom(source);
  const Handle<UnitTestTrainingRoomLogic> logic = room.GetComponentInChildren<UnitTestTrainingRoomLogic>();
  if (!logic) throw std::invalid_argument("that object has no UnitTestTrainingRoomLogic");
  if (!world.StepUntil([&] { return logic->IsReady(); }, kRoomSetUpSeconds)) {
    throw std::runtime_error("the room did not get ready");
  }
  fmt::print("ready\n");
  // The condition never holds, so this simply plays the given time; the result says nothing and is
  // ignored.
  world.StepUntil([] { return false; }, *seconds);
  // Inactive objects are included, so that a unit that has been switched off still appears in the
  // list.
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    fmt::print("{}: {} hp{}\n", unit->Host().Name(), unit->Stats().CurrentHp(),
               unit->isDead ? ", fallen" : "");
  }
  if (device) device->SaveScreenshot(*picture);
  return 0;
}

// Long enough for the room to hand the hero to the panel.
constexpr double kPanelReadySeconds = 4;

// Needs no count check: without steps it only proves that the room gets ready. The steps share one
// room, so an upgrade made by one is still there for the next.
int RunHeroPanel(const std::vector<std::string>& arguments) {
  ToolWorld world({.seed = 1});
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  GameObject& room = Instantiate(Template("tools/training_room"));
  const Handle<UnitTestTrainingRoomLogic> logic = room.GetComponentInChildren<UnitTestTrainingRoomLogic>();
  const Handle<HeroTestController> panel = room.GetComponentInChildren<HeroTestController>();
  if (!world.StepUntil([&] { return logic->IsReady(); }, kRoomSetUpSeconds)) {
    throw std::runtime_error("the room did not get ready");
  }
  world.StepUntil([] { return false; }, kPanelReadySeconds);
  for (const std::string& step : arguments) {
    // Takes the last character as the button number: "skill1" gives 1 and "upgrade2" gives 2.
    // "build" is too short to be parsed, and "combat" ends in a letter, so neither has a number.
    const std::optional<int> button = step.size() > 5 ? ParseInt(step.substr(step.size() - 1)) : std::nullopt;
    if (step == "build") {
      panel->TriggerBuildPhase();
    } else if (step == "combat") {
      panel->TriggerCombatPhase();
    } else if (button && (*button == 1 || *button == 2) && step.starts_with("skill")) {
      // Buttons count from 1 on the command line and from 0 in the panel, so "skill2" presses
      // button 1; the printed id is shifted back the same way.
      panel->OnSkillButtonPressed(*button - 1);
    } else if (button && (*button == 1 || *button == 2) && step.starts_with("upgrade")) {
      panel->OnUpgradeSkillPressed(*button - 1);
    } else {
      throw std::invalid_argument(
          fmt::format("'{}' is none of skill1, skill2, upgrade1, upgrade2, build, combat", step));
    }
    world.StepFrames(kSettleFrames);
    fmt::print("{}: active skill button {}\n", step, panel->ActiveButtonId() + 1);
  }
  return 0;
}

// The most the walk may take. Reaching it is no error: the final position is printed wherever the
// unit then is.
constexpr double kMovementSeconds = 8;
// Long enough for the tester to have switched the walker's own AI off.
constexpr double kMovementSetUpSeconds = 2.5;
// The limit for loading the balance document; passing it ends the command, unlike the limit on the
// walk.
constexpr double kBalanceSeconds = 5;
constexpr int kBalanceAttempts = 3;

// To the tenth that is shown, without the sign of a zero, which means nothing to the reader.
float Unsigned(float value) {
  // Adding a positive zero turns -0.0 into 0.0 and changes no other value. For -0.04, the product
  // -0.4 rounds to -0.0 and would print as "-0.0" without it; -1.26 becomes -1.3 and keeps its
  // sign.
  return std::round(value * 10) / 10 + 0.0f;
}

// The packaged unit records leave the speed at its default; the balance document holds the real one.
Task LoadBalanceStats(std::string assetId, bool& isLoaded) {
  ContentManager::SetForceLoadCache(true);
  // What follows needs the loaded cache, so the routine waits here. The asset id is taken by value
  // because the routine outlives the call that started it, whereas isLoaded refers to the caller's
  // variable, which has to last until the end.
  co_await ContentManager::LoadJSONCache({}, kBalanceAttempts);
  // The unit's stats are taken from the cache and handed on before the cache is released in the
  // next step.
  ContentManager::AddUpdatedUnitData(ContentManager::LoadJSONStatsForUnit(assetId, false));
  ContentManager::ReleaseJSONCache();
  // Drops what the store remembered from before, so that the walker's ReloadData does not get the
  // old speed back.
  if (const Handle<UnitDataStore> store = UnitDataStore::Instance()) store->ForgetCachedUnitData();
  // Set last, as the caller goes on to reload the walker as soon as it sees the flag.
  isLoaded = true;
}

// Prepares a single unit by hand instead of using the training room: lane, balance stats and
// network role are each set up here, and their order matters. Either both coordinates are given or
// neither.
int RunMovementTester(const std::vector<std::string>& arguments) {
  if (arguments.size() != 0 && arguments.size() != 2)
    throw std::invalid_argument("give a screen point as X Y, or none");
  ToolWorld world({.seed = 1});
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  // Set before the scene is made, so that its components find the context already marked as a
  // training room.
  MatchContext::Current().isTrainingRoom = true;
  GameObject& scene = Instantiate(Template("tools/movement_tester"));
  // Lane 0 has to be registered before LaneUtility is asked for it further down.
  scene.FindChild("Lane 0")->GetComponent<PlayerLaneIdentity>()->RegisterAs(0);
  UnitInfo& walker = *scene.FindChild("Walker")->GetComponent<UnitInfo>();
  bool isLoaded = false;
  walker.StartRoutine(LoadBalanceStats(walker.assetID, isLoaded));
  if (!world.StepUntil([&] { return isLoaded; }, kBalanceSeconds))
    throw std::runtime_error("the balance document did not load");
  // The walker was made before the balance document arrived, so it has to read its data again to
  // pick up the new stats.
  walker.ReloadData();
  // The walker joins lane 0 in three respects, by its parent, its creator's lane and the lane's
  // collection, before the factory builds it for its network role.
  walker.Host().SetParent(LaneUtility::GetUnitCollection(0));
  walker.SetCreatorLaneID(0);
  LaneUtility::Get(0)->UnitCollection.Add(walker);
  walker.GetComponent<UnitNetworkInstantiateFactory>()->BuildNetworkUnitBasedOnNetworkRole();
  world.StepUntil([] { return false; }, kMovementSetUpSeconds);

  // The middle of the screen unless told otherwise, so a screen of 1920 by 1080 gives (960, 540).
  Vec2 point = Screen::Size() / 2.0f;
  if (arguments.size() == 2) {
    const std::optional<double> x = ParseDouble(arguments[0]);
    const std::optional<double> y = ParseDouble(arguments[1]);
    if (!x || !y) throw std::invalid_argument("a screen point is two numbers");
    point = Vec2(*x, *y);
  }
  fmt::print("walker at ({:.1f}, {:.1f})\n", Unsigned(walker.Position().x), Unsigned(walker.Position().z));
  InputFeed::MoveMouse(point);
  world.StepFrames(kSettleFrames);
  // Raises the gesture's event directly instead of imitating a press and release; the mouse has
  // been moved to the same point beforehand, so both agree.
  scene.FindChild("Taps")->GetComponent<TapGesture>()->TapReceived.Raise(point, 0);
  // Read without stepping a frame, as the tester sets its target while it handles the tap. No
  // target means that the tap met no ground, which is reported as a normal result.
  const Handle<GameObject> target = walker.GetComponent<MovementTester>()->MoveTarget();
  if (!target) {
    fmt::print("no ground at ({}, {})\n", point.x, point.y);
    return 0;
  }
  fmt::print("walking to ({:.1f}, {:.1f})\n", Unsigned(target->Position().x), Unsigned(target->Position().z));
  // Ends early once the tester has cleared its target, and otherwise after kMovementSeconds.
  world.StepUntil([&] { return !walker.GetComponent<MovementTester>()->MoveTarget(); }, kMovementSeconds);
  fmt::print("walker at ({:.1f}, {:.1f})\n", Unsigned(walker.Position().x), Unsigned(walker.Position().z));
  return 0;
}

// Long enough for a card's delayed blast and its push to end.
constexpr double kCardSeconds = 3;

// Plays one card through the tester and then lists the units, so that its effect shows in their hp
// and positions. A slot with only one coordinate makes two arguments and is refused.
int RunCardTester(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1 && arguments.size() != 3)
    throw std::invalid_argument("give a card slot from 1 to 6, and then perhaps a screen point as X Y");
  const std::optional<int> slot = ParseInt(arguments[0]);
  if (!slot || *slot < 1 || *slot > CardSkillTester::kSlots)
    throw std::invalid_argument("a card slot is a number from 1 to 6");
  ToolWorld world({.seed = 1});
  Http::UseTransport(std::make_unique<PackagedDocuments>());
  GameObject& room = Instantiate(Template("tools/training_room"));
  const Handle<UnitTestTrainingRoomLogic> logic = room.GetComponentInChildren<UnitTestTrainingRoomLogic>();
  const Handle<CardSkillTester> tester = room.GetComponentInChildren<CardSkillTester>();
  if (!world.StepUntil([&] { return logic->IsReady(); }, kRoomSetUpSeconds)) {
    throw std::runtime_error("the room did not get ready");
  }
  // Asked only once the room is ready, and before the tap, so an empty slot ends the command
  // without playing anything.
  if (!tester->IsSlotAvailable(*slot - 1)) throw std::invalid_argument("that slot of the tester has no card");

  // Unless told otherwise, the tap lands on the attacker.
  Vec2 point = Camera::Main()->WorldToScreenPoint(room.FindDescendant("Grub")->Position());
  if (arguments.size() == 3) {
    const std::optional<double> x = ParseDouble(arguments[1]);
    const std::optional<double> y = ParseDouble(arguments[2]);
    if (!x || !y) throw std::invalid_argument("a screen point is two numbers");
    point = Vec2(*x, *y);
  }
  // The card is chosen before the tap, which then says where it is cast. Slots count from 1 on the
  // command line and from 0 in the tester, so "3" uses index 2.
  tester->UseCard(*slot - 1);
  InputFeed::MoveMouse(point);
  world.StepFrames(kSettleFrames);
  room.FindDescendant("Card Tester")
      ->FindChild("Taps")
      ->GetComponent<TapGesture>()
      ->TapReceived.Raise(point, 0);
  world.StepFrames(kSettleFrames);
  const std::string& card = tester->GetCardSkills()[static_cast<std::size_t>(*slot - 1)]->id;
  // Empty when the tap met no ground. The units are listed in that case too, after the same wait.
  if (const std::optional<Vec3> cast = tester->LastCastPoint()) {
    fmt::print("{} cast at ({:.1f}, {:.1f})\n", card, cast->x, cast->z);
  } else {
    fmt::print("no ground at ({}, {})\n", point.x, point.y);
  }
  world.StepUntil([] { return false; }, kCardSeconds);
  for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>(Inactive::Include)) {
    fmt::print("{}: {} hp at ({:.1f}, {:.1f})\n", unit->Host().Name(), unit->Stats().CurrentHp(),
               unit->Position().x, unit->Position().z);
  }
  return 0;
}

// Each entry gives the command's name, its argument line, its description and the function to run.
// The argument line is only text: the checks are in the functions, so a change to one has to be
// carried over to the other by hand.
VORRAK_TOOL({"wave-stats", "[waves_info.json]",
             "Logs how long the matches of an exported match log and each of their waves lasted",
             &RunWaveStatistics});
VORRAK_TOOL({"state-machine-rig", "[EVENT|RESULT...]",
             "Steps the test state machine: 0 to 3 raise a dummy event, a node result fires its trigger",
             &RunStateMachineRig});
VORRAK_TOOL({"results-populator", "[TEMPLATE|FILE.yaml]",
             "Stores made-up match results for the lobby's results screen and lists what was stored",
             &RunResultsPopulator});
VORRAK_TOOL(
    {"training-room", "[TEMPLATE|FILE.yaml] [SECONDS]",
     "Brings the units of a training room to life without a server, runs it for a while and lists them",
     &RunTrainingRoom});
VORRAK_TOOL({"hero-panel", "[skill1|skill2|upgrade1|upgrade2|build|combat...]",
             "Presses the hero panel's buttons in the training room, one step after the other",
             &RunHeroPanel});
VORRAK_TOOL({"environment-picker", "[ENVIRONMENT [REGION]]",
             "Turns on the named toggles of the environment and region panel, confirms it and prints what it "
             "picked",
             &RunEnvironmentPicker});
VORRAK_TOOL({"movement-tester", "[X Y]",
             "Taps the ground at a screen point and walks the tester's unit there", &RunMovementTester});
VORRAK_TOOL(
    {"card-tester", "SLOT [X Y]",
     "Plays a card of the training room's card tester where a screen point meets the ground, for real",
     &RunCardTester});
VORRAK_TOOL(
    {"leaderboard", "[ROWS_BEFORE]",
     "Logs in with this device's account and lists a page of the rating leaderboard (after 450 rows unless "
     "told)",
     &RunLeaderboard});
VORRAK_TOOL({"request-recorder", "RECORDING.json URL [BODY] [--force] [--no-record]",
             "Answers a web request from a recording, or makes it and records it with its secrets redacted",
             &RunRequestRecorder});
VORRAK_TOOL({"local-server-path", "DATA_FOLDER",
             "Prints where the game's preferences say a developer's own server was built",
             &RunLocalServerPath});

}  // namespace
}  // namespace vorrak
