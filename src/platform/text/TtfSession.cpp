#include "platform/text/TtfSession.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/Log.h"

TtfSession::TtfSession(Key) {
    _Ready = TTF_Init() == 0;
    if (!_Ready) {
        Log::Error(std::string("[Text] The font library did not start: ") + TTF_GetError());
    }
}

TtfSession::~TtfSession() {
    if (_Ready) {
        TTF_Quit();
    }
}

std::shared_ptr<TtfSession> TtfSession::Start() {
    // Only Start can make the key, so a session only ever lives in a shared_ptr.
    return std::make_shared<TtfSession>(Key{});
}
