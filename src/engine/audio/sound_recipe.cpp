/*
 * Reads and checks authored sound recipes. The Describe functions tie field names to members, and
 * ReadFrom turns a layer's line of notes into grid steps and pitches in hertz. OnLoaded rejects
 * values that Length could not work with, then calls Length last to bound the whole sound.
 */
#include "engine/audio/sound_recipe.h"

#include <sstream>

#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr float kLongestSound = 120;
// Echoes below this share of the sound are not waited for.
constexpr float kInaudible = 0.01f;

// "A4", "C#3", "Bb2".
std::optional<float> NotePitch(std::string_view name) {
  // A letter's index is its semitones above C: D is 2, A is 9. Dots stand where the sharps lie, so
  // a name that starts with a dot has to be refused below.
  constexpr std::string_view kScale = "C.D.EF.G.A.B";
  constexpr int kA4 = 4 * 12 + 9;
  const std::size_t letter = name.empty() ? kScale.npos : kScale.find(name.front());
  if (letter == kScale.npos || name.front() == '.') return std::nullopt;
  name.remove_prefix(1);
  const int accidental = name.starts_with('#') ? 1 : name.starts_with('b') ? -1 : 0;
  if (accidental != 0) name.remove_prefix(1);
  const std::optional<int> octave = ParseInt(name);
  if (!octave || *octave < 0 || *octave > 9) return std::nullopt;
  // Twelve semitones double the pitch. Bb2 is 2 * 12 + 11 - 1 = 34, which is 23 below A4 at 57, so
  // about 116.5 Hz.
  return 440 * std::exp2(static_cast<float>(*octave * 12 + static_cast<int>(letter) + accidental - kA4) / 12);
}

}  // namespace

void NotePattern::ReadFrom(const Value& value, Reader&) {
  *this = {};
  std::istringstream words(value.AsString());
  for (std::string word; words >> word;) {
    if (word == "|") continue;
    if (word == "-") {
      // Lengthens the notes that end right at this step, so a chord is held as a whole. In "C4 .
      // -" no note ends there, and the dash passes as another rest.
      for (Note& note : notes) note.steps += note.step + note.steps == steps;
    } else if (word != ".") {
      for (const std::string& name : Split(word, "+")) {
        const std::optional<float> pitch = name == "x" ? 0.0f : NotePitch(name);
        if (!pitch) value.Fail(fmt::format("\"{}\" is not a note", name));
        notes.push_back({.step = steps, .pitch = *pitch});
      }
    }
    ++steps;
  }
}

void SoundLayer::Describe(Type<SoundLayer>& type) {
  type.Field("wave", &SoundLayer::wave)
      .Field("volume", &SoundLayer::volume)
      .Field("pitch", &SoundLayer::pitch)
      .Field("chorus", &SoundLayer::chorus)
      .Field("vibrato", &SoundLayer::vibrato)
      .Field("modulation", &SoundLayer::modulation)
      .Field("delay", &SoundLayer::delay)
      .Field("length", &SoundLayer::length)
      .Field("attack", &SoundLayer::attack)
      .Field("decay", &SoundLayer::decay)
      .Field("sustain", &SoundLayer::sustain)
      .Field("release", &SoundLayer::release)
      .Field("lowPass", &SoundLayer::lowPass)
      .Field("highPass", &SoundLayer::highPass)
      .Field("resonance", &SoundLayer::resonance)
      .Field("drive", &SoundLayer::drive)
      .Field("notes", &SoundLayer::notes);
}

VORRAK_TYPE(SoundRecipe);

void SoundRecipe::Describe(Type<SoundRecipe>& type) {
  type.Field("bus", &SoundRecipe::bus)
      .Field("volume", &SoundRecipe::volume)
      .Field("variations", &SoundRecipe::variations)
      .Field("detune", &SoundRecipe::detune)
      .Field("limit", &SoundRecipe::limit)
      .Field("loop", &SoundRecipe::loop)
      .Field("step", &SoundRecipe::step)
      .Field("echo", &SoundRecipe::echo)
      .Field("layers", &SoundRecipe::layers);
}

void SoundRecipe::OnLoaded() {
  if (variations < 1 || limit < 1 || step <= 0) throw DataError("variations, limit and step must be above 0");
  if (volume < 0 || volume > 1) throw DataError("volume must be 0 to 1");
  if (echo.x < 0 || echo.y < 0 || echo.y >= 1) throw DataError("an echo must die away");
  for (const auto& [layerName, layer] : layers) {
    if (std::min({layer.delay, layer.length, layer.attack, layer.decay, layer.release}) < 0) {
      throw DataError(layerName + ": times cannot be negative");
    }
  }
  // Has to follow the echo check: Length divides by the logarithm of echo.y, which is 0 for a
  // share of 1. Without layers the length is 0.
  if (Length() <= 0 || Length() > kLongestSound) {
    throw DataError(fmt::format("a sound needs layers, and lasts at most {} seconds", kLongestSound));
  }
}

float SoundRecipe::Length() const {
  float length = 0;
  for (const auto& [layerName, layer] : layers) {
    const float played = layer.notes.steps > 0 ? static_cast<float>(layer.notes.steps) * step : layer.length;
    // Layers sound side by side, so the longest one counts. Eight steps of 0.25 seconds make a
    // pass of 2 seconds.
    length = std::max(length, loop ? played : layer.delay + played + layer.release);
  }
  // Finds how many echoes it takes to fall to kInaudible. With 0.25 seconds and a share of 0.5
  // that is about 6.6 echoes, or 1.66 seconds more.
  if (!loop && echo.y > 0) length += echo.x * std::log(kInaudible) / std::log(echo.y);
  return length;
}

}  // namespace vorrak
