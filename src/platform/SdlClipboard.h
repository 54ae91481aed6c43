// SdlClipboard: the desktop clipboard through SDL (needs SDL's video part started, as a
// window run has it).
#pragma once

#include "platform/IClipboard.h"

class SdlClipboard : public IClipboard {
public:
    bool SetText(const std::string& text) override;
    bool GetText(std::string& out) const override;
};
