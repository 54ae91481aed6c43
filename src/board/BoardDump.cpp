/*
 * Gathers the state of the board into one JSON object. The cells are read one by one through the
 * Cell helper, the gates come straight from the board's flags, and the track, dialog and message
 * parts come from the other two dumps.
 */
#include "board/BoardDump.h"

#include "app/DialogDump.h"
#include "board/BasePlaneComponent.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "board/TrackDump.h"

namespace {
// The pool id decides the kind, not the class of the node.
const char* KindOf(const NodeComponent* node) {
    if (!node) {
        return "none";
    }
    switch (node->GetPoolId()) {
        case PoolEnums::PoolId::BaseItemGrid:
            return "car";
        case PoolEnums::PoolId::BaseItemBox:
            return "box";
        case PoolEnums::PoolId::Trash:
            return "trash";
        default:
            return "other";
    }
}

nlohmann::json Cell(const GameManager& board, int x, int y) {
    const NodeComponent* node = board.GetNodeInGrid(x, y);
    // Null for an empty cell and for nodes of other classes, which then report running as false.
    auto* plane = dynamic_cast<const BasePlaneComponent*>(node);
    nlohmann::json cell = {
        {"column", x}, {"row", y}, {"inPlay", board.IsInPlay(x, y)}, {"kind", KindOf(node)}};
    // An empty cell keeps the same keys, with level -1.
    cell["level"] = node ? node->GetLevel() : -1;
    cell["busy"] = node ? node->IsBusy() : false;
    cell["running"] = plane ? plane->IsRunning() : false;
    return cell;
}
}  // namespace

nlohmann::json BoardDump::Dump() {
    GameManager* board = GameManager::Instance();
    if (!board) {
        return nullptr;
    }
    nlohmann::json cells = nlohmann::json::array();
    // Row by row, so a cell sits at y * columns + x: with 4 columns, column 1 of row 2 is entry 9.
    for (int y = 0; y < board->_Row; ++y) {
        for (int x = 0; x < board->_Column; ++x) {
            cells.push_back(Cell(*board, x, y));
        }
    }
    Vec3 trash = board->GetPositionTrash();
    nlohmann::json out;
    // The trash gets its own entry with row -1, since the loop above starts at row 0.
    out["board"] = {
        {"columns", board->_Column},
        {"rows", board->_Row},
        {"cellsInPlay", board->_MaxNodeActive},
        {"freeCells", static_cast<int>(board->_FreeIndexXColumn.size())},
        {"trash",
         {{"column", GameManager::TrashColumn}, {"row", -1}, {"x", trash.x}, {"y", trash.y}}},
        {"cells", cells}};
    out["gates"] = {{"ready", board->_IsReady},
                    {"touchReady", board->_IsTouchReady},
                    {"interactGame", board->_IsInteractGame}};
    out["track"] = TrackDump();
    nlohmann::json dialogs = DialogDump::Dump();
    // Both keys are written even when the dialog dump lacks them, with null as the value.
    out["dialog"] = dialogs.contains("dialog") ? dialogs["dialog"] : nlohmann::json(nullptr);
    out["message"] = dialogs.contains("message") ? dialogs["message"] : nlohmann::json(nullptr);
    return out;
}
