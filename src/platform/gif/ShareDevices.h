// ShareDevices: what the racing share panel works with on this platform — the frame
// grabber, the pictures folder and the share service (none on a desktop or headless: it
// answers "not available"). Headless runs keep their pictures beside the save (none for a
// save in memory); a window run uses the user's pictures folder.
#pragma once

#include <memory>
#include <string>

#include "platform/DirectoryPictureFolder.h"
#include "platform/UnavailableShareService.h"
#include "platform/gif/SdlFrameGrabber.h"

class ShareDevices {
public:
    ShareDevices(const TextureLibrary& pictures, FontLibrary* fonts, std::string folder)
        : grabber(pictures, fonts), folder(std::move(folder)) {}

    static std::string FolderFor(bool headless, const std::string& savePath) {
        return headless ? DirectoryPictureFolder::BesideSave(savePath)
                        : DirectoryPictureFolder::UserPictures();
    }

    SdlFrameGrabber grabber;
    DirectoryPictureFolder folder;
    UnavailableShareService share;
};
