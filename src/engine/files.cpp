/*
 * Reads whole files, and replaces files by writing a draft beside them and renaming it over the
 * target.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vorrak {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Nothing means that the file could not be opened; an empty file gives an empty string.
  if (!file) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  return std::move(contents).str();
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // In the same folder, as a rename cannot cross file systems; the process id keeps two processes
  // off one draft.
  const std::string draft = path.string() + "." + std::to_string(getpid()) + ".tmp";
  const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool isWritten = file >= 0;
  while (isWritten && !contents.empty()) {
    const ssize_t count = write(file, contents.data(), contents.size());
    if (count >= 0) contents.remove_prefix(static_cast<std::size_t>(count));
    isWritten = count >= 0 || errno == EINTR;
  }
  // The data must be on disk before the rename, or a crash could leave the new name on a part.
  isWritten = isWritten && fsync(file) == 0;
  // Kept now, since close and unlink may overwrite errno.
  const int error = errno;
  if (file >= 0) close(file);
  if (!isWritten) {
    unlink(draft.c_str());
    throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
  }
  std::filesystem::rename(draft, path);
}

}  // namespace vorrak
