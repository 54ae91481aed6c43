// ScreenshotSharer: takes the racing run's still picture and records the last seconds of
// the run as an animated clip, for the share panel.
//
// While a run plays (format animated or both) it grabs a frame every 1 / `gifFps` s of
// game time (the time past a grab counts towards the next, so the clip keeps its rate
// whatever the game's frame length) at the clip's size (`gifWidth` × the screen's
// proportions when `gifAutoHeight`) into a clip that keeps the last `gifLength` seconds;
// 0.9 s after the run ends it stops. Frames are shrunk and quantised as they come, on
// the clip recorder's worker, so no game frame pays for it. When the car crashes or reaches the
// finish (format still or both) it grabs the next frame at the screen's size as the
// still picture.
//
// A clip frame is the frame the game last drew, where the platform's grabber can
// read it, and else its draw list drawn again off screen; the files go to the platform's
// pictures folder and sharing to its share service (SetDevices; the host sets them).
// Without a grabber nothing is captured and the share panel says there is nothing to
// share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/gif/GifClip.h"
#include "platform/gif/GifClipRecorder.h"
#include "platform/gif/StillPicture.h"
#include "racing/GameState.h"

class IFrameGrabber;
class IPictureFolder;
class IShareService;

class ScreenshotSharer : public Component {
public:
    enum class SharedImageType { Still = 0, Animated = 1, Both = 2 };
    static constexpr float StopDelay = 0.9f;

    bool disableSharing = false;
    SharedImageType sharedImageFormat = SharedImageType::Both;
    std::string shareMessage = "Awesome! I've just scored [score] in [AppName]! [#AppName]";
    std::string gifFilename = "animated_screenshot";
    std::string pngFilename = "screenshot";
    bool gifAutoHeight = true;
    int gifWidth = 320;
    int gifHeight = 480;
    int gifFps = 15;
    int gifLength = 3;
    int gifLoop = 0;
    std::string giphyUsername;
    std::string giphyApiKey;
    std::string giphyUploadTags = "racing,cars,lapyard";

    static void SetDevices(IFrameGrabber* grabber, IPictureFolder* pictures, IShareService* share);
    static IFrameGrabber* Grabber();
    static IPictureFolder* Pictures();
    static IShareService* Share();

    bool SharingAllowed() const;
    void OnGameStateChanged(GameState now, GameState old);
    // The car crashed or reached the finish.
    void OnRunEnded();

    const StillPicture& CapturedScreenshot() const { return _Still; }
    // The recorded clip once the recorder stopped; null before.
    const GifClip* RecordedClip() const { return _Stopped ? _Clip.get() : nullptr; }
    bool IsRecording() const { return _Recording; }
    // The most the recording held at once, in bytes (known once it stopped).
    std::size_t PeakClipBytes() const { return _PeakBytes; }
    // Clip frames grabbed since the recording started.
    int FramesGrabbed() const { return _Recorder.submitted(); }

protected:
    void LateUpdate() override;

private:
    void StartRecording();
    void GrabClipFrame();
    void GrabStill();
    void StopRecording();

    std::unique_ptr<GifClip> _Clip;
    StillPicture _Still;
    bool _Recording = false;
    bool _Stopped = false;
    bool _StillWanted = false;
    // Game time since the last clip frame was due, in double so that the sum of many
    // short frames does not drift below the clip's interval.
    double _SinceFrame = 0.0;
    bool _FirstFrameDue = false;
    float _StopIn = -1.0f;
    std::size_t _PeakBytes = 0;
    // After the clip: it is stopped and joined, handing its last frames over, before the
    // clip goes.
    GifClipRecorder _Recorder;
};
