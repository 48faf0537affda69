#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/names.h"

namespace vorrak {

class CanvasGroup;
class Image;
class Text;

// Covers the screen while one scene replaces another. Every scene change goes through it.
class LoadingScreen : public Component {
 public:
  static void Describe(Type<LoadingScreen>& type);

  void Show() { Host().SetActive(true); }
  void Hide();
  // The line stays through scene changes, until it is disabled.
  void SetMessageText(const std::string& message);
  void DisableMessageText();

  // These return at once. Without a fade-out, the new scene hides the screen when it is ready.
  void LoadNextScene(std::string sceneName, float delay = 0);
  void LoadNextScene(std::string sceneName, bool fadeIn, bool fadeOut);
  Task FadeoutSequence();

  // Logs each picture that is missing.
  void TestPaths() const;
  // Shortcuts for a developer.
  void LoadLobby();
  void LoadMatch();

  // The load has been asked for; the scene is there in the next frame.
  Event<> SceneLoaded;
  Event<> ScreenFadedOut;

 private:
  void Awake() override;
  void BeginLoad(std::string sceneName, float delay, bool fadeIn, bool fadeOut);
  Task LoadSequence(std::string sceneName, float delay, bool fadeIn, bool fadeOut);
  // The picture and its caption, from `start` (0 or 1) towards the other end.
  Task ScreenFade(float start);
  // The low-memory screen, from `start` to `end`.
  Task WidgetFade(float start, float end);
  void ShowNextPicture();
  std::string PicturePath(std::string_view prefix, int number) const;

  std::string resourcesPath;
  std::string baseName;
  int screensPerDevice = 1;
  int totalDevices = 1;
  Handle<Image> screenHolder;
  // The caption and whatever else fades with the picture.
  Handle<CanvasGroup> loadingHolder;
  Handle<CanvasGroup> lowResScreen;
  Handle<GameObject> messageGO;
  Handle<Text> messageTxt;
  Handle<Text> lowResMessageTxt;

  Handle<Text> currentText;
  // A device with little memory shows no picture.
  bool isLowRes = false;
  int screenCount = 1;
  std::string devicePrefix;
  // The picture on screen; empty when none is.
  Sprite currentScreen;
  // Loads asked for whose scene has not come yet.
  int pendingLoads = 0;
};

}  // namespace vorrak
