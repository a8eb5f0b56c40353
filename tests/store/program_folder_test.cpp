// The program folder comes from the executable's own path, byte for byte.

#include "store/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

using namespace zorvel;

TEST(ProgramFolder, IsTheExecutablesFolderWhateverItsBytes) {
    struct Case {
        std::string executable;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/opt/zorvel/zorvel", "/opt/zorvel"},
        {"/home/小明/数学/zorvel", "/home/小明/数学"},
        // Latin-1 bytes that are not UTF-8 stay as they are.
        {"/tmp/caf\xe9/zorvel", "/tmp/caf\xe9"},
        {"/zorvel", "/"},
        // Never the working directory, never "/" by accident.
        {"zorvel", std::nullopt},
        {"./bin/zorvel", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folderOfExecutable(c.executable), c.folder) << "[" << c.executable << "]";
}

TEST(ProgramFolder, OfThisProcessHoldsTheTestExecutable) {
    const std::optional<std::string> folder = programFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(*folder) / "zorvel_store_tests"));
}

namespace {

// Runs `command` and returns what it printed, or nullopt when it failed.
std::optional<std::string> output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

}  // namespace

// Installed, `zorvel` on the PATH is a link to the executable in the program folder: the folder is
// where the link leads, never where the link lies.
TEST(ProgramFolder, IsTheRealExecutablesFolderWhenStartedThroughLinks) {
    namespace fs = std::filesystem;
    const fs::path real = fs::canonical(ZORVEL_PRINT_PROGRAM_FOLDER);
    const fs::path root = fs::temp_directory_path() / ("zorvel-links-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path bin = root / "bin";
    const fs::path odd = root / "caf\xe9 数学";  // a folder name that is not UTF-8 throughout
    fs::create_directories(bin);
    fs::create_directories(odd);
    fs::create_symlink(real, bin / "absolute");
    fs::create_symlink(fs::relative(real, bin), bin / "relative");
    fs::create_symlink(bin / "relative", odd / "chained");

    for (const fs::path& link : {bin / "absolute", bin / "relative", odd / "chained"}) {
        // Started from another working directory, by the link's own path and through the PATH.
        const std::string quoted = "'" + link.string() + "'";
        EXPECT_EQ(output("cd / && " + quoted), real.parent_path().string()) << link;
        EXPECT_EQ(output("cd / && PATH='" + link.parent_path().string() + "' " +
                         link.filename().string()),
                  real.parent_path().string())
            << link;
    }
    fs::remove_all(root);
}
