#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class WorldText;

// A text that can be set, shown and hidden, whatever draws it.
class TextDisplay : public Component {
 public:
  virtual std::string GetText() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetVisibility(bool visible) = 0;
};

// The 3D text on its object, as a TextDisplay.
class WorldTextWrapper : public TextDisplay {
 public:
  std::string GetText() const override;
  bool IsVisible() const override;
  void SetText(const std::string& text) override;
  void SetVisibility(bool visible) override;

 private:
  WorldText& Shown() const;
};

}  // namespace vorrak
