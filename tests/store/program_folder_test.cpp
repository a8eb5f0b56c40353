// The program folder comes from the executable's own path, byte for byte.

#include "store/program_folder.h"

#include <gtest/gtest.h>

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
