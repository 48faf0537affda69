#pragma once

#include <string>

#include "engine/data/names.h"
#include "engine/draw/listed.h"

namespace vorrak {

// Plain text in the world, centred on its object and drawn over everything there.
class WorldText : public Listed<WorldText> {
 public:
  static void Describe(Type<WorldText>& type);

  void SetText(const std::string& newText) { text = newText; }

  std::string text;
  // When set, the text is this term in the language of the moment the object wakes.
  Term term;
  // Letters are `fontSize` x `unitsPerPoint` high, before the object's scale.
  float fontSize = 36;
  float unitsPerPoint = 0.03f;
  // In the heading font, or else in that of running text.
  bool isHeading = true;
  Color color;
  // Around the letters. It fades with them.
  Color glowColor{0, 0, 0, 0.8f};
  // Otherwise it lies in the object's xy plane, and reads when looking along its forward axis.
  bool facesCamera = true;
  // Otherwise something else draws it, such as a label of the interface that follows it.
  bool isDrawnInWorld = true;

 private:
  void Awake() override;
};

}  // namespace vorrak
