/*
 * Picks a pictures folder from the environment or the save's path, and turns a file name into a
 * full path inside it. PathFor creates the folder but not the picture, and answers with an empty
 * path after logging a warning when it cannot serve the name.
 */
#include "platform/DirectoryPictureFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace fs = std::filesystem;

DirectoryPictureFolder::DirectoryPictureFolder(std::string directory)
    : _Directory(std::move(directory)) {}

std::string DirectoryPictureFolder::UserPictures() {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg) {
        return (fs::path(xdg) / "Lapyard").string();
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return (fs::path(home) / "Pictures" / "Lapyard").string();
    }
    return "";
}

std::string DirectoryPictureFolder::BesideSave(const std::string& savePath) {
    if (savePath.empty()) {
        return "";
    }
    fs::path parent = fs::path(savePath).parent_path();
    // A save path without a folder, such as "game.sav", gives the relative folder "pictures".
    return (parent.empty() ? fs::path("pictures") : parent / "pictures").string();
}

std::string DirectoryPictureFolder::PathFor(const std::string& fileName) {
    if (_Directory.empty()) {
        Log::Warning("[Share] no pictures folder to save " + fileName);
        return "";
    }
    if (!IsBareFileName(fileName)) {
        Log::Warning("[Share] refused picture name \"" + fileName + "\"");
        return "";
    }
    std::error_code ec;
    fs::create_directories(_Directory, ec);
    // The error_code overloads report failure through ec instead of throwing.
    if (ec || !fs::is_directory(_Directory, ec)) {
        Log::Warning("[Share] cannot make the pictures folder " + _Directory);
        return "";
    }
    return (fs::path(_Directory) / fileName).string();
}
