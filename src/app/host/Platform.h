// Platform: the bundle of backends one process runs on, chosen once by main from the
// command line (window or headless). Game code never sees this class; it reaches each
// service through the engine and its systems.
#pragma once

#include <memory>
#include <string>

#include "app/host/LaunchOptions.h"
#include "platform/IClock.h"
#include "platform/IInput.h"
#include "platform/IPreferenceStore.h"
#include "platform/IRandom.h"
#include "platform/IRenderer.h"

class IAudio;
class IBackupStore;
class IClipboard;
class IDocumentPicker;
class ScriptedClipboard;
class SaveFileLock;
class FontLibrary;
class TextureLibrary;
class IAlert;
class IUrlOpener;
class IRatingService;
class ScriptedInput;
class ScriptedAlert;
class RecordingUrlOpener;

class Platform {
public:
    // Builds the backends for these options. Null with a message when a backend that
    // the run cannot do without fails (no window can be opened, say).
    static std::unique_ptr<Platform> Create(const LaunchOptions& options, std::string& error);
    ~Platform();

    IPreferenceStore& prefs() { return *_Prefs; }
    IClock& clock() { return *_Clock; }
    IRandom& random() { return *_Random; }
    IInput& input() { return *_Input; }
    IRenderer& renderer() { return *_Renderer; }
    IAudio& audio() { return *_Audio; }
    IAlert& alert() { return *_Alert; }
    IUrlOpener& urls() { return *_Urls; }
    IRatingService& rating();
    // Pictures made by the game, cached by name, and the fonts texts are drawn with.
    TextureLibrary& pictures();
    FontLibrary& fonts();

    // Present when scripts drive the pointer and keys (headless, or a scripted window run).
    ScriptedInput* scriptedInput() { return _ScriptedInput; }
    // Present when alerts are answered by the script (headless).
    ScriptedAlert* scriptedAlert() { return _ScriptedAlert; }
    // Present when opened links are recorded instead of opened (headless).
    RecordingUrlOpener* recordedUrls() { return _RecordedUrls; }
    // True when frames are a fixed 1/60 s and the clock follows them.
    bool fixedStep() const { return _FixedStep; }
    // Where the save lives ("" when in memory), and a short notice for the player when the
    // save could not be opened and was moved aside.
    const std::string& savePath() const { return _SavePath; }
    const std::string& saveNotice() const { return _SaveNotice; }
    // The copies kept beside the save (null when the save is in memory).
    IBackupStore* backups();
    // The clipboard (the run's own when scripted) and where saved games are kept as files
    // (the save's folder; null when the save is in memory).
    IClipboard& clipboard();
    IDocumentPicker* documents();
    // Present when the clipboard is the script's (headless or scripted).
    ScriptedClipboard* scriptedClipboard() { return _ScriptedClipboard; }
    // True when the save could not be read and a new one was started in its place, until
    // the game has brought back a copy (SaveRecovered, with the notice it shows instead).
    bool saveDamaged() const { return _SaveDamaged; }
    // True when no save file could be opened and progress is kept in memory only.
    bool saveUnavailable() const { return _SaveUnavailable; }
    void SaveRecovered(const std::string& notice);
    // Window-only: pumps the window's own events when input is scripted; false on quit.
    bool PumpWindowEvents();
    void ToggleFullscreen();
    // Lets the drawing caches go of what they can make again, and hands freed memory back.
    void ReleaseUnusedMemory();

private:
    Platform() = default;
    struct Backends;

    std::unique_ptr<Backends> _Owned;
    IPreferenceStore* _Prefs = nullptr;
    IClock* _Clock = nullptr;
    IRandom* _Random = nullptr;
    IInput* _Input = nullptr;
    IRenderer* _Renderer = nullptr;
    IAudio* _Audio = nullptr;
    IAlert* _Alert = nullptr;
    IUrlOpener* _Urls = nullptr;
    ScriptedInput* _ScriptedInput = nullptr;
    ScriptedAlert* _ScriptedAlert = nullptr;
    RecordingUrlOpener* _RecordedUrls = nullptr;
    ScriptedClipboard* _ScriptedClipboard = nullptr;
    bool _FixedStep = false;
    bool _ScriptedWindow = false;
    std::string _SavePath;
    std::string _SaveNotice;
    bool _SaveDamaged = false;
    bool _SaveUnavailable = false;
};
