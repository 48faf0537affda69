#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorrak {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Makes the folder if need be. A crash leaves the old file or the new one, never a part. Throws on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace vorrak
