// DirectoryPictureFolder: pictures saved into one folder on disk, made when first needed.
// The desktop uses the user's pictures folder (UserPictures); headless runs use a folder
// beside the save or one they are given.
#pragma once

#include <string>

#include "platform/IPictureFolder.h"

class DirectoryPictureFolder : public IPictureFolder {
public:
    // An empty folder name means there is nowhere to write: every PathFor answers "".
    explicit DirectoryPictureFolder(std::string directory);

    // $XDG_PICTURES_DIR, else ~/Pictures, with a "Lapyard" folder inside; "" when neither
    // can be told.
    static std::string UserPictures();
    // "pictures" beside the save file; "" for a save in memory.
    static std::string BesideSave(const std::string& savePath);

    std::string PathFor(const std::string& fileName) override;
    const std::string& directory() const { return _Directory; }

private:
    std::string _Directory;
};
