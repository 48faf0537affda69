#pragma once

#include <string>

namespace vorrak {

enum class NameKind { Sprite, Sound, Term };

// The name of something that only a client with a window looks up. The asset check sees that it exists.
template <NameKind Kind>
struct AssetName {
  static constexpr NameKind kKind = Kind;

  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AssetName&) const = default;

  std::string name;
};

// A picture: `assets/pictures/<name>.svg`, or `.yaml` for one rendered from a model.
using Sprite = AssetName<NameKind::Sprite>;
// A sound group: `assets/sounds/<name>.yaml`.
using Sound = AssetName<NameKind::Sound>;
// A key of the files in `assets/terms/`.
using Term = AssetName<NameKind::Term>;

}  // namespace vorrak
