/*
 * Turns the events of a racing run into pictures: a clip of its last seconds and a still of its
 * end. The event handlers decide what is wanted, and LateUpdate does the grabbing, taking a
 * pending still first and then a clip frame when one is due. A clip frame is written into a slot
 * lent by the recorder and counts once it is submitted. The device pointers are shared by all
 * instances and not owned here.
 */
#include "racing/ScreenshotSharer.h"

#include <algorithm>

#include "base/Log.h"
#include "base/ReferenceScreen.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/RenderSystem.h"
#include "platform/gif/IFrameGrabber.h"
#include "racing/PremiumFeaturesManager.h"

namespace {
IFrameGrabber* gGrabber = nullptr;
IPictureFolder* gPictures = nullptr;
IShareService* gShare = nullptr;
}  // namespace

void ScreenshotSharer::SetDevices(IFrameGrabber* grabber, IPictureFolder* pictures,
                                  IShareService* share) {
    gGrabber = grabber;
    gPictures = pictures;
    gShare = share;
}

IFrameGrabber* ScreenshotSharer::Grabber() {
    return gGrabber;
}

IPictureFolder* ScreenshotSharer::Pictures() {
    return gPictures;
}

IShareService* ScreenshotSharer::Share() {
    return gShare;
}

bool ScreenshotSharer::SharingAllowed() const {
    return !disableSharing && PremiumFeaturesManager::Enabled();
}

void ScreenshotSharer::OnGameStateChanged(GameState now, GameState) {
    if (!SharingAllowed()) {
        return;
    }
    // Both passes this test as well as the one in OnRunEnded, so such a run gives a clip and a
    // still.
    if (now == GameState::Playing && sharedImageFormat != SharedImageType::Still) {
        StartRecording();
        return;
    }
    if ((now == GameState::GameOver || now == GameState::GameSuccess) && _Recording) {
        _StopIn = StopDelay;
    }
}

void ScreenshotSharer::OnRunEnded() {
    if (SharingAllowed() && sharedImageFormat != SharedImageType::Animated) {
        // Only a flag, cleared in LateUpdate, so two end events before the next LateUpdate still
        // give one picture.
        _StillWanted = true;
    }
}

void ScreenshotSharer::StartRecording() {
    const int width = std::max(gifWidth, 16);
    const int height = gifAutoHeight
                           ? GifClip::AutoHeight(width, static_cast<int>(ReferenceScreen::Width),
                                                 static_cast<int>(ReferenceScreen::Height))
                           : std::max(gifHeight, 16);
    // The frames of a recording still running go to its clip before it is reused.
    _Recorder.Finish();
    // Built only to read the fps and capacity GifClip derives from the settings, so that the
    // comparison below uses the clip's own figures.
    const GifClip wanted(width, height, gifFps, gifLength);
    if (_Clip && _Clip->width() == width && _Clip->height() == height &&
        _Clip->fps() == wanted.fps() && _Clip->capacity() == wanted.capacity()) {
        _Clip->Clear();
    } else {
        // The old clip is destroyed here, so a pointer taken earlier from RecordedClip must not be
        // kept across a new recording.
        _Clip = std::make_unique<GifClip>(width, height, gifFps, gifLength);
    }
    _Recorder.Begin(*_Clip);
    _Recording = true;
    _Stopped = false;
    _StopIn = -1.0f;
    _SinceFrame = 0.0;
    _FirstFrameDue = true;
}

void ScreenshotSharer::StopRecording() {
    // Must come first: the byte and frame counts below are read after the last frames have been
    // handed over.
    _Recorder.Finish();
    _Recording = false;
    _Stopped = true;
    _StopIn = -1.0f;
    _PeakBytes = std::max(_PeakBytes, _Clip->MemoryBytes());
    Log::Info("[Share] recorded " + std::to_string(_Clip->frameCount()) +
              " frames; the recording held at most " + std::to_string(_PeakBytes) + " bytes");
}

void ScreenshotSharer::LateUpdate() {
    const float dt = Time::deltaTime();
    // Stands before the check on _Recording because a still is also wanted when no clip is being
    // made.
    if (_StillWanted) {
        _StillWanted = false;
        GrabStill();
    }
    if (!_Recording) {
        return;
    }
    // A frame of the game's a hair short of the interval, as float frame times sum up,
    // still counts as on time.
    constexpr double kSlack = 1e-5;
    const double interval = 1.0 / _Clip->fps();
    if (_FirstFrameDue) {
        // The first frame at once; the count to the next starts from it.
        _FirstFrameDue = false;
        GrabClipFrame();
    } else {
        _SinceFrame += dt;
        if (_SinceFrame + kSlack >= interval) {
            // One grab a game frame at most: after a long frame the clip goes on from
            // now rather than grabbing the same picture again to catch up.
            _SinceFrame = std::min(_SinceFrame - interval, interval - kSlack);
            GrabClipFrame();
        }
    }
    // Counted after the grab, so a clip frame due in the last game frame is still recorded. A
    // negative value means no stop is pending.
    if (_StopIn >= 0.0f) {
        _StopIn -= dt;
        if (_StopIn <= 0.0f) {
            StopRecording();
        }
    }
}

void ScreenshotSharer::GrabClipFrame() {
    auto* render = engine().GetSystem<RenderSystem>();
    GrabbedFrame* frame = _Recorder.NextFrame();
    if (!gGrabber || !render || !frame) {
        return;
    }
    const int w = _Clip->width();
    const int h = _Clip->height();
    if (gGrabber->GrabDrawn(w, h, *frame)) {
        _Recorder.Submit();
        return;
    }
    if (gGrabber->Grab(render->BuildList(), w, h, frame->pixels)) {
        // Grab is given only the pixel vector, so the size has to be set here before the frame is
        // submitted.
        frame->width = w;
        frame->height = h;
        _Recorder.Submit();
    }
}

void ScreenshotSharer::GrabStill() {
    auto* render = engine().GetSystem<RenderSystem>();
    if (!gGrabber || !render) {
        return;
    }
    const int width = std::max(render->renderer().OutputWidth(), 1);
    const int height = std::max(render->renderer().OutputHeight(), 1);
    std::vector<std::uint32_t> pixels;
    if (gGrabber->Grab(render->BuildList(), width, height, pixels)) {
        _Still = StillPicture(width, height, std::move(pixels));
    }
    // The still's surface is only wanted once a run.
    gGrabber->Release(width, height);
}
