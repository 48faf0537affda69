/*
 * Covers a change of scene: fades a full-screen picture in, loads the scene, raises SceneLoaded
 * and fades out again. The load calls lead through BeginLoad to LoadSequence, and FadeoutSequence
 * serves both the end of a load and a direct Hide. The flag isLowRes, settled in Awake, decides
 * throughout between the single lowResScreen and the numbered pictures of a device. The count
 * pendingLoads covers loads that have not reached their scene yet, and keeps a fade-out from
 * switching off the object under them.
 */
#include "services/loading/loading_screen.h"

#include "core/log.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/loading/sprite_utilities.h"

namespace vorrak {
namespace {

constexpr auto kFourPrefix = "iphone4";
constexpr auto kIpadPrefix = "ipad";
constexpr auto kFivePrefix = "iphone5";
constexpr int kLowMemoryMegabytes = 600;
// Alpha per second: a whole fade takes about 1.33 s.
constexpr float kFadeSpeed = 0.75f;

std::string PrefixForWidth(int width) {
  // Only exact widths match: 2048 takes the "ipad" pictures, while an unlisted width such as 1920
  // falls to "iphone5".
  switch (width) {
    case 960:
      return kFourPrefix;
    case 1024:
    case 1280:
    case 2048:
      return kIpadPrefix;
    default:
      return kFivePrefix;
  }
}

}  // namespace

VORRAK_TYPE(LoadingScreen);

void LoadingScreen::Describe(Type<LoadingScreen>& type) {
  type.Field("resourcesPath", &LoadingScreen::resourcesPath)
      .Field("baseName", &LoadingScreen::baseName)
      .Field("screensPerDevice", &LoadingScreen::screensPerDevice)
      .Field("totalDevices", &LoadingScreen::totalDevices)
      .Field("screenHolder", &LoadingScreen::screenHolder)
      .Field("loadingHolder", &LoadingScreen::loadingHolder)
      .Field("lowResScreen", &LoadingScreen::lowResScreen)
      .Field("messageGO", &LoadingScreen::messageGO)
      .Field("messageTxt", &LoadingScreen::messageTxt)
      .Field("lowResMessageTxt", &LoadingScreen::lowResMessageTxt)
      .Method("Hide", &LoadingScreen::Hide)
      .Method("TestPaths", &LoadingScreen::TestPaths)
      .Method("LoadLobby", &LoadingScreen::LoadLobby)
      .Method("LoadMatch", &LoadingScreen::LoadMatch);
}

void LoadingScreen::Awake() {
  screenCount = 1;
  devicePrefix = PrefixForWidth(Screen::Width());
  // Exactly 600 megabytes still gets the full pictures.
  isLowRes = SystemInfo::Current().memoryMegabytes < kLowMemoryMegabytes;
}

void LoadingScreen::Hide() {
  StartRoutine(FadeoutSequence());
}

void LoadingScreen::SetMessageText(const std::string& message) {
  // Remembered so that DisableMessageText clears the text that was set last; before any message it
  // has nothing to clear.
  currentText = isLowRes ? lowResMessageTxt : messageTxt;
  if (currentText) currentText->SetText(message);
  if (isLowRes) {
    if (currentText) currentText->Host().SetActive(true);
  } else if (messageGO) {
    messageGO->SetActive(true);
  }
}

void LoadingScreen::DisableMessageText() {
  if (!currentText) return;
  currentText->SetText("");
  if (isLowRes) {
    currentText->Host().SetActive(false);
  } else if (messageGO) {
    messageGO->SetActive(false);
  }
}

void LoadingScreen::LoadNextScene(std::string sceneName, float delay) {
  BeginLoad(std::move(sceneName), delay, true, true);
}

void LoadingScreen::LoadNextScene(std::string sceneName, bool fadeIn, bool fadeOut) {
  BeginLoad(std::move(sceneName), 0, fadeIn, fadeOut);
}

void LoadingScreen::BeginLoad(std::string sceneName, float delay, bool fadeIn, bool fadeOut) {
  Log::Message("Loading scene: " + sceneName);
  // The last fade-out may have switched this object off, and the routine is about to run on it.
  Host().SetActive(true);
  // Counted here and not after the delay, so that a fade-out ending in the meantime sees this load
  // and leaves the object active.
  ++pendingLoads;
  StartRoutine(LoadSequence(std::move(sceneName), delay, fadeIn, fadeOut));
}

Task LoadingScreen::LoadSequence(std::string sceneName, float delay, bool fadeIn, bool fadeOut) {
  if (delay > 0) co_await Seconds(delay);
  if (fadeIn) {
    if (isLowRes) {
      if (lowResScreen) lowResScreen->Host().SetActive(true);
      co_await WidgetFade(0, 1);
    } else {
      ShowNextPicture();
      co_await ScreenFade(0);
    }
  }
  Scenes::Load(sceneName);
  // Lowered before the fade-out starts, so that the last load finds 0 and switches the object off.
  // With two loads under way, the first one's fade-out can find 1 and leave it on.
  --pendingLoads;
  SceneLoaded.Raise();
  // Without a fade-out the cover stays up until Hide is called.
  if (fadeOut) StartRoutine(FadeoutSequence());
}

Task LoadingScreen::FadeoutSequence() {
  if (isLowRes) {
    co_await WidgetFade(1, 0);
    if (lowResScreen) lowResScreen->Host().SetActive(false);
  } else {
    co_await ScreenFade(1);
    if (screenHolder) {
      screenHolder->SetSprite({});
      screenHolder->Host().SetActive(false);
    }
  }
  co_await NextFrame();
  ScreenFadedOut.Raise();
  currentScreen = {};
  // Faded or not, it would still take every touch meant for the scene beneath.
  if (pendingLoads == 0) Host().SetActive(false);
}

void LoadingScreen::ShowNextPicture() {
  // Steps before it shows and starts over after the last number: with three pictures per device
  // and a count of 1 from Awake, the order is 2, 3, 1, 2.
  screenCount = screenCount < screensPerDevice ? screenCount + 1 : 1;
  currentScreen = SpriteUtilities::PictureIfThere(PicturePath(devicePrefix, screenCount));
  if (!screenHolder) return;
  screenHolder->Host().SetActive(true);
  screenHolder->SetSprite(currentScreen);
}

// The alpha applied last is the one worked out a frame before, so the fade ends just short of its end.
Task LoadingScreen::ScreenFade(float start) {
  float elapsed = 0;
  Color picture = screenHolder ? screenHolder->color : Color();
  float caption = loadingHolder ? loadingHolder->alpha : 1;
  picture.a = start;
  caption = start;
  while (elapsed * kFadeSpeed <= 1) {
    elapsed += Time::Delta();
    if (screenHolder) screenHolder->SetColor(picture);
    if (loadingHolder) loadingHolder->SetAlpha(caption);
    // The absolute value serves both directions: after one second a start of 0 gives 0.75, and a
    // start of 1 gives 0.25.
    picture.a = std::abs(start - elapsed * kFadeSpeed);
    caption = picture.a;
    co_await NextFrame();
  }
}

Task LoadingScreen::WidgetFade(float start, float end) {
  float elapsed = 0;
  while (elapsed * kFadeSpeed <= 1) {
    elapsed += Time::Delta();
    if (lowResScreen) lowResScreen->SetAlpha(std::abs(start - elapsed * kFadeSpeed));
    co_await NextFrame();
  }
  // The loop's last step overshoots: at 1.4 seconds a fade from 1 to 0 stands at 0.05, and one
  // from 0 to 1 at 1.05. Setting the end value corrects that.
  if (lowResScreen) lowResScreen->SetAlpha(end);
}

std::string LoadingScreen::PicturePath(std::string_view prefix, int number) const {
  // A resourcesPath of "art", the prefix "ipad", a baseName of "_bg" and number 2 give
  // "art/ipad_bg2".
  return fmt::format("{0}/{1}{2}{3}", resourcesPath, prefix, baseName, number);
}

void LoadingScreen::TestPaths() const {
  // The prefixes are listed by hand, so one added to PrefixForWidth must be added here too, or its
  // missing pictures go unreported.
  for (const std::string_view prefix : {kFourPrefix, kIpadPrefix, kFivePrefix}) {
    for (int number = 1; number <= screensPerDevice; ++number) {
      if (!SpriteUtilities::PictureIfThere(PicturePath(prefix, number))) {
        Log::Message(fmt::format("Could not find sprite {0} for {1}", number, prefix));
      }
    }
  }
}

// The registered method takes no argument, so the scene's name is fixed here and must match the
// scene itself.
void LoadingScreen::LoadLobby() {
  LoadNextScene("UI_Lobby");
}

void LoadingScreen::LoadMatch() {
  LoadNextScene("UI_Match");
}

}  // namespace vorrak
