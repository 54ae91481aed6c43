/*
 * Reads the mission icon table from JSON into a local object, moves it out once every row has
 * passed, and finds an icon by scanning the rows.
 */
#include "foundation/MissionIcon.h"

#include "foundation/DataTableReader.h"

std::string MissionIcon::GetIcon(MissionEnums::MissionId missionId) const {
    for (const MissionIconProperty& row : _MissionIconProperties) {
        if (row.MissionId == missionId) {
            return row.Icon;
        }
    }
    return "";
}

bool MissionIcon::Load(const std::string& path, MissionIcon& out, std::string& error) {
    DataTableReader in(path);
    MissionIcon table;
    if (in.Open("_MissionIconProperties")) {
        for (size_t i = 0; i < in.RowCount() && in.ok(); ++i) {
            MissionIconProperty row;
            int id = 0;
            in.Int(i, "MissionId", 0, MissionEnums::MissionCount - 1, id);
            in.Text(i, "Icon", row.Icon);
            // Emptiness is tested only while the reader is ok, so this message cannot take the
            // place of an earlier error in the row.
            if (in.ok() && row.Icon.empty()) {
                in.Fail(i, "Icon", "is empty");
            }
            row.MissionId = static_cast<MissionEnums::MissionId>(id);
            table._MissionIconProperties.push_back(row);
        }
    }
    if (!in.ok()) {
        error = in.Error();
        return false;
    }
    out = std::move(table);
    return true;
}
