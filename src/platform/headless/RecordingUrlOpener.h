// RecordingUrlOpener: remembers every link the game opened, for the dump and the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/IUrlOpener.h"

class RecordingUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    // Well-formed links only, in the order they were opened.
    const std::vector<std::string>& urls() const { return _Urls; }

private:
    std::vector<std::string> _Urls;
};
