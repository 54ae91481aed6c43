// ScriptedClipboard: a clipboard of its own for headless runs, which the script fills and
// the dump shows, so that no run touches the desktop's clipboard.
#pragma once

#include "platform/IClipboard.h"

class ScriptedClipboard : public IClipboard {
public:
    bool SetText(const std::string& text) override;
    bool GetText(std::string& out) const override;

    const std::string& text() const { return _Text; }

private:
    std::string _Text;
};
