// LanguageFuzzInput: one fuzz input for the interface texts (languages.json).
//
// The service starts with the shipped texts. A text that is refused comes with a message
// naming the source and leaves every text as it was; a text that loads gives every key a
// non-blank text in every supported language. The shipped texts are put back after each
// input, so every input starts from the same state.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/ApplicationLanguage.h"
#include "app/LocalizationService.h"

class LanguageFuzzInput {
public:
    LanguageFuzzInput() : _Keys(ApplicationLanguage::KeyNames()) {
        std::ifstream file(
            ApplicationLanguage::DefaultDataDir() + "/" + ApplicationLanguage::ResourceFile,
            std::ios::binary);
        _Shipped = nlohmann::json::parse(file, nullptr, false);
        std::string error;
        _Ready = _Service.LoadDocument(_Shipped, "shipped", _Keys, error);
        _ShippedError = error;
        _Before = Texts();
    }

    std::string Check(std::string_view text) {
        if (!_Ready) {
            return "the shipped texts do not load: " + _ShippedError;
        }
        const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        if (document.is_discarded()) {
            return "";
        }
        std::string error;
        if (!_Service.LoadDocument(document, "fuzz", _Keys, error)) {
            if (error.rfind("fuzz: ", 0) != 0) {
                return "a refusal does not name its source: " + error;
            }
            return Texts() == _Before ? "" : "a refused text changed the loaded texts";
        }
        std::string problem;
        for (const auto& [where, value] : Texts()) {
            if (value.find_first_not_of(" \t\r\n") == std::string::npos) {
                problem = where + " is blank after a load that succeeded";
                break;
            }
        }
        _Service.LoadDocument(_Shipped, "shipped", _Keys, error);
        return problem;
    }

private:
    // Every key's text in every language, keyed "culture/key".
    std::map<std::string, std::string> Texts() {
        std::map<std::string, std::string> texts;
        for (const CultureInfo& culture : _Service.GetSupportedCultures()) {
            _Service.ChangeLanguage(culture.Name);
            for (const std::string& key : _Keys) {
                texts[culture.Name + "/" + key] = _Service.GetText(key);
            }
        }
        _Service.ChangeLanguage(LocalizationService::FallbackCulture);
        return texts;
    }

    std::vector<std::string> _Keys;
    LocalizationService _Service;
    nlohmann::json _Shipped;
    bool _Ready = false;
    std::string _ShippedError;
    std::map<std::string, std::string> _Before;
};
