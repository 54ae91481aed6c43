// ApplicationLanguage: the interface texts of the current language, one static field per
// text key (the field is named after its key), reloaded whenever the language changes.
//
// At creation it takes the localisation service, makes sure the texts are loaded,
// listens for the service's language-changed notice and switches the service to the
// player's stored language. Every notice runs LoadLanguage(): the fields are rewritten
// and the game action RefreshLanguage is posted with the stored racing level
// ("CarChallengeLevel", default 1), so every screen rewrites its labels.
//
// The fields are static: they are valid from the first LoadLanguage() on and survive
// scene loads; a screen that starts later reads them directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/LocalizationService.h"
#include "foundation/LanguageEnums.h"
#include "foundation/Singleton.h"

class ApplicationLanguage : public Singleton<ApplicationLanguage> {
public:
    // The texts, in load order.
    static std::string Text_description_no_more_ads;
    static std::string Text_description_no_more_park;
    static std::string Text_description_earning_shop;
    static std::string Text_description_discount_shop;
    static std::string Text_description_earning_each_sec;
    static std::string Text_label_language;
    static std::string Text_label_music;
    static std::string Text_label_settings;
    static std::string Text_label_sound;
    static std::string Text_description_welcome_racer;
    static std::string Text_description_racing;
    static std::string Text_description_go_go;
    static std::string Text_description_you_earned;
    static std::string Text_label_get_double_reward;
    static std::string Text_label_offline_earning;
    static std::string Text_label_free;
    static std::string Text_label_tap_to_close;
    static std::string Text_label_wheel_lucky;
    static std::string Text_label_speed;
    static std::string Text_label_unlocked;
    static std::string Text_label_earning;
    static std::string Text_label_bonus_reward;
    static std::string Text_description_add_seconds;
    static std::string Text_description_speed_in;
    static std::string Text_label_speed_up;
    static std::string Text_label_watch_ads;
    static std::string Text_label_shop;
    static std::string Text_label_item;
    static std::string Text_label_other;
    static std::string Text_label_exchange;
    static std::string Text_label_currency_exchange;
    static std::string Text_label_min;
    static std::string Text_label_max;
    static std::string Text_label_diamond_shop;
    static std::string Text_label_owned;
    static std::string Text_description_mission_merge;
    static std::string Text_description_mission_get_bonus;
    static std::string Text_description_mission_own_item;
    static std::string Text_description_wheel_lucky_times;
    static std::string Text_label_super_merge;
    static std::string Text_description_BestScore;
    static std::string Text_description_HighScore;
    static std::string Text_description_Reward;
    static std::string Text_description_RoundPlay;
    static std::string Text_description_Score;
    static std::string Text_label_Challenge;
    static std::string Text_label_ChallengeLv;
    static std::string Text_label_GameOver;
    static std::string Text_description_Over;
    static std::string Text_label_get_three_reward;
    static std::string Text_label_TapToPlay;
    static std::string Text_label_ExtraChallenge;
    static std::string Text_label_Mode1;
    static std::string Text_label_Mode1Lv;
    static std::string Text_label_missions;
    static std::string Text_label_daily_missions;
    static std::string Text_label_normal_missions;
    static std::string Text_label_box;
    // The comfort panel and the offline panel's account of the amount.
    static std::string Text_label_comfort;
    static std::string Text_label_numbers;
    static std::string Text_label_reduced_motion;
    static std::string Text_label_larger_text;
    static std::string Text_label_battery_saver;
    static std::string Text_description_offline_time;
    static std::string Text_description_offline_percent;
    static std::string Text_description_offline_profit;
    // What else happened while the player was away, on the offline panel.
    static std::string Text_description_offline_spins;
    static std::string Text_description_offline_bonus_ready;
    static std::string Text_description_offline_multipliers_ended;
    // The swing challenge's back question, look shop and tutorial.
    static std::string Text_description_swing_back;
    static std::string Text_label_yes;
    static std::string Text_label_no;
    static std::string Text_label_swing_looks;
    static std::string Text_description_swing_selected;
    static std::string Text_description_swing_no_gems;
    static std::string Text_description_swing_purchased;
    static std::string Text_description_swing_tutorial;
    static std::string Text_label_got_it;
    static std::string Text_label_swing_again;
    static std::string Text_label_swing_rate;
    // The racing challenge's screens, carousel and share panel.
    static std::string Text_label_racing_level;
    static std::string Text_label_racing_play;
    static std::string Text_description_racing_tutorial;
    static std::string Text_label_racing_victory;
    static std::string Text_label_racing_failure;
    static std::string Text_label_racing_claim;
    static std::string Text_label_racing_double;
    static std::string Text_label_racing_back;
    static std::string Text_label_racing_restart;
    static std::string Text_description_racing_max_speed;
    static std::string Text_description_racing_grab_reward;
    static std::string Text_description_racing_reward_in;
    static std::string Text_label_racing_cars;
    static std::string Text_label_racing_select;
    static std::string Text_label_racing_unlock;
    static std::string Text_label_racing_locked;
    static std::string Text_label_racing_share;
    static std::string Text_description_racing_share;
    static std::string Text_description_racing_saved;
    static std::string Text_description_racing_not_saved;
    static std::string Text_description_racing_back_question;
    static std::string Text_label_racing_congrats;
    static std::string Text_label_racing_still;
    static std::string Text_label_racing_clip;
    static std::string Text_description_racing_nothing;
    static std::string Text_label_racing_on;
    static std::string Text_label_racing_off;
    static std::string Text_label_racing_leaderboard;
    static std::string Text_label_racing_achievements;
    static std::string Text_description_racing_services_unavailable;
    static std::string Text_description_racing_store;
    static std::string Text_label_racing_override;
    static std::string Text_description_racing_override_refused;
    // The saved games panel: copies, export and import.
    static std::string Text_label_saved_games;
    static std::string Text_label_export_save;
    static std::string Text_label_import_save;
    static std::string Text_label_file;
    static std::string Text_label_clipboard;
    static std::string Text_description_backup_row;
    static std::string Text_description_no_backups;
    static std::string Text_description_restore_question;
    static std::string Text_description_import_question;
    static std::string Text_description_save_summary;
    static std::string Text_description_save_exported;
    static std::string Text_description_save_copied;
    static std::string Text_description_export_failed;
    static std::string Text_description_import_missing;
    static std::string Text_description_import_not_save;
    static std::string Text_description_import_version;
    static std::string Text_description_import_checksum;
    static std::string Text_description_import_values;
    static std::string Text_description_import_empty;
    static std::string Text_description_copy_unusable;
    static std::string Text_description_replace_failed;
    static std::string Text_description_game_unchanged;
    static std::string Text_description_save_replaced;
    static std::string Text_description_save_damaged;
    static std::string Text_description_save_unavailable;
    static std::string Text_description_save_restored;
    // The zig-zag challenge's HUD entry, panels, messages, start text and garage.
    static std::string Text_label_Mode3;
    static std::string Text_label_zigzag_pause;
    static std::string Text_label_zigzag_play;
    static std::string Text_label_zigzag_back;
    static std::string Text_label_zigzag_game_over;
    static std::string Text_label_zigzag_victory;
    static std::string Text_description_zigzag_score;
    static std::string Text_description_zigzag_high_score;
    static std::string Text_label_zigzag_continue;
    static std::string Text_label_zigzag_restart;
    static std::string Text_label_zigzag_double;
    static std::string Text_description_zigzag_faster;
    static std::string Text_description_zigzag_great;
    static std::string Text_description_zigzag_keep_going;
    static std::string Text_label_zigzag_click_start;
    static std::string Text_label_zigzag_tap_start;
    static std::string Text_label_zigzag_press_start;
    static std::string Text_label_zigzag_garage;
    static std::string Text_label_zigzag_sound;

    struct TextKey {
        const char* key;
        std::string* field;
    };
    // Every key with its field, in load order.
    static const std::vector<TextKey>& Keys();
    static std::vector<std::string> KeyNames();

    static constexpr const char* ResourceFile = "languages.json";
    // The designer data folder of the build.
    static std::string DefaultDataDir();
    // Loads the texts of every language from `dataDir`. False, with `error` naming the file
    // and the key, when the file is missing, malformed or lacks a text.
    static bool LoadResources(const std::string& dataDir, std::string& error);

    // Switches the service's language (which reloads the texts and posts RefreshLanguage),
    // then stores the code as the player's language. False, with nothing changed or
    // stored, for a code that is not supported.
    static bool ChangeLanguage(LanguageEnums::LanguageId id);
    static bool ChangeLanguage(const std::string& code);
    static int GetSizeLanguage();
    // The supported cultures, in the service's order.
    static const std::vector<CultureInfo>& GetSupportLanguage();

    // Rewrites every field from the service's current language and posts RefreshLanguage.
    static void LoadLanguage();
    // The code of the language the fields hold; empty before the first load.
    static const std::string& CurrentLanguage();
    // The field of a key; the key itself for a name that is not a text key.
    static std::string GetText(std::string_view key);

    static constexpr const char* RacingLevelKey = "CarChallengeLevel";

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    LocalizationService* _LocalizationManager = nullptr;
    LocalizationService::Subscription _LanguageChanged;
};
