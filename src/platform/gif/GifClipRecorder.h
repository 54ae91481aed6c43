// GifClipRecorder: adds a recording's frames to its GifClip on a worker thread, so that
// quantising a frame (the dearest part of a clip frame) is not paid inside a game frame.
//
// Frames go through a few reusable buffers: the game fills the next free one (NextFrame)
// with a frame of any size and hands it over (Submit); the worker shrinks the handed
// frames and adds them to the clip in the order they came. When the worker falls behind by every
// buffer, the game waits for one rather than dropping a frame, so a recording holds the same frames
// however the threads ran. The clip is only read once Finish() has returned.
//
// The worker starts with the recorder and is stopped and joined when it is destroyed;
// the clip must outlive the frames handed to the worker (Finish, or destroy the recorder).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gif/IFrameGrabber.h"

class GifClip;

class GifClipRecorder {
public:
    explicit GifClipRecorder(int buffers = 2);
    ~GifClipRecorder();
    GifClipRecorder(const GifClipRecorder&) = delete;
    GifClipRecorder& operator=(const GifClipRecorder&) = delete;

    // The clip the next frames go to; waits for the frames handed to the last one first.
    void Begin(GifClip& clip);
    // A buffer for the next frame, waiting for the worker when every buffer is handed
    // over; it keeps the pixels of its last frame. Null before Begin.
    GrabbedFrame* NextFrame();
    // Hands the buffer of NextFrame to the worker; a frame not handed over is dropped.
    void Submit();
    // Waits until every frame handed over is in the clip.
    void Finish();
    int submitted() const { return _Submitted; }

private:
    void Work();

    GifClip* _Clip = nullptr;
    std::vector<GrabbedFrame> _Buffers;
    std::deque<int> _Free;
    std::deque<int> _Queued;
    int _Filling = -1;  // the buffer NextFrame gave out
    bool _Busy = false;
    bool _Stop = false;
    int _Submitted = 0;
    std::mutex _Mutex;
    std::condition_variable _Changed;
    std::thread _Worker;  // last: started once everything above exists
};
