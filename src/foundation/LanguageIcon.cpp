/*
 * Finds a language's icon name by scanning the rows in table order.
 */
#include "foundation/LanguageIcon.h"

std::string LanguageIcon::GetIcon(LanguageEnums::LanguageId id) const {
    for (const LanguageProperty& row : _LanguageProperties) {
        if (row.Id == id) {
            return row.Icon;
        }
    }
    return "";
}
