/*
 * Reads each text through its key's field pointer, so the dump shows what the interface texts hold
 * at the moment of the call.
 */
#include "app/LanguageDump.h"

#include "app/ApplicationLanguage.h"

nlohmann::json LanguageDump() {
    // Starts as an object, so an empty key table gives {} and not null.
    nlohmann::json texts = nlohmann::json::object();
    for (const ApplicationLanguage::TextKey& entry : ApplicationLanguage::Keys()) {
        texts[entry.key] = *entry.field;
    }
    return {{"code", ApplicationLanguage::CurrentLanguage()}, {"texts", texts}};
}
