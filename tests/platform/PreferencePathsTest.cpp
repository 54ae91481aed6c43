/*
 * Checks where the save goes by default and that the log is placed in the folder of whatever save
 * path is given. The default path depends on an environment variable, which the test changes for
 * one call and then puts back.
 */
#include "platform/PreferencePaths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"

namespace {

TEST(PreferencePathsTest, LogSitsBesideTheSave) {
    EXPECT_EQ(PreferencePaths::LogPathFor("/data/game/save.db"), "/data/game/lapyard.log");
    EXPECT_EQ(PreferencePaths::LogPathFor("other/my.db"), "other/lapyard.log");
    // A path without a folder gives a bare file name, with no slash in front.
    EXPECT_EQ(PreferencePaths::LogPathFor("save.db"), "lapyard.log");
}

TEST(PreferencePathsTest, DefaultSaveIsInThePerUserFolder) {
    // Points the per-user data folder into a temporary one, so the test leaves nothing in
    // the home folder.
    TempDir dir;
    const char* previous = getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> saved =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);

    const std::string path = PreferencePaths::DefaultSavePath();

    if (saved) {
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path, (dir.Path() / "Lapyard" / "Lapyard" / "save.db").string());
    // Asking for the path also creates the folder, so a store can open its file there straight
    // away.
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "Lapyard" / "Lapyard"));
    EXPECT_EQ(PreferencePaths::LogPathFor(path),
              (dir.Path() / "Lapyard" / "Lapyard" / "lapyard.log").string());
}

}  // namespace
