// The board's hand: the touch state machine, merges and their offer, boxes, and the short
// animations that go with them.
#include <cmath>
#include <string>

#include "app/AudioEnums.h"
#include "app/GameActionManager.h"
#include "base/Log.h"
#include "board/BasePlaneComponent.h"
#include "board/BasePlaneMoving.h"
#include "board/BoxBehaviour.h"
#include "board/FxRaiseGold.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "board/SuperMergeManager.h"
#include "board/TrackSlots.h"
#include "board/UISuperMergeManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/Durations.h"
#include "foundation/GameConfig.h"
#include "foundation/GameData.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/PlayerData.h"
#include "foundation/PoolExtension.h"
#include "meta/TutorialManagerExtension.h"
#include "platform/PreferenceBatch.h"
#include "services/ReziAdManager.h"

namespace {
constexpr int DragSortingBoost = 100;  // a dragged car is drawn over every other car
constexpr float MergeSpread = 1.0f;
constexpr float AppearDuration = 0.25f;
constexpr float PutStartScale = 1.3f;
constexpr float StarFlight = 0.5f;

// Adds to the order instead of setting it, so a car's layers keep their order among themselves.
// Layers at 2 and 3 become 102 and 103 when carried, and the same call with -100 brings them back.
// The two calls must therefore stay in pairs.
void BoostSorting(NodeComponent& node, int delta) {
    for (SpriteRenderer* sprite : node.gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
        sprite->sortingOrder += delta;
    }
}

std::string IndexText(const GameManager::Index& index) {
    return std::to_string(index.first) + " : " + std::to_string(index.second);
}

// A positive configured limit wins over the table. With neither, the result is 0, so two cars of
// level 1 fail the "below the limit" test in ResolveDrop and swap instead of merging.
int MaxLevelItem(const ItemNodeGroupData* table) {
    if (GameConfig::_MaxLevelItem > 0) {
        return GameConfig::_MaxLevelItem;
    }
    return table ? table->GetMaxLevel() : 0;
}
}  // namespace

// ---- Every frame -------------------------------------------------------------------------

void GameManager::Update() {
    // Runs before the gates below, so the free offer keeps counting while an animation or a panel
    // holds the board.
    CountFreeOffer();
    // Every press counts for the tutorial, also while the tutorial holds the board (or the
    // welcome messages would never move on), but not while a panel has the touches.
    if (_IsTouchReady && Input::GetMouseButtonDown(0)) {
        TutorialManagerExtension::PostTapAnyWhere(*this);
    }
    // A touch that has begun is kept while the board is closed, because the drag flags are not
    // cleared here. When the board opens again, the checks below either carry on with it or cancel
    // it.
    if (!_IsReady || !_IsTouchReady) {
        return;
    }
    // Waiting for a press is the idle state. TouchBegin leaves it when a car or box is under the
    // finger, and a release or a cancel comes back to it.
    if (!_IsBeginDrag) {
        if (Input::GetMouseButtonDown(0)) {
            TouchBegin();
        }
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        TouchReleased();
        return;
    }
    if (Input::GetMouseButton(0)) {
        TouchHeld();
        return;
    }
    // The finger was lifted while the board was closed (an animation or a panel): the
    // touch ends without effect, and a car that was being carried goes home.
    CancelTouch();
}

// Applies the movement that TouchHeld asked for through _IsRenderDrag. The request is used up
// here, so a car stands still in a frame in which no new one was made.
void GameManager::LateUpdate() {
    if (!_IsReady || !_IsRenderDrag || _IsNodeInBusy) {
        return;
    }
    // Subtracting the grip offset keeps the car from jumping to the finger. A car at (2, 1)
    // pressed at (2.3, 1.1) has the offset (0.3, 0.1); with the finger at (4.3, 1.1) it is drawn
    // at (4, 1).
    _SetPosition = _DragPosition - _OffsetPosition;
    if (GameObject* dragged = _TransformInDrag.get()) {
        dragged->transform().SetPosition(_SetPosition);
    }
    // The can reacts to where the car is, not to where the finger is, as the drop does in
    // ResolveDrop. The trash cell is addressed as row -1 of its column.
    ShowTrashOpen(GetIndexXWithPositionX(_SetPosition.x) == TrashColumn &&
                  GetIndexYWithPositionY(_SetPosition.y) == -1);
    _IsRenderDrag = false;
}

Vec3 GameManager::TouchPoint() const {
    return ConvertScreenTouchToPosition(Input::mousePosition());
}

// Records where the press landed and what it hit. Nothing moves yet: whether this is a tap or a
// drag is settled later by TouchHeld and TouchReleased.
void GameManager::TouchBegin() {
    if (Input::IsPointerOverUI()) {
        return;  // a press on the interface is not a touch of the board
    }
    Vec3 p = TouchPoint();
    // Until a drag starts, this holds the press point, and TouchHeld measures the finger's travel
    // from it. Afterwards the same field holds the position of the carried car.
    _SetPosition = p;
    _PreviousIndex = {GetIndexXWithPositionX(p.x), GetIndexYWithPositionY(p.y)};
    _NodeComponentInDrag = GetNodeInGrid(_PreviousIndex.first, _PreviousIndex.second);
    Log::Info("[Game Manager] Get Input Touch Index " + IndexText(_PreviousIndex));
    NodeComponent* item = _NodeComponentInDrag.get();
    // An empty cell or the trash can begins no touch, so _IsBeginDrag stays false and the next
    // frame waits for a fresh press.
    if (!item || item->GetPoolId() == PoolEnums::PoolId::Trash) {
        return;
    }
    _IsBeginDrag = true;
    _IsDrag = false;
    // The busy state is fixed at the moment of the press. Whether the car is lifted and whether
    // its sorting is lowered again both go by this value, even if the item's own state changes in
    // between.
    _IsNodeInBusy = item->IsBusy();
    _TransformInDrag = &item->gameObject();
    Vec3 at = item->GetPosition();
    _OffsetPosition = {p.x - at.x, p.y - at.y, 0.0f};
    _DragPosition = p;
    if (!_IsNodeInBusy) {
        SetEnableNodeIconItem(item->GetLevel(), _PreviousIndex.first, _PreviousIndex.second);
    }
}

// Turns a press into a drag once the finger has travelled DragThreshold, then asks LateUpdate for
// a redraw in each held frame.
void GameManager::TouchHeld() {
    _DragPosition = TouchPoint();
    if (_IsDrag) {
        _IsRenderDrag = true;
        return;
    }
    Vec2 moved = _DragPosition.xy() - _SetPosition.xy();
    if (moved.Length() < DragThreshold) {
        return;
    }
    // Set for a busy item too, although it stays in place. TouchReleased then sees a drag and
    // skips TouchBusy, so sliding a finger over a busy item does not count as tapping it.
    _IsDrag = true;
    NodeComponent* item = _NodeComponentInDrag.get();
    if (!item || _IsNodeInBusy) {
        return;  // a busy item never follows the finger
    }
    if (item->GetPoolId() != PoolEnums::PoolId::Trash) {
        EnableOutlineSelected(item->GetId(), item->GetLevel());
    }
    // Reached once in a drag, since later frames leave at the _IsDrag check above. A repeated
    // boost would not be undone by the single one taken off at release.
    BoostSorting(*item, DragSortingBoost);
    _IsRenderDrag = true;
}

// Ends the touch in one of three ways: a tap on a busy item goes to the item, a drag that ends on
// a busy item is dropped, and the rest goes to ResolveDrop.
void GameManager::TouchReleased() {
    Log::Info("[Game Manager] Get Input Touch Index " + IndexText(_LastIndex));
    _IsBeginDrag = false;
    _IsRenderDrag = false;
    if (_IsEnableOutline) {
        DisableOutlineSelected();
    }
    ShowTrashOpen(false);
    NodeComponent* item = _NodeComponentInDrag.get();
    if (!item) {
        _IsDrag = false;
        return;
    }
    // The same condition under which TouchHeld raised the sorting, so the boost is taken off just
    // when it was put on.
    bool wasCarried = _IsDrag && !_IsNodeInBusy;
    if (wasCarried) {
        BoostSorting(*item, -DragSortingBoost);
    }
    // Asked again here because the item may have become busy, or stopped being so, since the
    // press.
    bool busy = item->IsBusy();
    if (!_IsDrag && busy) {
        item->TouchBusy();
        PostTutorialCompleted();
        return;
    }
    if (_IsDrag && busy) {
        _IsDrag = false;
        return;
    }
    ResolveDrop(*item);
}

void GameManager::CancelTouch() {
    _IsBeginDrag = false;
    _IsRenderDrag = false;
    if (_IsEnableOutline) {
        DisableOutlineSelected();
    }
    ShowTrashOpen(false);
    NodeComponent* item = _NodeComponentInDrag.get();
    // Must be read before _IsDrag is cleared on the next line, or the raised sorting would stay on
    // the car.
    bool carried = _IsDrag && !_IsNodeInBusy;
    _IsDrag = false;
    if (!item || item->IsBusy()) {
        return;
    }
    if (carried) {
        BoostSorting(*item, -DragSortingBoost);
    }
    SetDisableNodeIconItem(_PreviousIndex.first, _PreviousIndex.second);
    // The car is put home directly, without the animation of DoSnapBack, so the board does not
    // close again for it. Its own index is still the old cell, as no drop was resolved.
    item->SetPosition(PositionOfIndex(item->GetIndexX(), item->GetIndexY()));
}

// ---- The drop ----------------------------------------------------------------------------

void GameManager::ResolveDrop(NodeComponent& item) {
    // The cases run from the most specific to the fallback: merge, swap, trash, free cell, track,
    // and home again. An occupied cell that is busy, or a board that takes no interaction, matches
    // none of the first three, and a car dropped there can still go to the track test or home.
    _IsDrag = false;
    _SetPosition = TouchPoint() - _OffsetPosition;
    // The target cell comes from the car's position without the grip offset, so the cell the car
    // is seen over is the one that counts.
    _LastIndex = {GetIndexXWithPositionX(_SetPosition.x), GetIndexYWithPositionY(_SetPosition.y)};
    NodeComponent* target = GetNodeInGrid(_LastIndex.first, _LastIndex.second);
    _NodeComponentMerge = target;
    bool open = target && !target->IsBusy() && _IsInteractGame;
    bool isTrash = target && target->GetPoolId() == PoolEnums::PoolId::Trash;
    // A plain tap or a short drag ends on the car's own cell, where target is the item itself.
    // Without this test a car would merge with itself.
    bool other = target && target != &item;
    // With a limit of 30, two cars of level 12 merge into 13, while two of level 30 fail the first
    // comparison and trade places below.
    if (open && !isTrash && other && target->GetLevel() < MaxLevelItem(_ItemNodeGroupData) &&
        target->GetLevel() == item.GetLevel()) {
        DoMerge(item, *target);
        return;
    }
    if (open && !isTrash && other) {
        DoSwap(item, *target);
        // DoSwap has already given the item its new index, so this call settles it in the new cell
        // rather than the old one.
        DoSnapBack(item);
        return;
    }
    if (open && isTrash) {
        DoTrash(item);
        return;
    }
    if (!target && IsInPlay(_LastIndex.first, _LastIndex.second)) {
        DoMove(item);
        return;
    }
    // DoSendToTrack runs last in the condition because it changes the board when it succeeds. If
    // it returns false, the car goes home.
    if (_IsInteractGame && IsSetItemForMinerGold(_SetPosition) && DoSendToTrack(item)) {
        return;
    }
    DoSnapBack(item);
}

// Starts a merge that CompleteMerge finishes later. Until then the board is closed, the target
// keeps its old level in memory, and the source car stays in _NodeComponentInDrag although its
// cell is already empty.
void GameManager::DoMerge(NodeComponent& item, NodeComponent& target) {
    int fromX = item.GetIndexX();
    int fromY = item.GetIndexY();
    // The merged car is stored at once, and before the source cell is emptied: a stop in
    // between keeps a car too many, never one too few. The final level is stored again
    // when the animation and the offer are over.
    int merged = target.GetLevel() + 1;
    engine().Guarded(
        [&] { PlayerData::SaveItemStatic(merged, target.GetIndexX(), target.GetIndexY()); });
    SetNodeInGrid(fromX, fromY, nullptr);
    SetFreeIndexGrid(fromX, fromY);
    _IsReady = false;
    Vec3 at = GetPositionWithIndex(_LastIndex.first, _LastIndex.second);
    // The roll comes after the animation. Both ways lead to CompleteMerge, at once for a normal
    // merge and after the player's choice for an offer, and that is where the board opens again.
    FxMergeTwo(at, target.gameObject(), item.gameObject(), [this] {
        int r = RandomRange(0, 100);
        if (r < SuperMergeOfferPercent) {
            OpenSuperMerge();
        } else {
            NormalMerge();
        }
    });
    SetDisableNodeIconItem(_PreviousIndex.first, _PreviousIndex.second);
}

void GameManager::DoSwap(NodeComponent& item, NodeComponent& target) {
    _IsReady = false;
    // Copies, because the callback below runs after the animation and must not depend on fields
    // that belong to the current touch.
    Index from = _PreviousIndex;
    Index to = _LastIndex;
    // Stored one after the other, a stop between the two cells would copy one car over
    // the other; together, the save holds either the old board or the new one.
    engine().Guarded([&] {
        PreferenceBatch cells(PlayerData::Store());
        SetNodeInGrid(from.first, from.second, &target);
        SetNodeInGrid(to.first, to.second, &item);
        cells.Commit();
    });
    SetUnFreeIndexGrid(from.first, from.second);
    SetUnFreeIndexGrid(to.first, to.second);
    item.SetIndex(to.first, to.second);
    item.SetPosition(GetPositionWithIndex(to.first, to.second));
    target.SetIndex(from.first, from.second);
    Vec3 home = GetPositionWithIndex(from.first, from.second);
    Ref<NodeComponent> moved = &target;
    // The dropped car is placed at once, while the displaced one glides to the freed cell. The
    // grid already lists both in their new cells, so the callback confirms the end state and opens
    // the board.
    FxMoveNode(home, target.gameObject(), [this, moved, from, home] {
        if (NodeComponent* node = moved.get()) {
            node->SetIndex(from.first, from.second);
            node->SetPosition(home);
            SetNodeInGrid(from.first, from.second, node);
        }
        // Outside the null check, so the board opens even if the car has gone by then.
        _IsReady = true;
    });
    SetDisableNodeIconItem(from.first, from.second);
    SetDisableNodeIconItem(to.first, to.second);
}

void GameManager::DoTrash(NodeComponent& item) {
    Log::Info("touch trash!!!!!!!!!!!!!!!");
    PlaySound(static_cast<int>(AudioEnums::SoundId::BoxOpen));
    int x = item.GetIndexX();
    int y = item.GetIndexY();
    // The cell is emptied before the car goes back to the pool, so the grid does not hold an
    // object that may be handed out again. The reference to the dragged car is dropped below for
    // the same reason.
    SetNodeInGrid(x, y, nullptr);
    SetFreeIndexGrid(x, y);
    PoolExtension::SetPool(*this, item.GetPoolId(), item.gameObject());
    SetDisableNodeIconItem(_PreviousIndex.first, _PreviousIndex.second);
    _NodeComponentInDrag = nullptr;
}

void GameManager::DoMove(NodeComponent& item) {
    // The old cell is read first, since SetIndex below overwrites it and the emptying still needs
    // it.
    int x = item.GetIndexX();
    int y = item.GetIndexY();
    // The new cell is stored before the old one is emptied, so a stop in between loses
    // no car.
    SetNodeInGrid(_LastIndex.first, _LastIndex.second, &item);
    SetUnFreeIndexGrid(_LastIndex.first, _LastIndex.second);
    SetNodeInGrid(x, y, nullptr);
    SetFreeIndexGrid(x, y);
    item.SetIndex(_LastIndex.first, _LastIndex.second);
    item.SetPosition(GetPositionWithIndex(_LastIndex.first, _LastIndex.second));
    FxPutNode(item.gameObject());
    // The cell now holds a car, so it may be outlined as a merge partner.
    SetStateInGrid(_LastIndex.first, _LastIndex.second, true);
    SetDisableNodeIconItem(_PreviousIndex.first, _PreviousIndex.second);
    PlaySound(static_cast<int>(AudioEnums::SoundId::Backward));
}

// Sends a copy of the car round the track while the original stays in its cell, disabled and busy.
// Returns false with the board unchanged when the copy or the car's data is not available.
bool GameManager::DoSendToTrack(NodeComponent& item) {
    auto* plane = dynamic_cast<BasePlaneComponent*>(&item);
    GameObject* object = PoolExtension::GetPool(*this, PoolEnums::PoolId::BaseItemMoving, true);
    auto* moving = object ? object->GetComponent<BasePlaneMoving>() : nullptr;
    // All checks come before the first change to the board. A pooled object that was already taken
    // is given back, or each failed try would use one up.
    if (!moving || !plane || !plane->_ItemNodeData) {
        if (object) {
            PoolExtension::SetPool(*this, PoolEnums::PoolId::BaseItemMoving, *object);
        }
        return false;
    }
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->AddBaseActive();
    }
    int x = _PreviousIndex.first;
    int y = _PreviousIndex.second;
    int level = plane->GetLevel();
    SetEnableNodeIconBack(x, y);
    plane->SetDisable();
    // Being busy keeps the cell occupied: a later tap reaches TouchBusy, and a car dropped on it
    // neither merges nor swaps.
    plane->SetBusy(true);
    plane->SetPosition(GetPositionWithIndex(plane->GetIndexX(), plane->GetIndexY()));
    plane->SetPlaneMoving(moving);
    moving->SetItemData(*plane->_ItemNodeData, _BaseMovingItemImage
                                                   ? _BaseMovingItemImage->GetSpriteWithLevel(level)
                                                   : std::string());
    moving->Register(Contains::StartIndexPoint);
    ShowFirework(GetPositionStartLine());
    engine().Guarded([&] { PlayerData::SaveItemMoving(level, x, y); });
    PostTutorialCompleted();
    return true;
}

// Goes by the item's own index, not by the cell where the touch began. That is why it also serves
// after a swap, when the two differ.
void GameManager::DoSnapBack(NodeComponent& item) {
    _IsReady = false;
    SetDisableNodeIconItem(_PreviousIndex.first, _PreviousIndex.second);
    Vec3 home = GetPositionWithIndex(item.GetIndexX(), item.GetIndexY());
    Ref<NodeComponent> node = &item;
    FxMoveNode(home, item.gameObject(), [this, node, home] {
        // Opening the board comes before the null check, because a car that vanished during the
        // flight must not leave the board closed.
        _IsReady = true;
        if (NodeComponent* n = node.get()) {
            n->SetPosition(home);
        }
    });
    PlaySound(static_cast<int>(AudioEnums::SoundId::Backward));
}

// ---- Merges ------------------------------------------------------------------------------

void GameManager::NormalMerge() {
    // One level up, as DoMerge already stored it.
    CompleteMerge(1);
}

void GameManager::SuperMerge() {
    // A roll at or above SuperMergeTwoLevelsFrom gives two levels, a lower one gives a single
    // level. For two cars of level 4 that means 6 or 5.
    int step = RandomRange(0, 100) >= SuperMergeTwoLevelsFrom ? 2 : 1;
    CompleteMerge(step);
    if (SuperMergeManager* offer = SuperMergeManager::Instance()) {
        offer->DisableHud();
    }
}

// The shared end of both kinds of merge. It returns the source car to the pool, raises the target
// by levelStep, stores it, hands out the experience and opens the board.
void GameManager::CompleteMerge(int levelStep) {
    NodeComponent* item = _NodeComponentInDrag.get();
    // The reference is cleared further down, so a second call for the same merge stops here and
    // cannot raise the target twice.
    if (!item) {
        return;
    }
    NodeComponent* target = _NodeComponentMerge.get();
    PoolExtension::SetPool(*this, item->GetPoolId(), item->gameObject());
    _NodeComponentInDrag = nullptr;
    if (!target || !_ItemNodeGroupData) {
        _IsReady = true;
        return;
    }
    Transform& shape = target->transform();
    // A tween still running on the target would go on writing its scale, so it is finished before
    // the pop starts from zero.
    Tweens::CompleteTarget(&shape);
    shape.SetLocalScale(Vec3::Zero());
    Tween pop = Tweens::DOScale(shape, 1.0f, Durations::DurationScale).SetEase(Ease::OutBack);
    if (pop.IsActive()) {
        pop.OnComplete([this] { _IsReady = true; });
    } else {
        // Without a running tween nothing would bring the scale back from zero or open the board,
        // so both are done directly.
        shape.SetLocalScale(Vec3::One());
        _IsReady = true;
    }
    PlaySound(static_cast<int>(AudioEnums::SoundId::MergeCompleted));
    // The target still has its level from before the merge here, so level 4 with a step of 2 takes
    // the data of level 6. The level and the experience below are read after this line and belong
    // to the new car.
    target->Init(_ItemNodeGroupData->GetDataItemWithLevel(target->GetLevel() + levelStep));
    int newLevel = target->GetLevel();
    int exp = target->GetExp();
    // The experience is granted when the star lands, and its amount is copied into the callback
    // because the car may have changed by then.
    FxStarsExp(target->GetPosition(), GetPositionHubExp(), [this, exp] {
        GrantExp(exp);
        PlaySound(static_cast<int>(AudioEnums::SoundId::Stars));
    });
    // Puts the final level in the cell over the one DoMerge stored. After a super merge of two
    // levels the two values differ: 5 was stored first, 6 now.
    SetNodeInGrid(target->GetIndexX(), target->GetIndexY(), target);
    // Strictly greater, so reaching the best level again does not repeat the unlock or reset the
    // car in the shop button.
    if (newLevel > PlayerData::LastLevelUnlocked) {
        SetUnlockHighItem(newLevel);
    }
    FXSunshine(target->GetPosition());
    PostTutorialCompleted();
}

void GameManager::GrantExp(int exp) {
    if (GameActionManager* actions = GameActionManager::Instance()) {
        actions->SetExp(exp);
        return;
    }
    Log::Info("[Game Manager] No experience counter; " + std::to_string(exp) + " exp not shown");
}

void GameManager::OpenSuperMerge() {
    SuperMergeManager* offer = SuperMergeManager::Instance();
    NodeComponent* target = _NodeComponentMerge.get();
    // Without the offer or the target, the normal merge takes over, since a bare return would
    // leave the board closed.
    if (!offer || !target) {
        NormalMerge();
        return;
    }
    // Passes the level a normal merge would give. The target is not raised yet, so two cars of
    // level 4 send 5.
    offer->MergeItemLevel(target->GetLevel() + 1);
}

void GameManager::WatchAdsForSuperMerge() {
    ReziAdManager* ads = ReziAdManager::instance();
    if (!ads) {
        Log::Info("[Game Manager] No advertising; the super merge offer stays open");
        return;
    }
    // The board stays closed during the advertisement. SuperMerge runs from the reward callback
    // and opens it through CompleteMerge.
    ads->ShowRewardedAd("SuperMerge", [this] { SuperMerge(); });
}

// ---- Boxes -------------------------------------------------------------------------------

void GameManager::SetRandomReward() {
    ApplicationManager* app = ApplicationManager::Instance();
    int level = app ? app->GetRandomItemReward()
                    : GameData::Assets().randomReward.GetRandomItemLevel(PlayerData::Level);
    PlaceBox(level, BoxEnums::BoxId::RewardBox);
}

void GameManager::SetRandomTouchBoxReward() {
    ApplicationManager* app = ApplicationManager::Instance();
    int level = app ? app->GetRandomItemTouchBox()
                    : GameData::Assets().randomRewardTouchBox.GetRandomItemLevel(PlayerData::Level);
    PlaceBox(level, BoxEnums::BoxId::RandomBox);
}

void GameManager::SetBoxReward(int item_level) {
    PlaceBox(item_level, BoxEnums::BoxId::ShopBox);
}

// The common path for reward, random and shop boxes, which differ in level and icon. It takes a
// free cell and a pooled box, fills the box and hands it to the grid.
void GameManager::PlaceBox(int itemLevel, BoxEnums::BoxId id) {
    Index cell = GetFreeIndexGrid();
    // A first index of -1 means the board is full. No box is placed then, and the caller is not
    // told, so MainBuyCar tests for a free cell before it takes any coins.
    if (cell.first == -1 || IsOutOfGrid(cell.first, cell.second) || !_ItemNodeGroupData) {
        return;
    }
    GameObject* object = PoolExtension::GetPool(*this, PoolEnums::PoolId::BaseItemBox, true);
    auto* box = object ? object->GetComponent<BoxBehaviour>() : nullptr;
    if (!box) {
        // Nothing is placed, so the cell stays free.
        SetFreeIndexGrid(cell.first, cell.second);
        if (object) {
            PoolExtension::SetPool(*this, PoolEnums::PoolId::BaseItemBox, *object);
        }
        return;
    }
    box->SetEnable();
    // A pooled box can still carry the state of its last use, so busy state, index, position,
    // contents and icon are all set before the grid receives it.
    box->SetBusy(false);
    box->SetIndex(cell.first, cell.second);
    box->SetPosition(GetPositionWithIndex(cell.first, cell.second));
    box->Init(_ItemNodeGroupData->GetDataItemWithLevel(itemLevel));
    box->SetIcon(id);
    SetNodeInGrid(cell.first, cell.second, box);
    // A box is never a merge partner, whatever car it holds.
    SetStateInGrid(cell.first, cell.second, false);
}

void GameManager::ForceUnlockAllBoxes() {
    for (auto& column : _ItemNode) {
        for (auto& entry : column) {
            NodeComponent* node = entry.get();
            if (node && node->GetPoolId() == PoolEnums::PoolId::BaseItemBox) {
                // The same call a tap on a busy item makes.
                node->TouchBusy();
            }
        }
    }
}

// ---- Animations --------------------------------------------------------------------------

void GameManager::FxMoveNode(const Vec3& position, GameObject& object, std::function<void()> done) {
    Tweens::CompleteTarget(&object.transform());
    Tween move = Tweens::DOMove(object.transform(), position, Durations::DurationMoving);
    if (!move.IsActive()) {
        object.transform().SetPosition(position);
        if (done) {
            done();
        }
        return;
    }
    if (done) {
        move.OnComplete(std::move(done));
    }
}

void GameManager::FxPutNode(GameObject& object, std::function<void()> done) {
    Tweens::CompleteTarget(&object.transform());
    // Starts at 1.3 times the size and settles to 1 in a quarter of a second. The OutBack ease
    // runs a little past its goal, so the car dips just below full size before it rests.
    object.transform().SetLocalScale(Vec3::One() * PutStartScale);
    Tween put = Tweens::DOScale(object.transform(), 1.0f, AppearDuration).SetEase(Ease::OutBack);
    if (done) {
        put.OnComplete(std::move(done));
    }
}

void GameManager::FxAppear(GameObject& object, std::function<void()> done) {
    Tweens::CompleteTarget(&object.transform());
    object.transform().SetLocalScale(Vec3::Zero());
    Tween appear = Tweens::DOScale(object.transform(), 1.0f, AppearDuration).SetEase(Ease::OutBack);
    if (!appear.IsActive()) {
        // If the tween did not start, the object would otherwise stay at scale zero and be
        // invisible.
        object.transform().SetLocalScale(Vec3::One());
    }
    if (done) {
        appear.OnComplete(std::move(done));
    }
}

// Both cars start at the same point, part sideways and meet again. At x = 5 the first goes 5, 4, 5
// and the second 5, 6, 5, which takes twice DurationMovingMerge.
void GameManager::FxMergeTwo(const Vec3& position, GameObject& first, GameObject& second,
                             std::function<void()> done) {
    Transform& a = first.transform();
    Transform& b = second.transform();
    Tweens::CompleteTarget(&a);
    Tweens::CompleteTarget(&b);
    a.SetPosition(position);
    b.SetPosition(position);
    float d = Durations::DurationMovingMerge;
    Tweens::DOMove(a, position - Vec3(MergeSpread, 0, 0), d).OnComplete([&a, position, d] {
        Tweens::DOMove(a, position, d);
    });
    Tween out = Tweens::DOMove(b, position + Vec3(MergeSpread, 0, 0), d);
    // The second car sets the timing: done hangs on its way back. If its tween does not start,
    // done is called at once, so the merge still completes.
    if (!out.IsActive()) {
        if (done) {
            done();
        }
        return;
    }
    out.OnComplete([&b, position, d, done = std::move(done)] {
        Tween back = Tweens::DOMove(b, position, d);
        if (done) {
            back.OnComplete(done);
        }
    });
}

void GameManager::FxStarsExp(const Vec3& start, const Vec3& end, std::function<void()> done) {
    GameObject* star = PoolExtension::GetPool(*this, PoolEnums::PoolId::FxStarExp, true);
    // Without a star the reward is still due, so done runs immediately and just the flight is
    // skipped.
    if (!star) {
        if (done) {
            done();
        }
        return;
    }
    star->transform().SetPosition(start);
    Ref<GameObject> flying = star;
    Tweens::DOMove(star->transform(), end, StarFlight)
        .SetEase(Ease::InQuad)
        .OnComplete([this, flying, end, done] {
            // The reward is paid before the star is looked up again, so it does not depend on the
            // star still existing.
            if (done) {
                done();
            }
            if (GameObject* s = flying.get()) {
                PoolExtension::SetPool(*this, PoolEnums::PoolId::FxStarExp, *s);
            }
            ShowFirework(end);
        });
}

void GameManager::FXSunshine(const Vec3& position) {
    GameObject* shine = PoolExtension::GetPool(*this, PoolEnums::PoolId::FxSunshine, false);
    if (!shine) {
        return;
    }
    // Placed before it is switched on, so it does not show for a moment where it was last used.
    shine->transform().SetPosition(position);
    shine->SetActive(true);
}

void GameManager::FxDisplayGold(const Vec3& position, const std::string& value) {
    FxRaiseGold::Show(*this, position, value);
}

void GameManager::FxExploseGold() {
    if (TrackSlots* track = TrackSlots::Instance()) {
        track->FxExploseGold();
    }
}

void GameManager::ShowFirework(const Vec3& position) {
    // The shared effects manager is preferred; the pooled firework stands in when there is none.
    if (GameActionManager* actions = GameActionManager::Instance()) {
        actions->InstanceFxFireWork(position);
        return;
    }
    GameObject* firework =
        PoolExtension::GetPool(*this, PoolEnums::PoolId::FxExplose_Firework, false);
    if (!firework) {
        return;
    }
    firework->transform().SetPosition(position);
    firework->SetActive(true);
}

void GameManager::ShowTrashOpen(bool open) {
    NodeComponent* trash = _trashNode.get();
    // Called for each drawn step of a drag, so it returns early unless the state really changes
    // and the sprite has to be replaced.
    if (!trash || _TrashOpen == open) {
        return;
    }
    _TrashOpen = open;
    if (auto* sprite = trash->GetComponent<SpriteRenderer>()) {
        sprite->sprite = open ? "trash-can-open" : "trash-can";
    }
}
