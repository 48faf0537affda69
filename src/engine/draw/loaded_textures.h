// What the device holds in textures, as developer tools see it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vorrak {

// Each picture that has a texture of its own, and each shared page of pictures with the names of those
// packed into it. The device keeps the list; tools read it and may free a picture's own texture, which is
// made again when the picture is next drawn. A page stays, since every picture on it would go with it.
class LoadedTextures {
 public:
  using Id = int;

  struct Texture {
    // A picture's, or "Atlas page 1" and so on.
    std::string name;
    // On a page, the pictures in it, in the order they were packed.
    std::vector<std::string> regions;
    bool isPage = false;
  };

  static LoadedTextures& Current();

  Id Add(Texture texture);
  void AddRegion(Id page, std::string picture);
  void Remove(Id id);
  // Frees a picture's own texture through the device. False for a page or an unknown id.
  bool Destroy(Id id);

  const std::map<Id, Texture>& All() const { return textures; }

  // Set by the device: frees one of its textures.
  std::function<void(Id)> release;

 private:
  std::map<Id, Texture> textures;
  Id next = 1;
};

}  // namespace vorrak
