/*
 * Finds the running executable's folder by resolving the /proc link, then taking the parent path.
 */
#include "store/program_folder.h"

#include <system_error>

namespace zorvel {

std::optional<std::string> folderOfExecutable(const std::filesystem::path& executable) {
    // A path ending in a slash has no filename and is refused, since its parent would be the
    // directory itself.
    if (executable.empty() || !executable.is_absolute() || !executable.has_filename())
        return std::nullopt;
    const std::filesystem::path folder = executable.parent_path();
    if (folder.empty()) return std::nullopt;
    return folder.string();
}

std::optional<std::string> programFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return folderOfExecutable(exe);
}

}  // namespace zorvel
