/*
 * Sets up the merge board when the scene starts and holds the cell arithmetic, the list of free
 * cells and the calls passed on to the track. Start builds cells for the largest board, enables
 * those the player level allows, then puts the stored cars back, parked ones first and running
 * ones after. The car, the cell component and the cell interface lie in three arrays with the same
 * [column][row] indices. The free list is kept apart from them: SetNodeInGrid does not touch it,
 * so code that fills or empties a cell has to keep both in step.
 */
#include "board/GameManager.h"

#include <cmath>
#include <string>

#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "base/Log.h"
#include "board/BasePlaneComponent.h"
#include "board/BasePlaneMoving.h"
#include "board/NodeComponent.h"
#include "board/NodeGridComponent.h"
#include "board/OfflineManager.h"
#include "board/TrackSlots.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/Contains.h"
#include "foundation/Durations.h"
#include "foundation/GameData.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/LevelData.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolExtension.h"
#include "foundation/Vector.h"
#include "meta/EquipmentManager.h"
#include "meta/TutorialManagerExtension.h"
#include "platform/IRandom.h"
#include "services/ReziAdManager.h"

namespace {
constexpr float AppearDuration = 0.25f;

// The discount of the equipment. Outside [0, 1) a price would turn free or negative, so
// such a value is refused and the full price asked.
float DiscountOfEquipment() {
    const EquipmentManager* equipment = EquipmentManager::Instance();
    if (!equipment) {
        return 0.0f;
    }
    const float discount = equipment->GetPercents(EquipmentEnums::AbilityId::DiscountBuy);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(discount >= 0.0f && discount < 1.0f)) {
        Log::Error("[Game Manager] Refused discount " + std::to_string(discount) +
                   "; the full price applies.");
        return 0.0f;
    }
    return discount;
}
}  // namespace

GameManager::GameManager() = default;

// Fills in only the tables that were not set beforehand. The pointers are borrowed from the
// GameData assets, so the board must not free them.
void GameManager::OnSingletonAwake() {
    GameData& data = GameData::Assets();
    if (!_ItemNodeGroupData) {
        _ItemNodeGroupData = &data.itemNodeGroupData;
    }
    if (!_BaseMovingItemImage) {
        _BaseMovingItemImage = &data.itemNodeImageMoving;
    }
    if (!_BaseDisplayItemImage) {
        _BaseDisplayItemImage = &data.itemNodeImageDisplay;
    }
    if (!_LevelData) {
        _LevelData = &data.levelData;
    }
}

// The order matters. InitConfig gives the origin that cell positions are measured from, InitNodes
// the arrays that InitGrids fills, and InstanceBase the board size that the free list and both
// load steps loop over. LoadBase has to come before LoadBaseMoving, which looks up the parked car
// of each running one.
void GameManager::Start() {
    InitConfig();
    InitNodes();
    InitGrids();
    InstanceBase();
    InitFreeList();
    InitBaseActive();
    LoadBase();
    LoadBaseMoving();
    LoadRevenueOffline();
    SoundManagerExtension::PlayAudioMusic(*this, AudioEnums::MusicId::Background, true, false);
    RegisterAction();
    if (!TutorialManagerExtension::IsTutorialCompleted(*this,
                                                       TutorialEnums::TutorialId::HowToPlayGame)) {
        TutorialManagerExtension::ExecuteTutorial(*this, TutorialEnums::TutorialId::HowToPlayGame);
    } else if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowBannerAd();
    }
    LoadFlightReward();
    AddRacingCoin();
    AddMode3Coin();
    InitShowCar();
}

void GameManager::OnSingletonDestroy() {
    // The handlers stay empty until RegisterAction has run, so a board destroyed before its Start
    // has nothing to remove.
    if (HandleStateInteractGame) {
        ActionManagerExtension::RemoveActionEvent(
            *this, ActionEnums::ActionID::SetStateInteractGame, HandleStateInteractGame);
    }
    if (HandleUpdateDiscountBuy) {
        ActionManagerExtension::RemoveActionEvent(*this, ActionEnums::ActionID::UpdateDiscountBuy,
                                                  HandleUpdateDiscountBuy);
    }
    engine().Guarded([] {
        PlayerData::SaveTotalTimeMultiRewardCoins();
        PlayerData::SaveTotalTimeFlightMultiRewardCoins();
    });
}

// ---- Start steps -------------------------------------------------------------------------

void GameManager::InitConfig() {
    // Without a start marker the board is centred on the manager's own object.
    GameObject* start = _TransformStartPosition.get();
    _DefaultPosition = start ? start->transform().position() : transform().position();
    _Camera = Camera::main(engine());
    if (TrackSlots* track = TrackSlots::Instance()) {
        _PositionLine = track->GetPositionStartLine();
        _PositionEndLine = track->GetPositionEndLine();
    }
    _IsReady = true;
    _IsTouchReady = true;
    _IsInteractGame = true;
}

// The arrays are sized for the largest board, not the current one, so _Column and _Row can grow up
// to the maximum without reallocation. Until this has run, IsOutOfGrid reports every cell as
// outside.
void GameManager::InitNodes() {
    _ItemNode.assign(_MaxColumn, std::vector<Ref<NodeComponent>>(_MaxRow));
    _GridNode.assign(_MaxColumn, std::vector<Ref<NodeGridComponent>>(_MaxRow));
    _INodeGrids.assign(_MaxColumn, std::vector<INodeGrid*>(_MaxRow, nullptr));
}

void GameManager::InitGrids() {
    GameObject* start = _TransformStartPosition.get();
    Transform* parent = start ? &start->transform() : &transform();
    for (int x = 0; x < _MaxColumn; ++x) {
        for (int y = 0; y < _MaxRow; ++y) {
            GameObject* cell = _TransformNode.Instantiate(engine(), parent);
            // The board also works without a designed cell: a bare object takes its place and the
            // component is added below when it is missing.
            if (!cell) {
                cell = &engine().CreateObject("Cell", parent);
            }
            cell->SetName("Cell-" + std::to_string(x) + "-" + std::to_string(y));
            auto* node = cell->GetComponent<NodeGridComponent>();
            if (!node) {
                node = cell->AddComponent<NodeGridComponent>();
            }
            node->Init(nullptr);
            node->SetIndex(x, y);
            // InstanceBase has not set the board size yet, so this position is provisional. The
            // cells in play are placed again there, once the centre of the board is known.
            node->SetPosition(GetPositionWithIndex(x, y));
            node->SetEnable();
            _GridNode[x][y] = node;
            // A raw pointer to the same component that _GridNode holds, so it is valid only while
            // the cell object lives.
            _INodeGrids[x][y] = node;
            node->DisableIconBack();
            node->DisableIconItem();
            // Cells start disabled; InstanceBase enables the ones in play.
            node->Disable();
        }
    }
}

// Derives the board size from the number of cells the level allows. Up to four cells give the
// small board: a _Column of 0 is clamped to 2, _Row follows it, and the result is 2 by 2. Above
// four the full width is used.
void GameManager::InstanceBase() {
    int m = _LevelData ? _LevelData->GetMaxItemWithLevel(PlayerData::Level) : 0;
    if (m <= 4) {
        _Column = Mathf::Clamp(_Column, 2, _MaxColumn);
        _Row = Mathf::Clamp(_Column, 2, _MaxRow);
        _MaxNodeActive = 4;
    } else {
        _MaxNodeActive = m;
        _Column = _MaxColumn;
        // Whole rows first, then one more for a remainder. With four columns, 10 cells give 10 / 4
        // = 2 rows with 2 cells left over, so 3 rows; 7 cells give 1, raised to 2, and 7 - 8
        // leaves nothing to add. The clamp to _MaxRow caps larger counts.
        _Row = Mathf::Clamp(_Column > 0 ? m / _Column : 0, 2, _MaxRow);
        if (m - _Column * _Row >= 1) {
            _Row = Mathf::Clamp(_Row + 1, 0, _MaxRow);
        }
    }
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            if (!IsInPlay(x, y) || !_GridNode[x][y]) {
                continue;
            }
            Vec3 position = GetPositionWithIndex(x, y);
            _INodeGrids[x][y]->Enable();
            // A new size shifts the centre of the board, so a car already standing in a cell has
            // to move along with it.
            if (NodeComponent* item = _ItemNode[x][y].get()) {
                item->SetPosition(position);
            }
            _GridNode[x][y]->SetPosition(position);
        }
    }
    // The trash position depends on _Column and _Row, so it is only right after both are set.
    PlaceTrash();
}

void GameManager::PlaceTrash() {
    if (NodeComponent* trash = _trashNode.get()) {
        trash->SetPosition(GetPositionTrash());
    }
}

void GameManager::InitFreeList() {
    _FreeIndexXColumn.clear();
    _FreeIndexYColumn.clear();
    UpdateFreeList();
}

void GameManager::InitBaseActive() {
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->InitBaseActive();
    }
}

void GameManager::LoadBase() {
    if (!_ItemNodeGroupData) {
        return;
    }
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            if (!IsInPlay(x, y)) {
                continue;
            }
            int level = PlayerData::LoadLevelItemStatic(x, y);
            // -1 is what SetNodeInGrid stores for an empty cell.
            if (level == -1) {
                continue;
            }
            // The cell leaves the free list only if a car was really placed. When the pool has
            // none, SetBaseItemGrid returns before it touches the cell, so the stored level is not
            // overwritten.
            if (SetBaseItemGrid(_ItemNodeGroupData->GetDataItemWithLevel(level), x, y)) {
                SetUnFreeIndexGrid(x, y);
            }
        }
    }
}

// Restores the cars that were running on the track. Such a car is two objects: the parked one,
// which stays in its cell but is disabled and busy, and a moving twin from the pool. A stored mark
// without a suitable parked car is skipped.
void GameManager::LoadBaseMoving() {
    TrackSlots* track = TrackSlots::Instance();
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            if (!IsInPlay(x, y) || PlayerData::LoadItemMoving(x, y) == -1) {
                continue;
            }
            auto* plane = dynamic_cast<BasePlaneComponent*>(_ItemNode[x][y].get());
            if (!plane || !plane->_ItemNodeData) {
                continue;
            }
            GameObject* object =
                PoolExtension::GetPool(*this, PoolEnums::PoolId::BaseItemMoving, true);
            auto* moving = object ? object->GetComponent<BasePlaneMoving>() : nullptr;
            if (!moving) {
                if (object) {
                    // An object without the moving component is of no use here and goes back to
                    // its pool; the car then simply stays parked.
                    PoolExtension::SetPool(*this, PoolEnums::PoolId::BaseItemMoving, *object);
                }
                continue;
            }
            if (track) {
                track->AddBaseActive();
            }
            int level = plane->GetLevel();
            SetEnableNodeIconBack(x, y);
            SetEnableNodeIconItem(level, x, y);
            // The car is hidden but remains in _ItemNode, so the cell still counts as taken and
            // keeps its place for the way back.
            plane->SetDisable();
            plane->SetBusy(true);
            plane->SetPlaneMoving(moving);
            moving->SetItemData(*plane->_ItemNodeData,
                                _BaseMovingItemImage
                                    ? _BaseMovingItemImage->GetSpriteWithLevel(level)
                                    : std::string());
            moving->Register(-1);
        }
    }
}

void GameManager::LoadRevenueOffline() {
    OfflineManager::LoadRevenueOffline();
}

void GameManager::RegisterAction() {
    // The callbacks are kept in members because OnSingletonDestroy needs the same ones to remove
    // them. They capture this, so they must not outlive the board.
    HandleStateInteractGame = [this](const std::any& param) {
        _IsInteractGame = ActionParam<bool>(param, _IsInteractGame);
    };
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::SetStateInteractGame,
                                                HandleStateInteractGame);
    // Read before the buy button is first priced; later changes re-price it.
    _DiscountBuy = DiscountOfEquipment();
    HandleUpdateDiscountBuy = [this](const std::any&) { RefreshDiscountBuy(); };
    ActionManagerExtension::RegisterActionEvent(*this, ActionEnums::ActionID::UpdateDiscountBuy,
                                                HandleUpdateDiscountBuy);
}

void GameManager::RefreshDiscountBuy() {
    _DiscountBuy = DiscountOfEquipment();
    // With no free offer on, the button can be set up again from scratch, which includes the
    // price.
    if (!_ShowBuyCarAd) {
        InitShowCar();
        return;
    }
    // The free offer hides the price and runs its own timer; only the price behind it
    // changes, and the button shows it when the offer ends.
    const ItemNodeData* data = _ItemNodeGroupData
                                   ? _ItemNodeGroupData->GetDataItemWithLevel(PlayerData::ShowCarLv)
                                   : nullptr;
    if (data) {
        GetPriceWithNumberBuy(*data, _DiscountBuy,
                              PlayerData::GetNumberBuyItemProfitCoefficient(PlayerData::ShowCarLv),
                              _ShowBuyCarPrices, _ShowBuyCarPriceUnit);
    }
}

// ---- Grid --------------------------------------------------------------------------------

Vec3 GameManager::PositionOfIndex(int xColumn, int yRow) const {
    // The grid is centred on _DefaultPosition by subtracting half the index range. With four
    // columns and the default sizes the step is 1.6 + 0.2 = 1.8 and c is 1.5, so column 0 lies 2.7
    // left of the centre and column 3 lies 2.7 right. The y step is subtracted, so row 0 is the
    // top row.
    float c = (_Column - 1) * 0.5f;
    float r = (_Row - 1) * 0.5f;
    float x = _DefaultPosition.x + (_WidthOffset + _DistanceOffset) * (xColumn - c);
    float y = _DefaultPosition.y - (_HeightOffset + _DistanceOffset) * (yRow - r);
    return {x, y, 0.0f};
}

Vec3 GameManager::GetPositionWithIndex(int xColumn, int yRow) {
    _SetPosition = PositionOfIndex(xColumn, yRow);
    return _SetPosition;
}

// The inverse of the x part of PositionOfIndex. Half a cell width is added so that a column begins
// at its left edge: with four columns around x = 0, -3.5 gives exactly 0, the centre -2.7 gives
// 0.44 and so 0, and -1.7 gives 1. The gap to the right of a cell therefore counts as part of it.
// The result may lie past the last column, so check it with IsOutOfGrid.
int GameManager::GetIndexXWithPositionX(float xPosition) const {
    float c = (_Column - 1) * 0.5f;
    float f =
        (xPosition + 0.5f * _WidthOffset - _DefaultPosition.x) / (_WidthOffset + _DistanceOffset) +
        c;
    // The sign is tested before the cast because the cast cuts towards zero: -0.4 would otherwise
    // become column 0.
    return f < 0.0f ? -1 : static_cast<int>(f);
}

int GameManager::GetIndexYWithPositionY(float yPosition) const {
    float r = (_Row - 1) * 0.5f;
    float f =
        (_DefaultPosition.y - yPosition + _HeightOffset) / (_HeightOffset + _DistanceOffset) + r;
    return f < 0.0f ? -1 : static_cast<int>(f);
}

bool GameManager::IsOutOfGrid(int xColumn, int yRow) const {
    // The order protects the indexing: the column is checked against zero and the array size
    // before _ItemNode[xColumn] is read.
    return xColumn < 0 || yRow < 0 || xColumn >= _Column || yRow >= _Row ||
           xColumn >= static_cast<int>(_ItemNode.size()) ||
           yRow >= static_cast<int>(_ItemNode[xColumn].size());
}

bool GameManager::IsInPlay(int xColumn, int yRow) const {
    // Cells are counted row by row. With 10 cells in four columns, column 1 of row 2 is number 1 +
    // 4 * 2 = 9 and in play, while column 2 is number 10 and is not.
    return !IsOutOfGrid(xColumn, yRow) && xColumn + _Column * yRow < _MaxNodeActive;
}

NodeComponent* GameManager::GetNodeInGrid(int xColumn, int yRow) const {
    NodeComponent* node = IsOutOfGrid(xColumn, yRow) ? nullptr : _ItemNode[xColumn][yRow].get();
    // Row -1 is always outside the grid, so the trash can is never stored in _ItemNode and is
    // answered here as a special case.
    if (!node && xColumn == TrashColumn && yRow == -1) {
        return _trashNode.get();
    }
    return node;
}

bool GameManager::IsExistsNodeInGrid(int xColumn, int yRow) const {
    return !IsOutOfGrid(xColumn, yRow) && _ItemNode[xColumn][yRow];
}

// Puts a car in a cell, or empties the cell when node is null, then updates the cell's info and
// the save. It neither returns a car that stood there to its pool nor changes the free list; both
// are left to the caller.
void GameManager::SetNodeInGrid(int xColumn, int yRow, NodeComponent* node) {
    if (IsOutOfGrid(xColumn, yRow)) {
        Log::Warning("[Game Manager] No cell " + std::to_string(xColumn) + " : " +
                     std::to_string(yRow));
        return;
    }
    _ItemNode[xColumn][yRow] = node;
    int level = node ? node->GetLevel() : -1;
    if (INodeGrid* grid = _INodeGrids[xColumn][yRow]) {
        grid->SetInfo(node ? node->GetId() : -1, level);
    }
    engine().Guarded([&] { PlayerData::SaveItemStatic(level, xColumn, yRow); });
}

// Takes a parked car from the pool and sets it up in the cell. It returns null, with the cell
// unchanged, when the index is outside the grid or the pool has no car. The free list is not
// updated, so a caller that did not draw the cell with GetFreeIndexGrid has to remove it there, as
// LoadBase does.
NodeComponent* GameManager::SetBaseItemGrid(const ItemNodeData* itemNodeData, int xColumn,
                                            int yRow) {
    if (IsOutOfGrid(xColumn, yRow)) {
        return nullptr;
    }
    GameObject* object = PoolExtension::GetPool(*this, PoolEnums::PoolId::BaseItemGrid, true);
    auto* node = object ? object->GetComponent<NodeComponent>() : nullptr;
    if (!node) {
        Log::Warning("[Game Manager] No parked car left in the pool");
        return nullptr;
    }
    node->SetEnable();
    node->SetIndex(xColumn, yRow);
    node->SetPosition(GetPositionWithIndex(xColumn, yRow));
    node->SetBusy(false);
    // Has to come before SetNodeInGrid, which reads the level and id from the car and saves the
    // level.
    node->Init(itemNodeData);
    SetNodeInGrid(xColumn, yRow, node);
    SetStateInGrid(xColumn, yRow, true);
    FxAppear(*object);
    return node;
}

// This method and the four icon methods after it silently ignore an index outside the grid, so
// callers need no check of their own.
void GameManager::SetStateInGrid(int xColumn, int yRow, bool isActive) {
    if (!IsOutOfGrid(xColumn, yRow) && _INodeGrids[xColumn][yRow]) {
        _INodeGrids[xColumn][yRow]->SetState(isActive);
    }
}

void GameManager::SetEnableNodeIconItem(int level, int xColumn, int yRow) {
    if (!IsOutOfGrid(xColumn, yRow) && _INodeGrids[xColumn][yRow]) {
        _INodeGrids[xColumn][yRow]->EnableIconItem(level);
    }
}

void GameManager::SetDisableNodeIconItem(int xColumn, int yRow) {
    if (!IsOutOfGrid(xColumn, yRow) && _INodeGrids[xColumn][yRow]) {
        _INodeGrids[xColumn][yRow]->DisableIconItem();
    }
}

void GameManager::SetEnableNodeIconBack(int xColumn, int yRow) {
    if (!IsOutOfGrid(xColumn, yRow) && _INodeGrids[xColumn][yRow]) {
        _INodeGrids[xColumn][yRow]->EnableIconBack();
    }
}

void GameManager::SetDisableNodeIconBack(int xColumn, int yRow) {
    if (!IsOutOfGrid(xColumn, yRow) && _INodeGrids[xColumn][yRow]) {
        _INodeGrids[xColumn][yRow]->DisableIconBack();
    }
}

void GameManager::EnableOutlineSelected(int instanceId, int level) {
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            if (IsInPlay(x, y) && _INodeGrids[x][y]) {
                // Each cell gets the id and level of the picked car and works out its own outline
                // from them.
                _INodeGrids[x][y]->EnableOutline(instanceId, level);
            }
        }
    }
    _IsEnableOutline = true;
}

void GameManager::DisableOutlineSelected() {
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            if (IsInPlay(x, y) && _INodeGrids[x][y]) {
                _INodeGrids[x][y]->DisableOutline();
            }
        }
    }
    _IsEnableOutline = false;
}

// Draws a random free cell and takes it off the list at once, so that a second call cannot return
// the same cell. The caller then has to fill it or give it back with SetFreeIndexGrid. A full
// board gives (-1, -1), which IsOutOfGrid rejects.
GameManager::Index GameManager::GetFreeIndexGrid() {
    if (_FreeIndexXColumn.empty()) {
        _FreeIndex = {-1, -1};
        return _FreeIndex;
    }
    int count = static_cast<int>(_FreeIndexXColumn.size());
    // Without a random source RandomRange returns 0, so the first free cell is taken. The clamp
    // keeps the index valid whatever the source returns.
    int i = Mathf::Clamp(RandomRange(0, count), 0, count - 1);
    _FreeIndex = {_FreeIndexXColumn[i], _FreeIndexYColumn[i]};
    // The two lists are parallel: entry i of both describes one cell, so they must be erased at
    // the same index.
    _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + i);
    _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + i);
    return _FreeIndex;
}

// Does not look for duplicates. Call it once per emptied cell, or the cell could be drawn twice.
void GameManager::SetFreeIndexGrid(int xColumn, int yRow) {
    _FreeIndexXColumn.push_back(xColumn);
    _FreeIndexYColumn.push_back(yRow);
}

void GameManager::SetUnFreeIndexGrid(int xColumn, int yRow) {
    // Removes the first match only; a cell that is not listed is no error.
    for (std::size_t i = 0; i < _FreeIndexXColumn.size(); ++i) {
        if (_FreeIndexXColumn[i] == xColumn && _FreeIndexYColumn[i] == yRow) {
            _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + static_cast<long>(i));
            _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + static_cast<long>(i));
            return;
        }
    }
}

bool GameManager::IsFreeIndexGrid() const {
    return !_FreeIndexXColumn.empty();
}

// Rebuilds the list from what stands in the cells. A cell drawn by GetFreeIndexGrid but not filled
// yet is listed again, so do not call this between the two.
void GameManager::UpdateFreeList() {
    _FreeIndexXColumn.clear();
    _FreeIndexYColumn.clear();
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            if (IsInPlay(x, y) && !_ItemNode[x][y]) {
                SetFreeIndexGrid(x, y);
            }
        }
    }
}

void GameManager::EnableTouch() {
    _IsTouchReady = true;
}

void GameManager::DisableTouch() {
    _IsTouchReady = false;
}

void GameManager::OnInteractGame(bool state) {
    _IsInteractGame = state;
}

Vec3 GameManager::GetPositionBusyItemNode() const {
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            NodeComponent* node = IsOutOfGrid(x, y) ? nullptr : _ItemNode[x][y].get();
            if (node && node->IsBusy()) {
                // Gives the place of the cell, not of the car, unlike GetPositionFreeItemNode. The
                // first match wins, going down each column in turn; Vector3Null means there is
                // none.
                return PositionOfIndex(x, y);
            }
        }
    }
    return Vector::Vector3Null;
}

Vec3 GameManager::GetPositionFreeItemNode() const {
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            NodeComponent* node = IsOutOfGrid(x, y) ? nullptr : _ItemNode[x][y].get();
            if (node && !node->IsBusy()) {
                return node->GetPosition();
            }
        }
    }
    return Vector::Vector3Null;
}

// Despite the name nothing is random: it returns the positions of the first two idle cars of equal
// level, or an empty list when no such pair exists. The result has either two entries or none, so
// test for empty before indexing.
std::vector<Vec3> GameManager::GetRandomFreeToUseItemNode() const {
    std::vector<NodeComponent*> idle;
    for (int x = 0; x < _Column; ++x) {
        for (int y = 0; y < _Row; ++y) {
            NodeComponent* node = IsOutOfGrid(x, y) ? nullptr : _ItemNode[x][y].get();
            if (node && !node->IsBusy()) {
                idle.push_back(node);
            }
        }
    }
    for (std::size_t i = 0; i < idle.size(); ++i) {
        for (std::size_t j = i + 1; j < idle.size(); ++j) {
            if (idle[i]->GetLevel() == idle[j]->GetLevel()) {
                return {idle[i]->GetPosition(), idle[j]->GetPosition()};
            }
        }
    }
    return {};
}

Vec3 GameManager::GetPositionTrash() const {
    // Row -1 lies one step above the top row. On a board of 4 by 5 with default sizes that is 2.7
    // right of and 5.4 above the centre; on 2 by 2 it is 4.5 right and 2.7 above.
    return PositionOfIndex(TrashColumn, -1);
}

// ---- Track side --------------------------------------------------------------------------

bool GameManager::IsSetItemForMinerGold(const Vec3& position) const {
    TrackSlots* track = TrackSlots::Instance();
    return track && track->IsSetItemForMinerGold(position);
}

void GameManager::InstanceBaseActive() {
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->InstanceBaseActive();
    }
}

void GameManager::UpdateBaseActiveForEarning() {
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->UpdateBaseActiveForEarning();
    }
}

void GameManager::MinusBaseActive() {
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->MinusBaseActive();
    }
}

void GameManager::ShakeEndLine() {
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->ShakeEndLine();
    }
}

void GameManager::ShakeCoins() {
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->ShakeCoins();
    }
}

void GameManager::SetItemBackToNode(int xColumn, int yRow, BasePlaneMoving* moving,
                                    NodeComponent* node) {
    FlyBack(xColumn, yRow, moving, node);
}

void GameManager::SetItemBackToNodeFlight(int xColumn, int yRow, BasePlaneMoving* moving,
                                          NodeComponent* node) {
    FlyBack(xColumn, yRow, moving, node);
}

void GameManager::FlyBack(int xColumn, int yRow, BasePlaneMoving* moving, NodeComponent* node) {
    // Blocks touches during the flight. Only arrive sets this back, so each way out of this method
    // has to run it or hand it to the tween.
    _IsReady = false;
    Vec3 position = PositionOfIndex(xColumn, yRow);
    // The flight takes time, so both cars are captured as Ref and checked again on arrival instead
    // of being used through raw pointers.
    Ref<BasePlaneMoving> twin = moving;
    Ref<NodeComponent> parked = node;
    auto arrive = [this, xColumn, yRow, position, twin, parked] {
        SetDisableNodeIconBack(xColumn, yRow);
        SetDisableNodeIconItem(xColumn, yRow);
        _IsReady = true;
        if (NodeComponent* car = parked.get()) {
            car->SetEnable();
            car->SetBusy(false);
            car->SetPosition(position);
        }
        if (BasePlaneMoving* running = twin.get()) {
            running->ReturnToPools();
        }
    };
    if (!moving) {
        arrive();
        return;
    }
    // Stops the movement the car still has, which would otherwise compete with the flight for its
    // position.
    Tweens::KillTarget(&moving->transform());
    Tween flight = Tweens::DOMove(moving->transform(), position, Durations::DurationScale);
    // A tween that is not active would not report completion, and the board would stay blocked, so
    // the arrival is run directly.
    if (!flight.IsActive()) {
        arrive();
        return;
    }
    flight.OnComplete(arrive);
}

// ---- Helpers -----------------------------------------------------------------------------

void GameManager::PlaySound(int soundId) const {
    SoundManagerExtension::PlayAudioSound(*this, static_cast<AudioEnums::SoundId>(soundId));
}

void GameManager::PostTutorialCompleted() const {
    TutorialManagerExtension::PostCompletedTutorial(*this,
                                                    TutorialEnums::TutorialId::HowToPlayGame);
}

// The upper bound is exclusive, as for a list index. Without a random source the answer is the
// lower bound, which makes the result predictable.
int GameManager::RandomRange(int minInclusive, int maxExclusive) const {
    if (!engine().HasRandom()) {
        return minInclusive;
    }
    return engine().random().Range(minInclusive, maxExclusive);
}

Vec3 GameManager::ConvertScreenTouchToPosition(Vec2 screenPoint) const {
    Camera* camera = _Camera.get();
    if (!camera) {
        camera = Camera::main(engine());
    }
    // Screen y grows downwards and world y upwards, so y is flipped: the point (640, 860) becomes
    // (1, 1).
    if (!camera) {
        // The default camera: 100 reference pixels a unit, centred on the world origin.
        return {(screenPoint.x - 540.0f) / 100.0f, (960.0f - screenPoint.y) / 100.0f, 0.0f};
    }
    // The distance from the camera to the plane z = 0, where the board lies: a camera at z = -10
    // gives 10.
    float depth = -camera->transform().position().z;
    Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    return {world.x, world.y, 0.0f};
}

Vec3 GameManager::GetPositionHubExp() const {
    // An empty function would throw when called, so it is tested first. The fallback is 8 units
    // above the origin, well clear of the top row, whose centre is 3.6 up on a board of five rows.
    if (_PositionHubExp) {
        return _PositionHubExp();
    }
    return _DefaultPosition + Vec3(0.0f, 8.0f, 0.0f);
}
