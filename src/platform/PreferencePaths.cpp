#include "platform/PreferencePaths.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "base/Log.h"

namespace {

struct SdlFree {
    void operator()(char* text) const { SDL_free(text); }
};

}  // namespace

std::string PreferencePaths::DefaultSavePath() {
    // SDL_GetPrefPath needs no SDL_Init and creates the folder if it is missing.
    const std::unique_ptr<char, SdlFree> folder(SDL_GetPrefPath("Lapyard", "Lapyard"));
    if (!folder) {
        Log::Warning(std::string("[Preference Store] No per-user data folder (") + SDL_GetError() +
                     "); saving to save.db in the working folder.");
        return "save.db";
    }
    // The folder text ends with the platform's separator.
    return std::string(folder.get()) + "save.db";
}

std::string PreferencePaths::LogPathFor(const std::string& savePath) {
    return (std::filesystem::path(savePath).parent_path() / "lapyard.log").string();
}
