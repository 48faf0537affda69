#pragma once

#include <string>

#include "engine/event.h"

namespace vorrak {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

// The machine that the current world runs on. Each world reads it once; a test may then change it.
struct SystemInfo {
  static SystemInfo& Current();
  SystemInfo();

  // Random, and kept in the world's data folder. It opens the device's account, so it is a secret.
  static const std::string& DeviceId();
  // Shows a web page, if the world has a window.
  static void OpenUrl(const std::string& url);

  DeviceType deviceType = DeviceType::Desktop;
  std::string deviceName;
  std::string deviceModel;
  std::string operatingSystem;
  // Its English name.
  std::string language;
  int memoryMegabytes = 0;
  Event<std::string> UrlOpened;
};

}  // namespace vorrak
