// LanguageDump: the language section of the headless dump, the code of the language the
// interface texts hold and the text of every key:
//   {"code": "fr", "texts": {"Text_label_free": "Gratuit", ...}}
#pragma once

#include <nlohmann/json.hpp>

nlohmann::json LanguageDump();
