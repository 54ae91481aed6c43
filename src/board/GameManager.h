// GameManager: the merge board of "Scene-Dev". It owns the grid of cells and the item on
// each, the free-cell list, the board size for the player level, the touch state machine
// (pick up, drag, merge, swap, move, trash, send to the track, snap back), the track's
// slots and recall, reward boxes and the board's short animations.
//
// Every change of a cell goes through SetNodeInGrid, which also stores the cell, so the
// save always mirrors the board; nothing is saved when the scene ends.
//
// The main buy button below the board sells the show car: coins buy a box with it on a
// free cell, each purchase of a level makes the next dearer, and every two minutes the
// button turns for ten seconds into a free car paid by a rewarded advertisement. Its
// control is drawn by the HUD, which reads the button's state through the getters below.
//
// Gates: touches are ignored while _IsReady (no merge or move animation running) or
// _IsTouchReady (no panel open) is false; while _IsInteractGame is false (the tutorial's
// gate) merges, swaps, trashing and sending to the track are refused, moves still work.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/sequence/Sequence.h"
#include "foundation/ActionCallback.h"
#include "foundation/BoxEnums.h"
#include "foundation/Singleton.h"

class BasePlaneMoving;
class Camera;
class GameObject;
class INodeGrid;
class ItemNodeGroupData;
class ItemNodeImage;
class LevelData;
class NodeComponent;
class NodeGridComponent;
class Transform;
class UIImage;
class UIText;
struct ItemNodeData;

class GameManager : public Singleton<GameManager> {
public:
    using Index = std::pair<int, int>;  // (column, row)
    static constexpr float DragThreshold = 0.1f;
    static constexpr int SuperMergeOfferPercent = 10;   // r ≤ 9 of 0 … 99
    static constexpr int SuperMergeTwoLevelsFrom = 80;  // r ≥ 80 of 0 … 99
    static constexpr int TrashColumn = 3;
    static constexpr int FreeOfferEverySeconds = 120;
    static constexpr float FreeOfferSeconds = 10.0f;
    static constexpr int PriceChunk = 5;  // factors of the price growth taken at once
    static constexpr const char* ShowBuyCarPlacement = "ShowBuyCar";

    // Designer-set: the board.
    Template _TransformNode;  // one cell
    Ref<GameObject> _TransformStartPosition;
    Ref<GameObject> _TransformRewardItem;
    int _MaxRow = 5;
    int _MaxColumn = 4;
    float _DistanceOffset = 0.2f;
    float _WidthOffset = 1.6f;
    float _HeightOffset = 1.6f;
    const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
    const ItemNodeImage* _BaseMovingItemImage = nullptr;
    const ItemNodeImage* _BaseDisplayItemImage = nullptr;
    const LevelData* _LevelData = nullptr;
    Ref<NodeComponent> _trashNode;

    // Designer-set: the main buy button (each is optional; the getters below always work).
    Ref<UIText> _PriceText;
    Ref<UIImage> _ShowCarIcon;
    Ref<GameObject> _ShowCarIconAd;

    // The track side lives in TrackSlots (markers, zone, slots); the board forwards to it.

    // Run-time state: the grid ([column][row]).
    std::vector<std::vector<Ref<NodeComponent>>> _ItemNode;
    std::vector<std::vector<Ref<NodeGridComponent>>> _GridNode;
    std::vector<std::vector<INodeGrid*>> _INodeGrids;
    std::vector<int> _FreeIndexXColumn;
    std::vector<int> _FreeIndexYColumn;
    Index _FreeIndex{-1, -1};
    int _Column = 0;
    int _Row = 0;
    int _MaxNodeActive = 0;
    Vec3 _DefaultPosition;
    Vec3 _SetPosition;
    Vec3 _PositionLine;
    Vec3 _PositionEndLine;
    bool _IsReady = true;
    bool _IsTouchReady = true;
    bool _IsInteractGame = true;

    // Run-time state: the touch.
    bool _IsBeginDrag = false;
    bool _IsDrag = false;
    bool _IsRenderDrag = false;
    bool _IsNodeInBusy = false;
    bool _IsEnableOutline = false;
    Index _PreviousIndex{-1, -1};
    Index _LastIndex{-1, -1};
    Vec3 _DragPosition;
    Vec3 _OffsetPosition;
    Ref<NodeComponent> _NodeComponentInDrag;
    Ref<NodeComponent> _NodeComponentMerge;
    Ref<GameObject> _TransformInDrag;

    // Run-time state: the main buy button.
    bool _ShowBuyCarAd = false;
    double _ShowBuyCarPrices = 0.0;
    int _ShowBuyCarPriceUnit = 0;
    bool isFree = false;
    float freeTime = 0.0f;
    // The DiscountBuy ability (a fraction of the price in [0, 1)), read from the equipment;
    // 0 without.
    float _DiscountBuy = 0.0f;

    ActionCallback HandleStateInteractGame;
    ActionCallback HandleUpdateDiscountBuy;

    GameManager();

    // Start steps (run in this order when the scene starts).
    void InitConfig();
    void InitNodes();
    void InitGrids();
    void InstanceBase();
    void InitFreeList();
    void InitBaseActive();
    void LoadBase();
    void LoadBaseMoving();
    void LoadRevenueOffline();
    void RegisterAction();
    void InitShowCar();
    // Re-reads the discount and re-prices the main buy button (UpdateDiscountBuy).
    void RefreshDiscountBuy();

    // Grid queries and changes.
    Vec3 GetPositionWithIndex(int xColumn, int yRow);
    Vec3 PositionOfIndex(int xColumn, int yRow) const;  // the same, without remembering it
    int GetIndexXWithPositionX(float xPosition) const;
    int GetIndexYWithPositionY(float yPosition) const;
    bool IsOutOfGrid(int xColumn, int yRow) const;
    // Inside the board and within the cells in play (the last row may be partial).
    bool IsInPlay(int xColumn, int yRow) const;
    NodeComponent* GetNodeInGrid(int xColumn, int yRow) const;
    bool IsExistsNodeInGrid(int xColumn, int yRow) const;
    void SetNodeInGrid(int xColumn, int yRow, NodeComponent* node);
    NodeComponent* SetBaseItemGrid(const ItemNodeData* itemNodeData, int xColumn, int yRow);
    void SetStateInGrid(int xColumn, int yRow, bool isActive);
    void SetEnableNodeIconItem(int level, int xColumn, int yRow);
    void SetDisableNodeIconItem(int xColumn, int yRow);
    void SetEnableNodeIconBack(int xColumn, int yRow);
    void SetDisableNodeIconBack(int xColumn, int yRow);
    void EnableOutlineSelected(int instanceId, int level);
    void DisableOutlineSelected();
    Index GetFreeIndexGrid();
    void SetFreeIndexGrid(int xColumn, int yRow);
    void SetUnFreeIndexGrid(int xColumn, int yRow);
    bool IsFreeIndexGrid() const;
    void UpdateFreeList();
    void EnableTouch();
    void DisableTouch();
    void OnInteractGame(bool state);
    Vec3 GetPositionBusyItemNode() const;
    Vec3 GetPositionFreeItemNode() const;
    std::vector<Vec3> GetRandomFreeToUseItemNode() const;
    Vec3 GetPositionStartLine() const { return _PositionLine; }
    Vec3 GetPositionEndLine() const { return _PositionEndLine; }
    // Where the trash can stands: the pseudo-cell above column 3, which moves with _Column.
    Vec3 GetPositionTrash() const;

    // Touch.
    Vec3 ConvertScreenTouchToPosition(Vec2 screenPoint) const;
    void NormalMerge();
    void OpenSuperMerge();
    void WatchAdsForSuperMerge();
    void SuperMerge();

    // Boxes.
    void SetRandomReward();
    void SetRandomTouchBoxReward();
    void SetBoxReward(int item_level);
    void ForceUnlockAllBoxes();

    // Track side (forwarded to TrackSlots; answers as "no track" without it).
    bool IsSetItemForMinerGold(const Vec3& position) const;
    void InstanceBaseActive();
    void UpdateBaseActiveForEarning();
    void MinusBaseActive();
    void SetItemBackToNode(int xColumn, int yRow, BasePlaneMoving* moving, NodeComponent* node);
    void SetItemBackToNodeFlight(int xColumn, int yRow, BasePlaneMoving* moving,
                                 NodeComponent* node);
    void ShakeEndLine();
    void ShakeCoins();

    // The main buy button.
    void MainBuyCar();
    void OnBuyCompleted();
    void OnIncreaseNumberTimeBuy();
    void OnWatchAdsCompleted();
    // The ten seconds of a free offer; started by InitShowCar when the offer goes on.
    Sequence StopMainBuyCarAds();
    // A merge reached a car level above every one before: the button moves on and the
    // unlock popup shows the new car.
    void SetUnlockHighItem(int level);
    // What the HUD shows on the button.
    int GetShowCarLevel() const;
    const std::string& GetPriceText() const { return _PriceTextShown; }
    const std::string& GetShowCarPicture() const { return _ShowCarPicture; }
    bool IsFreeOfferOn() const { return _ShowBuyCarAd; }
    // True from the moment the board starts leaving for a challenge.
    bool IsLeaving() const { return _IsLeaving; }
    // The price of a car after `numberBuy` purchases of its level: the base price less the
    // discount, times PricesCoefficient^numberBuy, grown in chunks of at most five factors
    // and carried after each so that no power leaves the range of a double.
    static void GetPriceWithNumberBuy(const ItemNodeData& data, float discount, int numberBuy,
                                      double& price, int& unit);

    // Challenges. Leaving keeps the stored board exactly as it is (the board is cleared in
    // memory only, running cars are called back without being parked) and stores the
    // moment, so the visit counts as time away. A challenge whose scene is not built
    // leaves the board as it is.
    void OpenChallengeMode();
    void OpenMode1();
    void OpenMode3();
    void SetFlightNodeInGrid(int xColumn, int yRow, NodeComponent* node);
    // Collect the coins a challenge left waiting: they fly to the counter, then the credit
    // and the clearing of the keys reach the save together. Called at every board start
    // and after the offline collection; a second call while they fly pays nothing more.
    void AddRacingCoin();
    void AddMode3Coin();
    // The swing flight's gems become diamonds (board start, after a flight).
    void LoadFlightReward();
    // Half a second, then an interstitial.
    Sequence ShowInter();

    // Animations.
    void FxMoveNode(const Vec3& position, GameObject& object, std::function<void()> done);
    void FxPutNode(GameObject& object, std::function<void()> done = {});
    void FxAppear(GameObject& object, std::function<void()> done = {});
    void FxMergeTwo(const Vec3& position, GameObject& first, GameObject& second,
                    std::function<void()> done);
    void FxStarsExp(const Vec3& start, const Vec3& end, std::function<void()> done);
    void FXSunshine(const Vec3& position);
    void FxDisplayGold(const Vec3& position, const std::string& value);
    void FxExploseGold();

    // Where a merge's star flies to (the experience counter, or above the board).
    Vec3 GetPositionHubExp() const;
    // Set by the scene's HUD; without one the star flies above the board.
    std::function<Vec3()> _PositionHubExp;

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnSingletonDestroy() override;

private:
    void TouchBegin();
    void TouchHeld();
    void TouchReleased();
    void ResolveDrop(NodeComponent& item);
    void DoMerge(NodeComponent& item, NodeComponent& target);
    void DoSwap(NodeComponent& item, NodeComponent& target);
    void DoTrash(NodeComponent& item);
    void DoMove(NodeComponent& item);
    bool DoSendToTrack(NodeComponent& item);
    void DoSnapBack(NodeComponent& item);
    void CompleteMerge(int levelStep);
    void CancelTouch();
    void PlaceBox(int itemLevel, BoxEnums::BoxId id);
    void CountFreeOffer();
    bool IsRewardedAdReady() const;
    void ShowPrice(const std::string& priceText, const std::string& picture);
    void GrantExp(int exp);
    void ShowFirework(const Vec3& position);
    void ShowTrashOpen(bool open);
    void PlaySound(int soundId) const;
    void PostTutorialCompleted() const;
    void FlyBack(int xColumn, int yRow, BasePlaneMoving* moving, NodeComponent* node);
    void PlaceTrash();
    int RandomRange(int minInclusive, int maxExclusive) const;
    Vec3 TouchPoint() const;

    void LeaveForChallenge(int sceneId, bool logEachItem);
    bool StoreLeavingMoment();
    void CollectChallengeCoins(const char* coinKey, const char* unitKey, bool& flying);
    bool CreditChallengeCoins(const char* coinKey, const char* unitKey);

    Ref<Camera> _Camera;
    bool _TrashOpen = false;
    bool _IsLeaving = false;
    bool _RacingCoinsFlying = false;
    bool _Mode3CoinsFlying = false;
    std::string _PriceTextShown;
    std::string _ShowCarPicture;
};
