/*
 * Turns a recipe into samples in memory. Synthesise has AddLayer render the notes of each layer
 * with RenderNote and lay them on one track through MixInto, then adds echoes and scales the
 * result to the recipe's volume. In a loop, notes that run past the end are folded back to the
 * start. One random generator, seeded by the variation, passes through the layers in turn, so
 * drawing more or fewer numbers in one layer alters the noise of later ones.
 */
#include "device/sound/synthesiser.h"

#include <numbers>

#include "engine/audio/sound_recipe.h"
#include "engine/random.h"

namespace vorrak {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kSampleTime = 1.0f / kSampleRate;
// Curves are read once in this many samples.
constexpr std::size_t kBlock = 32;
// The shortest rise and fall that does not click, in seconds.
constexpr float kShortestRamp = 0.001f;

std::size_t Samples(float seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

float Semitones(float count) {
  return std::exp2(count / 12);
}

// Rounds off a jump of the wave at phase 0, which would otherwise alias.
float EdgeCorrection(float phase, float step) {
  // The distance to the jump, in samples; only those less than one away change. With a step of
  // 0.1, a saw at phase 0.95 goes from 0.9 to 0.65, and at 0.05 from -0.9 to -0.65.
  const float distance = phase < 0.5f ? phase / step : (phase - 1) / step;
  if (std::abs(distance) >= 1) return 0;
  return distance < 0 ? (distance + 1) * (distance + 1) : -(distance - 1) * (distance - 1);
}

float Wrap(float phase) {
  return phase - std::floor(phase);
}

class Oscillator {
 public:
  // `step` is in turns a sample, and `bend` in turns.
  float Next(Waveform wave, float step, float bend, Random& noise) {
    phase = Wrap(phase + step);
    // The bend is not stored in the phase, so modulation cannot make the pitch drift.
    const float at = Wrap(phase + bend);
    switch (wave) {
      case Waveform::Sine:
        return std::sin(kTau * at);
      case Waveform::Triangle:
        return 4 * std::abs(at - 0.5f) - 1;
      case Waveform::Saw:
        return 2 * at - 1 - EdgeCorrection(at, step);
      case Waveform::Square:
        // There are two jumps, up at 0 and down at a half, so the second correction is shifted by
        // half a turn.
        return (at < 0.5f ? 1.0f : -1.0f) + EdgeCorrection(at, step) - EdgeCorrection(Wrap(at + 0.5f), step);
      case Waveform::Noise:
        return noise.Range(-1.0f, 1.0f);
    }
    return 0;
  }

 private:
  float phase = 0;
};

// A two-pole state-variable filter, stable while its cut-off moves.
class Filter {
 public:
  void Tune(float cutoff, float resonance) {
    // At 32000 samples a second the limits are 16 and 14400 Hz; the tangent would run to infinity
    // at half the sample rate.
    gain = std::tan(kTau / 2 * std::clamp(cutoff * kSampleTime, 0.0005f, 0.45f));
    damping = Lerp(std::numbers::sqrt2_v<float>, 0.1f, resonance);
  }
  float LowPass(float input) { return Run(input).first; }
  float HighPass(float input) { return Run(input).second; }

 private:
  std::pair<float, float> Run(float input) {
    // Solves the feedback within the sample, without a delay; the states move on only after low
    // and band are taken.
    const float high = (input - (damping + gain) * bandState - lowState) / (1 + gain * (damping + gain));
    const float band = gain * high + bandState;
    const float low = gain * band + lowState;
    bandState = band + gain * high;
    lowState = low + gain * band;
    return {low, high};
  }

  float gain = 0, damping = 0, bandState = 0, lowState = 0;
};

float Envelope(const SoundLayer& layer, float time, float length) {
  const float attack = std::max(layer.attack, kShortestRamp);
  // Without a decay of its own, the layer falls over the whole rest of the note, release included.
  const float decay =
      std::max(layer.decay > 0 ? layer.decay : length + layer.release - attack, kShortestRamp);
  const float left = 1 - Clamp01((time - attack) / decay);
  const float ending = 1 - Clamp01((time - length) / std::max(layer.release, kShortestRamp));
  // With a sustain of 0.5, halfway through the decay left is 0.5 and the level 0.5 + 0.5 * 0.25 =
  // 0.625.
  return Clamp01(time / attack) * Lerp(layer.sustain, 1, left * left) * ending;
}

std::vector<float> RenderNote(const SoundLayer& layer, float length, float pitchFactor, Random& noise) {
  std::vector<float> samples(Samples(length + std::max(layer.release, kShortestRamp)));
  const bool hasLowPass = !layer.lowPass.Keys().empty();
  const bool hasHighPass = !layer.highPass.Keys().empty();
  const float chorus = Semitones(layer.chorus / 100);
  Oscillator main, twin, modulator;
  Filter lowPass, highPass;
  float step = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float time = static_cast<float>(i) * kSampleTime;
    // True at the first sample as well, which sets the step and tunes the filters before their
    // first use.
    if (i % kBlock == 0) {
      const float vibrato = Semitones(layer.vibrato.y * std::sin(kTau * layer.vibrato.x * time));
      step = std::clamp(layer.pitch.Evaluate(time) * pitchFactor * vibrato * kSampleTime, 1e-5f, 0.45f);
      if (hasLowPass) lowPass.Tune(layer.lowPass.Evaluate(time), layer.resonance);
      if (hasHighPass) highPass.Tune(layer.highPass.Evaluate(time), hasLowPass ? 0 : layer.resonance);
    }
    const float level = Envelope(layer, time, length);
    const float depth = layer.modulation.y * level / kTau;
    const float bend =
        depth == 0 ? 0 : depth * modulator.Next(Waveform::Sine, step * layer.modulation.x, 0, noise);
    float sample = main.Next(layer.wave, step, bend, noise);
    if (layer.chorus != 0) sample = (sample + twin.Next(layer.wave, step * chorus, bend, noise)) * 0.6f;
    if (layer.drive > 0) sample = std::tanh(sample * (1 + 8 * layer.drive * level));
    if (hasLowPass) sample = lowPass.LowPass(sample);
    if (hasHighPass) sample = highPass.HighPass(sample);
    samples[i] = sample * level * layer.volume;
  }
  return samples;
}

void MixInto(std::vector<float>& track, const std::vector<float>& note, std::size_t start, bool wraps) {
  for (std::size_t i = 0; i < note.size() && (wraps || start + i < track.size()); ++i) {
    // On a looping track of 100 samples, a note of 20 that starts at 90 puts its last 10 at 0 to
    // 9.
    track[(start + i) % track.size()] += note[i];
  }
}

void AddLayer(std::vector<float>& track, const SoundRecipe& recipe, const SoundLayer& layer, float tuning,
              Random& noise) {
  if (layer.notes.steps == 0) {
    return MixInto(track, RenderNote(layer, layer.length, tuning, noise), Samples(layer.delay), recipe.loop);
  }
  // A loop repeats the pattern up to its end: 8 seconds in steps of 0.25 make 32 steps, so a
  // pattern of 16 sounds twice. Otherwise it plays once.
  const int steps = recipe.loop ? RoundHalfAway(recipe.Length() / recipe.step) : layer.notes.steps;
  const float ownPitch = std::max(layer.pitch.Evaluate(kInfinity), 1.0f);
  std::map<std::pair<float, int>, std::vector<float>> rendered;
  for (const NotePattern::Note& note : layer.notes.notes) {
    std::vector<float>& samples = rendered[{note.pitch, note.steps}];
    // Notes of equal pitch and length share one rendering, noise included.
    if (samples.empty()) {
      // A curve that settles at 220 and a note of 440 give a factor of 2, which keeps the shape of
      // the curve's slide.
      const float factor = note.pitch > 0 ? note.pitch / ownPitch : 1;
      samples = RenderNote(layer, static_cast<float>(note.steps) * recipe.step, factor * tuning, noise);
    }
    for (int step = note.step; step < steps; step += layer.notes.steps) {
      MixInto(track, samples, Samples(layer.delay + static_cast<float>(step) * recipe.step), recipe.loop);
    }
  }
}

void AddEchoes(std::vector<float>& track, const SoundRecipe& recipe) {
  const std::size_t gap = Samples(recipe.echo.x);
  if (gap == 0 || recipe.echo.y <= 0) return;
  std::vector<float> line(gap);
  // The second round of a loop needs the input as it was, while track is being overwritten.
  const std::vector<float> dry = track;
  // A loop goes round twice, so that it starts with the echoes of its own end.
  for (std::size_t i = 0; i < track.size() * (recipe.loop ? 2 : 1); ++i) {
    float& delayed = line[i % gap];
    delayed = dry[i % dry.size()] + delayed * recipe.echo.y;
    track[i % dry.size()] = delayed;
  }
}

}  // namespace

std::vector<float> Synthesise(const SoundRecipe& recipe, int variation) {
  std::vector<float> track(std::max<std::size_t>(Samples(recipe.Length()), 1));
  // Three variations with a detune of 1 are tuned by -1, 0 and 1 semitones; a single one keeps its
  // pitch.
  const float spread = recipe.variations > 1
                           ? static_cast<float>(variation) / static_cast<float>(recipe.variations - 1)
                           : 0.5f;
  Random noise(variation);
  for (const auto& [name, layer] : recipe.layers) {
    AddLayer(track, recipe, layer, Semitones(Lerp(-recipe.detune, recipe.detune, spread)), noise);
  }
  AddEchoes(track, recipe);

  float peak = 0;
  for (const float sample : track) peak = std::max(peak, std::abs(sample));
  // Silence is left as it is, since its peak would divide by 0. The mixer counts on the scaled
  // peak when it works out its headroom.
  if (peak > 0) {
    for (float& sample : track) sample *= recipe.volume / peak;
  }
  return track;
}

}  // namespace vorrak
