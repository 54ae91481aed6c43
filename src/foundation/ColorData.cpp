/*
 * Looks up a trail colour by exact level, without clamping.
 */
#include "foundation/ColorData.h"

Color ColorData::GetColor(int level) const {
    for (const ColorProperty& row : _ColorProperties) {
        if (row.Level == level) {
            return row.Color;
        }
    }
    return Color::White();
}
