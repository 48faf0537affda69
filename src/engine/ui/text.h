#pragma once

#include <optional>
#include <string>

#include "engine/data/names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace vorrak {

// A label. It wraps, and text that still does not fit shrinks and is at last cut with an ellipsis.
class Text : public Graphic {
 public:
  // Indexes of characters. They differ while something is selected.
  struct Caret {
    int position = 0;
    int selectionStart = 0;
    bool isLit = true;
  };

  static void Describe(Type<Text>& type);

  // The term in the current language, until SetText replaces it. Also good before the object wakes.
  const std::string& GetText() const;
  void SetText(std::string newText);
  void SetTerm(Term newTerm);

  // For a box of that size. The reference lasts until the next call.
  const TextBlock& Block(Vec2 box) const;
  std::optional<Vec2> ContentSize(std::optional<float> width) const override;
  // What a reader sees of it: the words without their markup, as far as they are typed.
  std::string ReadableText() const;

  Font font = Font::Body;
  float size = 30;
  RectAnchor align;
  float lineHeight = 1.25f;
  float tracking = 0;
  bool wrap = true;
  // Never for what a player wrote.
  bool rich = false;
  bool upper = false;
  // The smallest fraction of `size` that it may shrink to.
  float shrink = 0.6f;
  // Spills over its rectangle instead of shrinking.
  bool overflow = false;
  // For text over a busy background.
  std::optional<Color> shadow;
  // Set by an input field while it is edited. `scroll` moves the text inside its rectangle.
  std::optional<Caret> caret;
  Vec2 scroll;
  // While its words are typed out, only that many of its first characters are drawn; the others already
  // hold the places they will have, so that nothing moves or shrinks as they come.
  std::optional<int> shownCharacters;

 private:
  struct Cached {
    const TextBlock& For(const std::string& wantedText, const TextStyle& wantedStyle, Vec2 wantedBox);

    std::string text;
    TextStyle style;
    Vec2 box{-1};
    TextBlock block;
  };

  TextStyle Style() const;

  std::string text;
  Term term;
  mutable std::string translation;
  mutable std::string translatedInto;
  mutable Cached shown;
  mutable Cached unwrapped;
  mutable Cached wrapped;
};

}  // namespace vorrak
