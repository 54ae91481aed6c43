// ScriptedAlert: keeps alerts open until a script answers them ("alert 0" or "alert 1").
// Alerts shown while one is open wait behind it, as stacked platform dialogs would.
#pragma once

#include <deque>

#include "platform/IAlert.h"

class ScriptedAlert : public IAlert {
public:
    void Show(const AlertRequest& request, Choice onChoice) override;

    bool IsOpen() const { return !_Open.empty(); }
    // The alert the player sees now; nullptr when none is open.
    const AlertRequest* Current() const;
    int openCount() const { return static_cast<int>(_Open.size()); }

    // Presses button 0 or 1 of the current alert. False (with a log line) when no alert
    // is open or the index is not a button.
    bool Answer(int buttonIndex);

private:
    struct OpenAlert {
        AlertRequest request;
        Choice onChoice;
    };
    std::deque<OpenAlert> _Open;
};
