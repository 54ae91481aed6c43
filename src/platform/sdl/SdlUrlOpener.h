// SdlUrlOpener: opens links with the platform's browser, mail or store app.
#pragma once

#include "platform/IUrlOpener.h"

class SdlUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};
