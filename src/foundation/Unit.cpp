/*
 * Looks up a suffix by row, clamping indexes past the end.
 */
#include "foundation/Unit.h"

const std::string& Unit::GetExtensionWithIndex(int id) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (_UnitProperties.empty() || id < 0) {
        return none;
    }
    if (id >= GetSize()) {
        return _UnitProperties.back().Extension;
    }
    return _UnitProperties[static_cast<size_t>(id)].Extension;
}
