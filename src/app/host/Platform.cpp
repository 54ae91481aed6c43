/*
 * Chooses and owns the backends of one run. Create knows three kinds: headless, with an offscreen
 * picture, a hand-driven clock and no sound; a scripted window, with real drawing, sound and time
 * but scripted input, alerts and clipboard; and a plain window for a player. It works in order of
 * need: save, clock and random source, fonts and pictures, the renderer, then whatever uses these.
 * Only a missing renderer makes it fail, while a save that cannot be opened falls back to memory.
 * Accessors afterwards hand out what Create stored.
 */
#include "app/host/Platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "base/Log.h"
#include "base/TextureLibrary.h"
#include "platform/FolderDocumentPicker.h"
#include "platform/IAlert.h"
#include "platform/IAudio.h"
#include "platform/IRatingService.h"
#include "platform/IUrlOpener.h"
#include "platform/PreferencePaths.h"
#include "platform/SaveFileLock.h"
#include "platform/SdlClipboard.h"
#include "platform/SeededRandom.h"
#include "platform/SystemClock.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/NullAudio.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/ScriptedAlert.h"
#include "platform/headless/ScriptedClipboard.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/headless/ScriptedRatingService.h"
#include "platform/memory/MemoryPreferenceStore.h"
#include "platform/sdl/SdlAlert.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/StoreRatingService.h"
#include "platform/sqlite/SqliteBackupStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "platform/text/FontLibrary.h"

namespace {
// Headless runs start at a fixed moment and seed unless told otherwise, so that two runs
// of one script agree.
const DateTime kHeadlessStart = DateTime::FromFields(2026, 1, 1);
constexpr std::uint64_t kHeadlessSeed = 1;
// Portrait, the size of the picture a headless run draws into.
constexpr int kOffscreenWidth = 1080;
constexpr int kOffscreenHeight = 1920;
constexpr const char* kSupportMail = "support@lapyard.games";

// Where a rating and feedback go. A rating opens the store of the device; a computer has
// no store of ours, so there a rating opens nothing.
RatingService::Links RatingLinks() {
    // SDL returns these names with exactly this spelling, and the comparison minds upper and lower
    // case. Every other system falls through to the empty store link.
    const std::string platform = SDL_GetPlatform();
    if (platform == "Android") {
        return {"market://details?id=com.lapyard.idlemerge", kSupportMail};
    }
    if (platform == "iOS") {
        return {"itms-apps://itunes.apple.com/app/id1640028815", kSupportMail};
    }
    return {"", kSupportMail};
}
}  // namespace

// Members are destroyed from the last to the first, so a backend stands below those it refers to:
// the renderer below fonts and pictures, the rating service below the preferences and the link
// opener. Keep to this when adding or moving one.
struct Platform::Backends {
    std::unique_ptr<IPreferenceStore> prefs;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IRandom> random;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextureLibrary> pictures;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<IInput> input;
    std::unique_ptr<IAudio> audio;
    std::unique_ptr<IAlert> alert;
    std::unique_ptr<IUrlOpener> urls;
    std::unique_ptr<IRatingService> rating;
    std::unique_ptr<SaveFileLock> saveLock;
    std::unique_ptr<IBackupStore> backups;
    std::unique_ptr<IClipboard> clipboard;
    std::unique_ptr<IDocumentPicker> documents;
};

Platform::~Platform() {
    // Sound and drawing go before the libraries they draw from.
    if (_Owned) {
        _Owned->audio.reset();
        // In a player's window the input's point mapper holds a plain pointer to the renderer, so
        // the input goes first. After a Create that failed halfway some of these are still null,
        // and resetting them does nothing.
        _Owned->input.reset();
        _Owned->renderer.reset();
    }
}

std::unique_ptr<Platform> Platform::Create(const LaunchOptions& options, std::string& error) {
    std::unique_ptr<Platform> p(new Platform());  // private constructor
    p->_Owned = std::make_unique<Backends>();
    Backends& b = *p->_Owned;
    const bool headless = options.headless;
    const bool scripted = !options.scriptPath.empty();
    p->_FixedStep = headless;
    // True only for a window driven by a script; it makes PumpWindowEvents read the window's
    // events itself.
    p->_ScriptedWindow = !headless && scripted;
    if (headless) {
        // No display and no sound card needed; a caller's explicit choice wins.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // The save and its log.
    std::string savePath = options.savePath;
    // A headless run without --save keeps the path empty, which skips the whole block below: no
    // log file is set, no lock taken, and the store is the one in memory.
    if (savePath.empty() && !headless) {
        savePath = PreferencePaths::DefaultSavePath();
    }
    if (!savePath.empty()) {
        // Set before the store is opened, so that messages logged while opening it already go to
        // the file beside the save.
        Log::SetFile(PreferencePaths::LogPathFor(savePath));
        std::string notice;
        // Held for the whole run, so that an export or import from the command line
        // knows the save is in use.
        b.saveLock = SaveFileLock::TryLock(savePath);
        auto store = SqlitePreferenceStore::Open(savePath, notice);
        p->_SaveNotice = notice;
        // The notice is the only sign of a damaged save: the store is usable in that case too, so
        // a non-null result does not tell the two apart.
        p->_SaveDamaged = notice == SqlitePreferenceStore::kDamagedNotice;
        if (store) {
            p->_SavePath = savePath;
            b.prefs = std::move(store);
            // Backups and documents are made only once the store is open, which is why their
            // accessors return null for a save in memory.
            b.backups = std::make_unique<SqliteBackupStore>(savePath);
            const std::filesystem::path folder = std::filesystem::path(savePath).parent_path();
            // A bare file name such as "game.db" has an empty parent path; the current folder
            // stands in for it.
            b.documents =
                std::make_unique<FolderDocumentPicker>(folder.empty() ? "." : folder.string());
        } else {
            p->_SaveUnavailable = true;
            Log::Warning("The save \"" + savePath +
                         "\" cannot be opened; progress of this run "
                         "is kept in memory only");
        }
    }
    // Reached with no store either because no path was set or because opening failed;
    // _SaveUnavailable tells the second case from the first. From here on the preferences are
    // never null.
    if (!b.prefs) {
        b.prefs = std::make_unique<MemoryPreferenceStore>();
    }

    // Time and chance.
    if (headless) {
        b.clock = std::make_unique<ManualClock>(options.utc.value_or(kHeadlessStart));
    } else {
        b.clock = std::make_unique<SystemClock>();
        if (options.utc) {
            // In a window --utc sets only the starting moment of the system-based clock; it does
            // not swap in the manual one.
            b.clock->Set(*options.utc);
        }
    }
    // An explicit seed wins in every kind of run. Without one, a window takes the ticks of the
    // steady clock, so that runs differ from each other.
    std::uint64_t seed = options.seed.value_or(
        headless ? kHeadlessSeed
                 : static_cast<std::uint64_t>(
                       std::chrono::steady_clock::now().time_since_epoch().count()));
    b.random = std::make_unique<SeededRandom>(seed);

    // Drawing.
    b.fonts = std::make_unique<FontLibrary>();
    b.pictures = std::make_unique<TextureLibrary>();
    if (headless) {
        // The renderer is handed the picture and font libraries, so both have to exist before it.
        b.renderer = SdlRenderer::CreateOffscreen(*b.pictures, b.fonts.get(), kOffscreenWidth,
                                                  kOffscreenHeight);
    } else {
        SdlRenderer::WindowOptions windowOptions;
        b.renderer = SdlRenderer::OpenWindow(*b.pictures, b.fonts.get(), windowOptions);
        if (b.renderer && options.fullscreen) {
            b.renderer->SetFullscreen(true);
        }
    }
    // The one failure that ends Create. Returning drops p, and its destructor frees the backends
    // built so far.
    if (!b.renderer) {
        error = std::string("Could not open the game's screen: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = b.renderer->window();

    // Hands, ears and the platform's own dialogs.
    if (headless || scripted) {
        auto input = std::make_unique<ScriptedInput>();
        // The plain pointer has to be taken before the move, which leaves the local one empty. The
        // object itself stays where it is, so the pointer holds for as long as the backends do.
        // The alert, clipboard and link recorder below follow the same pattern.
        p->_ScriptedInput = input.get();
        b.input = std::move(input);
        auto alert = std::make_unique<ScriptedAlert>();
        p->_ScriptedAlert = alert.get();
        b.alert = std::move(alert);
    } else {
        SdlInput::ApplyHints();
        auto input = std::make_unique<SdlInput>(window);
        SdlRenderer* renderer = b.renderer.get();
        input->SetPointMapper([renderer](Vec2 p) { return renderer->WindowToReference(p); });
        b.input = std::move(input);
        b.alert = std::make_unique<SdlAlert>(window);
    }
    // Scripted runs keep their own clipboard, the desktop's is left alone.
    if (headless || scripted) {
        auto clipboard = std::make_unique<ScriptedClipboard>();
        p->_ScriptedClipboard = clipboard.get();
        b.clipboard = std::move(clipboard);
    } else {
        b.clipboard = std::make_unique<SdlClipboard>();
    }
    // The choice here is by headless alone: a scripted window still plays sound and opens links
    // for real, and its recordedUrls() is null.
    if (headless) {
        b.audio = std::make_unique<NullAudio>();
        auto urls = std::make_unique<RecordingUrlOpener>();
        p->_RecordedUrls = urls.get();
        b.urls = std::move(urls);
    } else {
        b.audio = std::make_unique<MixerAudio>();
        b.urls = std::make_unique<SdlUrlOpener>();
    }

    // Scripts answer the rating prompt themselves; a player answers a native one.
    if (headless || scripted) {
        // Made late because it needs both the preferences and the link opener.
        b.rating = std::make_unique<ScriptedRatingService>(*b.prefs, b.urls.get(), RatingLinks());
    } else {
        b.rating = std::make_unique<StoreRatingService>(*b.prefs, b.urls.get(), RatingLinks());
    }

    // Shortcuts for the inline accessors in the header, where Backends is only declared. They are
    // set after the last step that can fail, so a Platform handed out by Create has all eight.
    p->_Prefs = b.prefs.get();
    p->_Clock = b.clock.get();
    p->_Random = b.random.get();
    p->_Input = b.input.get();
    p->_Renderer = b.renderer.get();
    p->_Audio = b.audio.get();
    p->_Alert = b.alert.get();
    p->_Urls = b.urls.get();
    return p;
}

TextureLibrary& Platform::pictures() {
    return *_Owned->pictures;
}

IBackupStore* Platform::backups() {
    return _Owned->backups.get();
}

IClipboard& Platform::clipboard() {
    return *_Owned->clipboard;
}

IDocumentPicker* Platform::documents() {
    return _Owned->documents.get();
}

// Clears the damage flag and replaces the notice from opening, so the player is told of the
// recovery instead.
void Platform::SaveRecovered(const std::string& notice) {
    _SaveDamaged = false;
    _SaveNotice = notice;
}

FontLibrary& Platform::fonts() {
    return *_Owned->fonts;
}

IRatingService& Platform::rating() {
    return *_Owned->rating;
}

bool Platform::PumpWindowEvents() {
    // In the other kinds of run the queue is left untouched and the answer is true; polling here
    // would take events away from the input backend of a player's window.
    if (!_ScriptedWindow) {
        return true;
    }
    // A scripted window still answers its close button and F11.
    SDL_Event event;
    // Empties the queue on each call, dropping everything but the two cases below. A quit returns
    // at once and leaves later events unread.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            ToggleFullscreen();
        }
    }
    return true;
}

void Platform::ReleaseUnusedMemory() {
    if (_Owned && _Owned->renderer) {
        _Owned->renderer->ReleaseUnusedMemory();
    }
}

void Platform::ToggleFullscreen() {
    if (_Owned && _Owned->renderer) {
        _Owned->renderer->ToggleFullscreen();
    }
}
