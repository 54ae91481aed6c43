// PreferencePaths: where the save and the log live when the player gives no path. The
// folder is the per-user application data folder that SDL picks for each platform (on
// Android the app's internal storage), so a desktop build and a phone build agree.
#pragma once

#include <string>

class PreferencePaths {
public:
    // "<per-user folder>/save.db"; "save.db" in the working folder when the platform has
    // no such folder (logged).
    static std::string DefaultSavePath();
    // "lapyard.log" in the folder of the save.
    static std::string LogPathFor(const std::string& savePath);
};
