#pragma once

#include <vector>

namespace vorrak {

class SoundRecipe;

inline constexpr int kSampleRate = 32000;

// One channel of samples whose loudest is as high as the recipe's volume. What rings on past the end of a
// loop sounds at its start. It reads nothing but the recipe, so any thread may call it.
std::vector<float> Synthesise(const SoundRecipe& recipe, int variation);

}  // namespace vorrak
