// The notice that tells a player what the match server put in place of the loadout's unowned items.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"

namespace vorrak {

class Text;

// Stays hidden until the server has changed the loadout, then shows once the match itself is on screen.
class LoadoutNotice : public Component {
 public:
  static void Describe(Type<LoadoutNotice>& type);

  // Each unowned item with the one that took its place, or an empty id where it was left out.
  static void Show(const std::vector<std::string>& unowned, const std::vector<std::string>& replacements);

  // The lines that the notice shows, in the player's language.
  static std::string Describe(const std::vector<std::string>& unowned,
                              const std::vector<std::string>& replacements);

 private:
  void Awake() override;
  void OnDestroy() override;
  void ShowWhenTheMatchIsOn();

  Handle<Text> linesText;
  std::string pending;
};

}  // namespace vorrak
