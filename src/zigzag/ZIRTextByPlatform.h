// ZIRTextByPlatform: the start line in the words of the device: a click on a computer, a
// tap on a phone, the 'A' button on a console. Other devices keep the text they have.
#pragma once

#include <string>

#include "engine/Component.h"

class ZIRTextByPlatform : public Component {
public:
    enum class Device { Computer, Phone, Console, Other };

    std::string computerText = "CLICK TO START";
    std::string mobileText = "TAP TO START";
    std::string consoleText = "PRESS 'A' TO START";
    // What the game runs on; this build is a computer program.
    Device device = Device::Computer;

protected:
    void Start() override;
};
