/*
 * Wraps OpenGL ES objects in owners that make them when constructed and delete them when
 * destroyed. A Program and a VertexBuffer together draw triangles into whichever frame is bound. A
 * RenderTarget::Scope sends that drawing to a target, and as it ends it resolves any samples into
 * the target's texture, where Read and CopyToWindow find the picture. Bindings are shared state of
 * the context, so making or reading a target puts the earlier frame back.
 */
#include "device/gl/gl.h"

#include <GLES3/gl3.h>
#include <SDL_image.h>

#include <glm/gtc/type_ptr.hpp>

#include "device/window.h"

namespace vorrak::gl {
namespace {

constexpr int kSamples = 4;
constexpr int kPixelBytes = 4;

void AttachShader(GLuint program, GLenum stage, std::string_view source) {
  // The version has to be the first line of a shader, and fragment shaders in ES have no default
  // precision for floats, so both go ahead of the source.
  const std::string text = fmt::format("#version 300 es\nprecision highp float;\n{}", source);
  const char* characters = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &characters, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  // This only marks the shader. Being attached, it lives until the program lets go of it, so its
  // status can still be asked for below.
  glDeleteShader(shader);

  GLint isCompiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
  if (isCompiled) return;
  std::array<char, 1024> log{};
  glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
  throw GraphicsError(fmt::format("A shader does not compile: {}", log.data()));
}

GLint BoundFrame() {
  GLint frame = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
  return frame;
}

void Copy(GLuint from, GLuint to, glm::ivec2 size) {
  // Blitting obeys the scissor test, so a clip left on would let only a part through.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // Reading from a frame with several samples resolves them to one, for which ES wants the same
  // rectangle on both sides.
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void AttachBuffer(GLuint buffer, GLenum attachment, GLenum format, glm::ivec2 size, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

}  // namespace

void Bitmap::SavePng(const std::filesystem::path& path) const {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // The surface borrows the pixels without copying or freeing them, and saving only reads them,
  // hence the const_cast.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), size.x, size.y, 32,
                                         size.x * kPixelBytes, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error(fmt::format("{} cannot be written: {}", path.string(), SDL_GetError()));
  }
}

Color Bitmap::At(int x, int y) const {
  // The position has to lie inside the picture. With a width of 10, the pixel at (2, 1) starts at
  // byte (1 * 10 + 2) * 4 = 48.
  const auto channel = [&](int index) { return pixels.at((y * size.x + x) * kPixelBytes + index) / 255.0f; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

Texture::Texture(glm::ivec2 size, const std::uint8_t* rgba) : size(size) {
  // A null pointer would leave the texture's contents undefined, so zeros are sent instead.
  const std::vector<std::uint8_t> blank(rgba ? 0 : size.x * size.y * kPixelBytes);
  glGenTextures(1, &id);
  Bind();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba ? rgba : blank.data());
  // The default filter for shrinking needs mipmaps, and none are made here; without this line the
  // texture would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
  glDeleteTextures(1, &id);
}

void Texture::Write(glm::ivec2 corner, glm::ivec2 extent, const std::uint8_t* rgba) {
  Bind();
  glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, extent.x, extent.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture::Bind() const {
  glBindTexture(GL_TEXTURE_2D, id);
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : id(glCreateProgram()) {
  AttachShader(id, GL_VERTEX_SHADER, vertexSource);
  AttachShader(id, GL_FRAGMENT_SHADER, fragmentSource);
  glLinkProgram(id);
  GLint isLinked = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &isLinked);
  if (isLinked) return;
  std::array<char, 1024> log{};
  glGetProgramInfoLog(id, log.size(), nullptr, log.data());
  throw GraphicsError(fmt::format("A shader does not link: {}", log.data()));
}

Program::~Program() {
  glDeleteProgram(id);
}

void Program::Use() const {
  glUseProgram(id);
}

void Program::Set(const char* name, Vec2 value) const {
  // A name that the linked shaders do not use gives location -1, which OpenGL ignores without an
  // error.
  glUniform2f(glGetUniformLocation(id, name), value.x, value.y);
}

void Program::Set(const char* name, std::span<const Vec4> values) const {
  // The span must not be empty, since its first element is taken. Several values fill an array
  // uniform from its start.
  glUniform4fv(glGetUniformLocation(id, name), static_cast<GLsizei>(values.size()),
               glm::value_ptr(values.front()));
}

void Program::Set(const char* name, const Mat4& value) const {
  glUniformMatrix4fv(glGetUniformLocation(id, name), 1, GL_FALSE, glm::value_ptr(value));
}

VertexBuffer::VertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes) {
  glGenVertexArrays(1, &array);
  glGenBuffers(2, buffers);
  glBindVertexArray(array);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  // The vertex array remembers this binding, which is why UploadBytes can fill the index buffer
  // after binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  GLuint location = 0;
  for (const auto& [kind, count, offset] : attributes) {
    const auto* start = reinterpret_cast<const void*>(offset);
    const bool isByte = kind == Attribute::Kind::UnitByte;
    if (kind == Attribute::Kind::Unsigned) {
      // Only this call hands integers to the shader as integers; the one below would turn them
      // into floats.
      glVertexAttribIPointer(location, count, GL_UNSIGNED_INT, static_cast<GLsizei>(stride), start);
    } else {
      // The second isByte asks for normalizing, so a byte of 255 arrives as 1.0.
      glVertexAttribPointer(location, count, isByte ? GL_UNSIGNED_BYTE : GL_FLOAT, isByte,
                            static_cast<GLsizei>(stride), start);
    }
    glEnableVertexAttribArray(location++);
  }
}

VertexBuffer::~VertexBuffer() {
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &array);
}

void VertexBuffer::UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
  // A first upload is expected to stay, while one that replaces earlier indices suggests data that
  // keeps changing. This is a hint about speed and does not limit later uploads.
  const GLenum usage = indexCount == 0 ? GL_STATIC_DRAW : GL_STREAM_DRAW;
  glBindVertexArray(array);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
  indexCount = indices.size();
}

int VertexBuffer::Draw(std::size_t firstIndex, std::size_t count) const {
  if (count == 0) return 0;
  glBindVertexArray(array);
  // With an index buffer bound, the last argument is an offset in bytes: a firstIndex of 6 becomes
  // 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
  return 1;
}

RenderTarget::RenderTarget(glm::ivec2 size, bool isSmooth) : texture(size) {
  const GLint previous = BoundFrame();
  glGenFramebuffers(isSmooth ? 2 : 1, frames);
  glGenRenderbuffers(2, buffers);
  glBindFramebuffer(GL_FRAMEBUFFER, frames[0]);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), 0);
  if (isSmooth) {
    glBindFramebuffer(GL_FRAMEBUFFER, frames[1]);
    AttachBuffer(buffers[0], GL_COLOR_ATTACHMENT0, GL_RGBA8, size, kSamples);
  }
  // Goes to the frame bound last, which is the one drawn into: frames[1] when smooth, otherwise
  // frames[0]. Its sample count has to match that of the colour, or the frame is incomplete.
  AttachBuffer(buffers[1], GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, isSmooth ? kSamples : 0);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

RenderTarget::~RenderTarget() {
  // Without smoothing frames[1] is 0, a name that OpenGL skips when deleting.
  glDeleteFramebuffers(2, frames);
  glDeleteRenderbuffers(2, buffers);
}

Bitmap RenderTarget::Read() const {
  const GLint previous = BoundFrame();
  Bitmap bitmap{.size = Size()};
  const std::ptrdiff_t rowBytes = bitmap.size.x * kPixelBytes;
  bitmap.pixels.resize(rowBytes * bitmap.size.y);
  // Pixels cannot be read straight from a frame with several samples, so this takes the resolved
  // one. What a Scope on a smooth target has drawn is there only after it ends.
  glBindFramebuffer(GL_FRAMEBUFFER, frames[0]);
  glReadPixels(0, 0, bitmap.size.x, bitmap.size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  // OpenGL gives the bottom row first and Bitmap keeps the top row first. Of 5 rows, 0 changes
  // places with 4 and 1 with 3, while 2 stays.
  for (int row = 0; row < bitmap.size.y / 2; ++row) {
    std::uint8_t* top = bitmap.pixels.data() + row * rowBytes;
    std::swap_ranges(top, top + rowBytes, bitmap.pixels.data() + (bitmap.size.y - 1 - row) * rowBytes);
  }
  return bitmap;
}

void RenderTarget::CopyToWindow() const {
  // Frame 0 is the window's own. It stays bound for drawing afterwards, with clipping off.
  Copy(frames[0], 0, Size());
}

RenderTarget::Scope::Scope(RenderTarget& target)
    : target(target), previous(BoundFrame()), wasClipping(glIsEnabled(GL_SCISSOR_TEST)) {
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, target.frames[1] ? target.frames[1] : target.frames[0]);
  glViewport(0, 0, target.Size().x, target.Size().y);
  glDisable(GL_SCISSOR_TEST);
}

RenderTarget::Scope::~Scope() {
  // Copy changes the bound frames and turns clipping off, so it has to come before they are
  // restored.
  if (target.frames[1]) Copy(target.frames[1], target.frames[0], target.Size());
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (wasClipping) glEnable(GL_SCISSOR_TEST);
}

void UseOverlayState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source is added whole to what is left of the colour beneath: 0.5 with alpha 0.5 over 0.4
  // gives 0.5 + 0.4 * 0.5 = 0.7.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace vorrak::gl
