// ImportFuzzInput: one fuzz input for the reader of saved-game texts (import).
//
// Whatever the text, reading ends with an answer. A text that is accepted holds a sound
// game by the rules, and written again and read back it gives the very same values; a
// text that is refused hands nothing out.
#pragma once

#include <string>
#include <string_view>

#include "app/SaveExport.h"
#include "app/SaveExportRules.h"
#include "foundation/GameData.h"

class ImportFuzzInput {
public:
    explicit ImportFuzzInput(const std::string& dataDir) {
        std::string error;
        _Loaded = GameData::Load(dataDir, _Tables, error);
    }

    std::string Check(std::string_view text) const {
        if (!_Loaded) {
            return "the designer tables did not load";
        }
        const SaveExportRules rules(_Tables.levelData, _Tables.itemNodeGroupData);
        PreferenceSnapshot values = {{"Untouched", {}}};
        std::string error;
        if (!SaveExport::Read(text, rules, values, error)) {
            if (error.empty()) {
                return "refused without a message";
            }
            return values.size() == 1 && values.count("Untouched") ? ""
                                                                   : "a refusal handed values out";
        }
        const std::string fault = rules.Check(values);
        if (!fault.empty()) {
            return "accepted an unsound game: " + fault;
        }
        const std::string again = SaveExport::Write(values, "fuzz");
        PreferenceSnapshot back;
        if (!SaveExport::Read(again, rules, back, error)) {
            return "its own text was refused: " + error;
        }
        if (SaveExport::Write(back, "fuzz") != again) {
            return "the values changed when written and read again";
        }
        return "";
    }

private:
    GameData _Tables;
    bool _Loaded = false;
};
