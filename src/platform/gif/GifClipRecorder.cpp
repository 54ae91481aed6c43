/*
 * Moves buffer indices in a ring under one mutex: the game takes one from the free queue, fills it
 * and queues it, and the worker adds its frame to the clip and frees it again. One condition
 * variable serves the game's waits and the worker's, so a change wakes them all and each tests its
 * own condition.
 */
#include "platform/gif/GifClipRecorder.h"

#include <algorithm>

#include "platform/gif/GifClip.h"

GifClipRecorder::GifClipRecorder(int buffers)
    : _Buffers(static_cast<std::size_t>(std::max(buffers, 1))) {
    for (int i = 0; i < static_cast<int>(_Buffers.size()); ++i) {
        _Free.push_back(i);
    }
    _Worker = std::thread([this] { Work(); });
}

GifClipRecorder::~GifClipRecorder() {
    {
        std::lock_guard lock(_Mutex);
        _Stop = true;
    }
    _Changed.notify_all();
    _Worker.join();
}

void GifClipRecorder::Begin(GifClip& clip) {
    Finish();
    std::lock_guard lock(_Mutex);
    _Clip = &clip;
    _Submitted = 0;
}

GrabbedFrame* GifClipRecorder::NextFrame() {
    std::unique_lock lock(_Mutex);
    if (!_Clip) {
        return nullptr;
    }
    // Asking again without Submit returns the same buffer, so a skipped frame uses up none.
    if (_Filling < 0) {
        _Changed.wait(lock, [this] { return !_Free.empty(); });
        _Filling = _Free.front();
        _Free.pop_front();
    }
    return &_Buffers[static_cast<std::size_t>(_Filling)];
}

void GifClipRecorder::Submit() {
    {
        std::lock_guard lock(_Mutex);
        if (_Filling < 0) {
            return;
        }
        _Queued.push_back(_Filling);
        _Filling = -1;
        ++_Submitted;
    }
    _Changed.notify_all();
}

void GifClipRecorder::Finish() {
    std::unique_lock lock(_Mutex);
    _Changed.wait(lock, [this] { return _Queued.empty() && !_Busy; });
}

void GifClipRecorder::Work() {
    std::unique_lock lock(_Mutex);
    for (;;) {
        // Stopping does not cut the queue short: with two frames queued, both are added before the
        // loop ends.
        _Changed.wait(lock, [this] { return _Stop || !_Queued.empty(); });
        if (_Queued.empty()) {
            return;  // stopping, with nothing left to add
        }
        const int index = _Queued.front();
        _Queued.pop_front();
        // Finish needs this flag: the queue may already be empty while the last frame is still
        // being added.
        _Busy = true;
        GifClip* clip = _Clip;
        // The slow part runs unlocked so the game can fill another buffer meanwhile; this index is
        // in neither queue, so no one else is given its buffer.
        lock.unlock();
        const GrabbedFrame& frame = _Buffers[static_cast<std::size_t>(index)];
        // A frame whose pixel count does not match its size is passed over, but its buffer still
        // goes back to the free queue.
        if (clip && frame.width > 0 && frame.height > 0 &&
            frame.pixels.size() == static_cast<std::size_t>(frame.width) * frame.height) {
            clip->AddFrame(frame.pixels.data(), frame.width, frame.height, frame.width);
        }
        lock.lock();
        _Busy = false;
        _Free.push_back(index);
        _Changed.notify_all();
    }
}
