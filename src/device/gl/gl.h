// Owners of OpenGL objects. Each needs its window's context to be current. Colours are premultiplied by their
// alpha throughout, so one blend mode serves for both covering (alpha 1) and adding (alpha 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace vorrak::gl {

// Four bytes a pixel, top row first.
struct Bitmap {
  // Throws when the file cannot be written.
  void SavePng(const std::filesystem::path& path) const;
  Color At(int x, int y) const;

  glm::ivec2 size;
  std::vector<std::uint8_t> pixels;
};

class Texture {
 public:
  // `rgba` has the row of v = 0 first; without it the texture is transparent. Filtered, and clamped at the
  // edges.
  explicit Texture(glm::ivec2 size, const std::uint8_t* rgba = nullptr);
  Texture(const Texture&) = delete;
  ~Texture();

  void Write(glm::ivec2 corner, glm::ivec2 extent, const std::uint8_t* rgba);
  void Bind() const;
  glm::ivec2 Size() const { return size; }
  unsigned Id() const { return id; }

 private:
  unsigned id = 0;
  glm::ivec2 size;
};

// A part of a texture, by the coordinates of the picture's corners.
struct TextureRegion {
  const Texture* texture = nullptr;
  Vec2 bottomLeft{0, 0};
  Vec2 topRight{1, 1};
};

class Program {
 public:
  // The sources have no version line or precision. Throws GraphicsError.
  Program(std::string_view vertexSource, std::string_view fragmentSource);
  Program(const Program&) = delete;
  ~Program();

  void Use() const;
  // These set uniforms of the program in use.
  void Set(const char* name, Vec2 value) const;
  void Set(const char* name, Vec4 value) const { Set(name, std::span(&value, 1)); }
  void Set(const char* name, std::span<const Vec4> values) const;
  void Set(const char* name, const Mat4& value) const;

 private:
  unsigned id = 0;
};

// One input of a vertex shader. Their locations count up from 0.
struct Attribute {
  enum class Kind { Float, UnitByte, Unsigned };

  Kind kind;
  int count;
  std::size_t offset;
};

// Indexed triangles.
class VertexBuffer {
 public:
  VertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes);
  VertexBuffer(const VertexBuffer&) = delete;
  ~VertexBuffer();

  template <class Vertex>
  void Upload(const std::vector<Vertex>& vertices, std::span<const std::uint32_t> indices) {
    UploadBytes(std::as_bytes(std::span(vertices)), indices);
  }
  // Gives the number of draw calls made, for counting them.
  int Draw(std::size_t firstIndex, std::size_t count) const;
  int Draw() const { return Draw(0, indexCount); }

 private:
  void UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices);

  unsigned array = 0;
  unsigned buffers[2] = {};
  std::size_t indexCount = 0;
};

// A texture with a depth buffer to draw into. Its row of v = 0 is the bottom of the picture.
class RenderTarget {
 public:
  // Sends drawing to a target for as long as it lasts, and then back to where it went before.
  class Scope {
   public:
    explicit Scope(RenderTarget& target);
    Scope(const Scope&) = delete;
    ~Scope();

   private:
    RenderTarget& target;
    int previous = 0;
    int viewport[4] = {};
    bool wasClipping = false;
  };

  // With `isSmooth`, edges are drawn with several samples a pixel.
  RenderTarget(glm::ivec2 size, bool isSmooth);
  RenderTarget(const RenderTarget&) = delete;
  ~RenderTarget();

  Texture& GetTexture() { return texture; }
  glm::ivec2 Size() const { return texture.Size(); }
  Bitmap Read() const;
  void CopyToWindow() const;

 private:
  Texture texture;
  // The first draws into the texture; the second, if there is one, holds the samples.
  unsigned frames[2] = {};
  unsigned buffers[2] = {};
};

// Sets up for flat, blended drawing: no depth test and no culling.
void UseOverlayState();

}  // namespace vorrak::gl
