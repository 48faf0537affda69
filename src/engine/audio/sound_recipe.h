#pragma once

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/curve.h"
#include "engine/enum_names.h"

namespace vorrak {

enum class Waveform { Sine, Triangle, Saw, Square, Noise };
VORRAK_ENUM(Waveform, Sine, Triangle, Saw, Square, Noise)

// Notes on a grid of steps: "C4 . E4 - G4+B4 | x". A dot rests, a dash holds, a plus joins a chord, an `x`
// strikes at the layer's own pitch, and bar lines are only for the eye.
struct NotePattern {
  struct Note {
    int step = 0;
    int steps = 1;
    // In hertz; 0 for the layer's own.
    float pitch = 0;
  };

  void ReadFrom(const Value& value, Reader& reader);

  std::vector<Note> notes;
  int steps = 0;
};

// One voice of a recipe: an oscillator through an envelope and filters. Curves run over a note's seconds.
struct SoundLayer {
  static void Describe(Type<SoundLayer>& type);

  Waveform wave = Waveform::Sine;
  float volume = 1;
  // In hertz. A named note scales the curve so that it ends on that note.
  Curve pitch = Curve::Line(0, 440, 1, 440);
  // Cents between two copies of the oscillator, for a wide sound.
  float chorus = 0;
  // Hertz, and semitones.
  Vec2 vibrato;
  // A second oscillator that bends this one: its pitch as a multiple, and its depth. Bells and metal.
  Vec2 modulation;

  // Seconds. A note rises over `attack`, falls to `sustain` over `decay`, and after its length dies away
  // over `release`. Without a `decay` it falls for as long as it lasts.
  float delay = 0;
  float length = 0.2f;
  float attack = 0.003f;
  float decay = 0;
  float sustain = 0;
  float release = 0.02f;

  // Cut-offs in hertz; off when empty.
  Curve lowPass;
  Curve highPass;
  // 0 to 1.
  float resonance = 0;
  float drive = 0;

  // With notes, their lengths replace `length`, and they repeat to fill a loop.
  NotePattern notes;
};

// A sound group (`assets/sounds/<name>.yaml`) or a clip of the playlist (`assets/music/<name>.yaml`).
class SoundRecipe : public Asset {
 public:
  static void Describe(Type<SoundRecipe>& type);
  void OnLoaded() override;

  // In seconds: one pass of a loop, or until the last echo of anything else has gone.
  float Length() const;

  std::string bus = "Effects";
  // The height of the loudest sample, 0 to 1.
  float volume = 0.7f;
  // Each has noise of its own and a pitch of its own, up to `detune` semitones off.
  int variations = 1;
  float detune = 1;
  // Playing more than this many at once ends the oldest.
  int limit = 4;
  bool loop = false;
  // Seconds for each step of the layers' notes.
  float step = 0.25f;
  // Seconds between echoes, and how much of each comes back.
  Vec2 echo;
  std::vector<std::pair<std::string, SoundLayer>> layers;
};

}  // namespace vorrak
