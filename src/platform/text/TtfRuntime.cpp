#include "platform/text/TtfRuntime.h"

#include <SDL_ttf.h>

#include <string>

#include "base/Log.h"

TtfRuntime::TtfRuntime(Key) {
    _Ready = TTF_Init() == 0;
    if (!_Ready) {
        Log::Error(std::string("[Text] The font library did not start: ") + TTF_GetError());
    }
}

TtfRuntime::~TtfRuntime() {
    if (_Ready) {
        TTF_Quit();
    }
}

std::shared_ptr<TtfRuntime> TtfRuntime::Start() {
    // Only Start can make the key, so a runtime only ever lives in a shared_ptr.
    return std::make_shared<TtfRuntime>(Key{});
}
