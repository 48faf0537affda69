#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace vorrak {

// How loud a sound at `point` is in the left and the right ear of `listener`.
Vec2 EarGains(const GameObject& listener, Vec3 point);

// Plays the current world's voices on the sound device. Without one it logs a line and stays silent.
class Mixer : public Object {
 public:
  Mixer();
  ~Mixer() override;

  // Starts, stops and levels the channels to match the voices.
  void Update();
  int SoundingChannels() const;

 private:
  // A variation of a recipe, synthesised off the frame thread.
  struct Clip {
    std::future<std::vector<std::int16_t>> making;
    std::vector<std::int16_t> samples;
    std::shared_ptr<Mix_Chunk> chunk;
  };

  void Prepare(const std::shared_ptr<SoundRecipe>& recipe);
  // Nothing while it is still being made.
  Mix_Chunk* ChunkFor(const std::shared_ptr<SoundRecipe>& recipe, int variation);
  void StartChannel(const Voice& voice, Vec2 gains);

  bool isOpen = false;
  // Brings all channels down while their sum could clip.
  float headroom = 1;
  // The voice on each channel, or 0.
  std::vector<std::uint64_t> channels;
  std::map<std::pair<std::shared_ptr<SoundRecipe>, int>, Clip> clips;
};

}  // namespace vorrak
