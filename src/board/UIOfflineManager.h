// UIOfflineManager: the offline-profit panel — the amount earned while away, the doubling
// button behind an advertisement ("UIOfflineManager.WatchAdsForX2") and the collect
// button ("OfflineManager.DisableOfflineManager").
//
// Under the amount it tells where the amount comes from: the time away with the part that
// was paid and the longest absence that pays, the percentage of the profit per second
// that the table's row pays, and the profit per second of the cars that were running.
// Below that, what else happened while away (wheel spins back, the bonus car ready, coin
// multipliers that ran out), one line each, only the ones that happened.
#pragma once

#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class OfflineManager;
class OfflineReport;
class Transform;
class UICanvasGroup;
class UIText;

class UIOfflineManager : public Component {
public:
    Ref<GameObject> _TransformBonusHud;
    Ref<UIText> _TextRevenue;
    Ref<GameObject> _WatchAds;
    Ref<UICanvasGroup> _GroupWatchAds;
    Ref<GameObject> _IconReward;
    Ref<UIText> _LabelOfflineEarning;
    Ref<UIText> _LabelGetDoubleReward;
    Ref<UIText> _LabelEarned;
    Ref<UIText> _LabelWatchAds;
    Ref<UIText> _TextReport;
    Ref<UIText> _TextAway;
    bool _IsWatchAds = false;  // the doubling button is active

    void Init() {}
    void EnableHud();
    void RefreshLanguage();
    void Close();
    void UpdateTextRevenue(const std::string& text);
    // Rewrites the account of the amount from the offer of this board start.
    void RefreshReport();
    // The lines of the two texts, in the current language and notation.
    static std::string ReportText(const OfflineManager& offline);
    static std::string AwayText(const OfflineReport& report);
    // "H:MM:SS" of a number of seconds (whole seconds, rounded down).
    static std::string DurationText(double seconds);
    void EnableWatchAds();
    void DisableWatchAds();
    // World positions, for the flying coins.
    Vec3 GetPositionRewardIcon() const;
    Vec3 GetPositionWatchAds() const;
    // The doubling button.
    void WatchAdsForX2();

    bool IsShown() const;

    // Builds the hidden panel under `canvas` and returns its view.
    static UIOfflineManager* Build(Transform& canvas);
};
