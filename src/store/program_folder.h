#pragma once
// The program folder: where the executable really lies, with its name as the file system spells
// it (any bytes, not only UTF-8).

#include <filesystem>
#include <optional>
#include <string>

namespace zorvel {

// The folder of an absolute executable path; nullopt for a relative or empty path, so that the
// program never falls back to the working directory or to "/".
std::optional<std::string> folderOfExecutable(const std::filesystem::path& executable);

// The folder of the running executable, from /proc/self/exe; nullopt when it can't be found.
std::optional<std::string> programFolder();

}  // namespace zorvel
