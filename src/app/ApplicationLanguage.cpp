/*
 * Copies the current language's texts out of LocalizationService into static string fields, so a
 * screen reads a plain field instead of looking a key up. One table pairs each key with its field,
 * and loading, refilling and lookup by key all go through it. On awake the object loads the texts
 * if needed, subscribes to language changes and then selects the stored language; the order
 * matters because the subscription is what refills the fields. Each refill ends by posting
 * RefreshLanguage, once the fields hold the new texts. Choosing a language through the static
 * method also stores its code in PlayerData.
 */
#include "app/ApplicationLanguage.h"

#include <any>

#include "base/Log.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace {

// A raw char pointer: it can be added to a std::string such as an error text, but a message that
// begins with the prefix and a literal must wrap it in std::string first, since two char pointers
// cannot be added.
const char* const kLogPrefix = "[Application Language] ";

// Culture of the texts now in the fields, empty until the first LoadLanguage, which is the only
// writer. It is kept apart from the service's current culture because the service can be switched
// without the fields being refilled.
std::string g_LoadedLanguage;

// Gives 1 when there is no preference store, the same number it passes to GetInt as the default,
// so a missing store and a missing value look alike to the listeners.
int StoredRacingLevel() {
    IPreferenceStore* store = PlayerData::Store();
    return store ? store->GetInt(ApplicationLanguage::RacingLevelKey, 1) : 1;
}

// Sends RefreshLanguage by one route at most: through the ApplicationLanguage object if it exists,
// otherwise straight through an awake dispatcher. With neither, nothing is posted and the refilled
// fields are the only effect of the reload.
void PostRefreshLanguage() {
    // The payload is an int inside std::any, so a listener must cast it to exactly int; asking for
    // long fails even though the number would fit. With a stored level of 7 both routes would
    // carry the int 7.
    const std::any level = StoredRacingLevel();
    if (ApplicationLanguage* self = ApplicationLanguage::Instance()) {
        ActionManagerExtension::PostActionEvent(*self, ActionEnums::ActionID::RefreshLanguage,
                                                level);
        // Without this return the event would also go to the dispatcher below, and a screen could
        // refresh twice for one reload.
        return;
    }
    // A reload without the scene's language object still tells the screens that exist.
    if (ActionEventDispatcher* dispatcher = ActionEventDispatcher::InstanceAwake()) {
        dispatcher->PostEvent(ActionEnums::ActionID::RefreshLanguage, level);
    }
}

}  // namespace

// Storage for the static members that the class declares. They start as empty strings, and
// LoadLanguage fills them through the pointers in Keys, so a screen that reads one before the
// first load gets an empty text. A field defined here without a row in Keys would compile and then
// stay empty in every language.
std::string ApplicationLanguage::Text_description_no_more_ads;
std::string ApplicationLanguage::Text_description_no_more_park;
std::string ApplicationLanguage::Text_description_earning_shop;
std::string ApplicationLanguage::Text_description_discount_shop;
std::string ApplicationLanguage::Text_description_earning_each_sec;
std::string ApplicationLanguage::Text_label_language;
std::string ApplicationLanguage::Text_label_music;
std::string ApplicationLanguage::Text_label_settings;
std::string ApplicationLanguage::Text_label_sound;
std::string ApplicationLanguage::Text_description_welcome_racer;
// This name is also the beginning of longer ones such as Text_description_racing_tutorial. GetText
// compares whole keys, so asking for this one cannot return a longer one, wherever the rows stand
// in the table.
std::string ApplicationLanguage::Text_description_racing;
std::string ApplicationLanguage::Text_description_go_go;
std::string ApplicationLanguage::Text_description_you_earned;
std::string ApplicationLanguage::Text_label_get_double_reward;
std::string ApplicationLanguage::Text_label_offline_earning;
std::string ApplicationLanguage::Text_label_free;
std::string ApplicationLanguage::Text_label_tap_to_close;
std::string ApplicationLanguage::Text_label_wheel_lucky;
std::string ApplicationLanguage::Text_label_speed;
std::string ApplicationLanguage::Text_label_unlocked;
std::string ApplicationLanguage::Text_label_earning;
std::string ApplicationLanguage::Text_label_bonus_reward;
std::string ApplicationLanguage::Text_description_add_seconds;
std::string ApplicationLanguage::Text_description_speed_in;
std::string ApplicationLanguage::Text_label_speed_up;
std::string ApplicationLanguage::Text_label_watch_ads;
std::string ApplicationLanguage::Text_label_shop;
std::string ApplicationLanguage::Text_label_item;
std::string ApplicationLanguage::Text_label_other;
std::string ApplicationLanguage::Text_label_exchange;
std::string ApplicationLanguage::Text_label_currency_exchange;
std::string ApplicationLanguage::Text_label_min;
std::string ApplicationLanguage::Text_label_max;
std::string ApplicationLanguage::Text_label_diamond_shop;
std::string ApplicationLanguage::Text_label_owned;
std::string ApplicationLanguage::Text_description_mission_merge;
std::string ApplicationLanguage::Text_description_mission_get_bonus;
std::string ApplicationLanguage::Text_description_mission_own_item;
std::string ApplicationLanguage::Text_description_wheel_lucky_times;
std::string ApplicationLanguage::Text_label_super_merge;
// Capitals count in a key. GetText finds Text_description_BestScore, but
// Text_description_bestscore matches no row and would be handed back unchanged.
std::string ApplicationLanguage::Text_description_BestScore;
std::string ApplicationLanguage::Text_description_HighScore;
std::string ApplicationLanguage::Text_description_Reward;
std::string ApplicationLanguage::Text_description_RoundPlay;
std::string ApplicationLanguage::Text_description_Score;
std::string ApplicationLanguage::Text_label_Challenge;
std::string ApplicationLanguage::Text_label_ChallengeLv;
std::string ApplicationLanguage::Text_label_GameOver;
std::string ApplicationLanguage::Text_description_Over;
std::string ApplicationLanguage::Text_label_get_three_reward;
std::string ApplicationLanguage::Text_label_TapToPlay;
std::string ApplicationLanguage::Text_label_ExtraChallenge;
std::string ApplicationLanguage::Text_label_Mode1;
std::string ApplicationLanguage::Text_label_Mode1Lv;
std::string ApplicationLanguage::Text_label_missions;
// The order of these definitions need not follow the table: Keys lists the daily and normal
// missions after the offline texts, while here they come before the box label. Each row names its
// field, so moving a definition changes no text.
std::string ApplicationLanguage::Text_label_daily_missions;
std::string ApplicationLanguage::Text_label_normal_missions;
std::string ApplicationLanguage::Text_label_box;
std::string ApplicationLanguage::Text_label_comfort;
std::string ApplicationLanguage::Text_label_numbers;
std::string ApplicationLanguage::Text_label_reduced_motion;
std::string ApplicationLanguage::Text_label_larger_text;
std::string ApplicationLanguage::Text_label_battery_saver;
std::string ApplicationLanguage::Text_description_offline_time;
std::string ApplicationLanguage::Text_description_offline_percent;
std::string ApplicationLanguage::Text_description_offline_profit;
std::string ApplicationLanguage::Text_description_offline_spins;
std::string ApplicationLanguage::Text_description_offline_bonus_ready;
std::string ApplicationLanguage::Text_description_offline_multipliers_ended;
std::string ApplicationLanguage::Text_description_swing_back;
// The table lists this answer among the swing challenge's texts, but its groups are only comments.
// Nothing in the code ties a field to one screen, so a change of wording shows wherever the field
// is read.
std::string ApplicationLanguage::Text_label_yes;
std::string ApplicationLanguage::Text_label_no;
std::string ApplicationLanguage::Text_label_swing_looks;
std::string ApplicationLanguage::Text_description_swing_selected;
std::string ApplicationLanguage::Text_description_swing_no_gems;
std::string ApplicationLanguage::Text_description_swing_purchased;
std::string ApplicationLanguage::Text_description_swing_tutorial;
std::string ApplicationLanguage::Text_label_got_it;
std::string ApplicationLanguage::Text_label_swing_again;
std::string ApplicationLanguage::Text_label_swing_rate;
std::string ApplicationLanguage::Text_label_racing_level;
std::string ApplicationLanguage::Text_label_racing_play;
std::string ApplicationLanguage::Text_description_racing_tutorial;
std::string ApplicationLanguage::Text_label_racing_victory;
std::string ApplicationLanguage::Text_label_racing_failure;
std::string ApplicationLanguage::Text_label_racing_claim;
std::string ApplicationLanguage::Text_label_racing_double;
std::string ApplicationLanguage::Text_label_racing_back;
std::string ApplicationLanguage::Text_label_racing_restart;
std::string ApplicationLanguage::Text_description_racing_max_speed;
std::string ApplicationLanguage::Text_description_racing_grab_reward;
std::string ApplicationLanguage::Text_description_racing_reward_in;
std::string ApplicationLanguage::Text_label_racing_cars;
std::string ApplicationLanguage::Text_label_racing_select;
std::string ApplicationLanguage::Text_label_racing_unlock;
std::string ApplicationLanguage::Text_label_racing_locked;
std::string ApplicationLanguage::Text_label_racing_share;
// Differs from Text_label_racing_share only in the middle word. Each field is a std::string, so a
// row in Keys that paired one key with the other field would compile and show the wrong text;
// check both halves of a row when copying one.
std::string ApplicationLanguage::Text_description_racing_share;
std::string ApplicationLanguage::Text_description_racing_saved;
std::string ApplicationLanguage::Text_description_racing_not_saved;
std::string ApplicationLanguage::Text_description_racing_back_question;
std::string ApplicationLanguage::Text_label_racing_congrats;
std::string ApplicationLanguage::Text_label_racing_still;
std::string ApplicationLanguage::Text_label_racing_clip;
std::string ApplicationLanguage::Text_description_racing_nothing;
std::string ApplicationLanguage::Text_label_racing_on;
std::string ApplicationLanguage::Text_label_racing_off;
std::string ApplicationLanguage::Text_label_racing_leaderboard;
std::string ApplicationLanguage::Text_label_racing_achievements;
std::string ApplicationLanguage::Text_description_racing_services_unavailable;
std::string ApplicationLanguage::Text_description_racing_store;
std::string ApplicationLanguage::Text_label_racing_override;
std::string ApplicationLanguage::Text_description_racing_override_refused;
std::string ApplicationLanguage::Text_label_saved_games;
std::string ApplicationLanguage::Text_label_export_save;
std::string ApplicationLanguage::Text_label_import_save;
std::string ApplicationLanguage::Text_label_file;
std::string ApplicationLanguage::Text_label_clipboard;
std::string ApplicationLanguage::Text_description_backup_row;
std::string ApplicationLanguage::Text_description_no_backups;
std::string ApplicationLanguage::Text_description_restore_question;
std::string ApplicationLanguage::Text_description_import_question;
std::string ApplicationLanguage::Text_description_save_summary;
std::string ApplicationLanguage::Text_description_save_exported;
std::string ApplicationLanguage::Text_description_save_copied;
std::string ApplicationLanguage::Text_description_export_failed;
std::string ApplicationLanguage::Text_description_import_missing;
std::string ApplicationLanguage::Text_description_import_not_save;
std::string ApplicationLanguage::Text_description_import_version;
std::string ApplicationLanguage::Text_description_import_checksum;
std::string ApplicationLanguage::Text_description_import_values;
std::string ApplicationLanguage::Text_description_import_empty;
std::string ApplicationLanguage::Text_description_copy_unusable;
std::string ApplicationLanguage::Text_description_replace_failed;
std::string ApplicationLanguage::Text_description_game_unchanged;
std::string ApplicationLanguage::Text_description_save_replaced;
std::string ApplicationLanguage::Text_description_save_damaged;
std::string ApplicationLanguage::Text_description_save_unavailable;
std::string ApplicationLanguage::Text_description_save_restored;
std::string ApplicationLanguage::Text_label_Mode3;
std::string ApplicationLanguage::Text_label_zigzag_pause;
std::string ApplicationLanguage::Text_label_zigzag_play;
std::string ApplicationLanguage::Text_label_zigzag_back;
std::string ApplicationLanguage::Text_label_zigzag_game_over;
std::string ApplicationLanguage::Text_label_zigzag_victory;
std::string ApplicationLanguage::Text_description_zigzag_score;
std::string ApplicationLanguage::Text_description_zigzag_high_score;
std::string ApplicationLanguage::Text_label_zigzag_continue;
std::string ApplicationLanguage::Text_label_zigzag_restart;
std::string ApplicationLanguage::Text_label_zigzag_double;
std::string ApplicationLanguage::Text_description_zigzag_faster;
std::string ApplicationLanguage::Text_description_zigzag_great;
std::string ApplicationLanguage::Text_description_zigzag_keep_going;
std::string ApplicationLanguage::Text_label_zigzag_click_start;
std::string ApplicationLanguage::Text_label_zigzag_tap_start;
std::string ApplicationLanguage::Text_label_zigzag_press_start;
std::string ApplicationLanguage::Text_label_zigzag_garage;
// A new text needs a declaration in the class, a definition here, a row in Keys and a text for its
// key in each language of the resource file. The first two alone give a field that is never
// filled.
std::string ApplicationLanguage::Text_label_zigzag_sound;

// The single link between a key and the field it fills. KeyNames, LoadLanguage and GetText all
// walk this list, so a new row takes part in loading, refilling and lookup at once. Keys must be
// unique: with the same key in two rows, LoadLanguage would fill both fields, but GetText would
// only ever read the first.
const std::vector<ApplicationLanguage::TextKey>& ApplicationLanguage::Keys() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid. The rows hold addresses of static members, which do not move; a language change
    // rewrites the strings behind the pointers and leaves the table as it is.
    static const std::vector<TextKey> keys = {
        {"Text_description_no_more_ads", &ApplicationLanguage::Text_description_no_more_ads},
        {"Text_description_no_more_park", &ApplicationLanguage::Text_description_no_more_park},
        {"Text_description_earning_shop", &ApplicationLanguage::Text_description_earning_shop},
        {"Text_description_discount_shop", &ApplicationLanguage::Text_description_discount_shop},
        {"Text_description_earning_each_sec",
         &ApplicationLanguage::Text_description_earning_each_sec},
        {"Text_label_language", &ApplicationLanguage::Text_label_language},
        {"Text_label_music", &ApplicationLanguage::Text_label_music},
        {"Text_label_settings", &ApplicationLanguage::Text_label_settings},
        {"Text_label_sound", &ApplicationLanguage::Text_label_sound},
        {"Text_description_welcome_racer", &ApplicationLanguage::Text_description_welcome_racer},
        {"Text_description_racing", &ApplicationLanguage::Text_description_racing},
        {"Text_description_go_go", &ApplicationLanguage::Text_description_go_go},
        {"Text_description_you_earned", &ApplicationLanguage::Text_description_you_earned},
        {"Text_label_get_double_reward", &ApplicationLanguage::Text_label_get_double_reward},
        {"Text_label_offline_earning", &ApplicationLanguage::Text_label_offline_earning},
        {"Text_label_free", &ApplicationLanguage::Text_label_free},
        {"Text_label_tap_to_close", &ApplicationLanguage::Text_label_tap_to_close},
        {"Text_label_wheel_lucky", &ApplicationLanguage::Text_label_wheel_lucky},
        {"Text_label_speed", &ApplicationLanguage::Text_label_speed},
        {"Text_label_unlocked", &ApplicationLanguage::Text_label_unlocked},
        {"Text_label_earning", &ApplicationLanguage::Text_label_earning},
        {"Text_label_bonus_reward", &ApplicationLanguage::Text_label_bonus_reward},
        {"Text_description_add_seconds", &ApplicationLanguage::Text_description_add_seconds},
        {"Text_description_speed_in", &ApplicationLanguage::Text_description_speed_in},
        {"Text_label_speed_up", &ApplicationLanguage::Text_label_speed_up},
        {"Text_label_watch_ads", &ApplicationLanguage::Text_label_watch_ads},
        {"Text_label_shop", &ApplicationLanguage::Text_label_shop},
        {"Text_label_item", &ApplicationLanguage::Text_label_item},
        {"Text_label_other", &ApplicationLanguage::Text_label_other},
        {"Text_label_exchange", &ApplicationLanguage::Text_label_exchange},
        {"Text_label_currency_exchange", &ApplicationLanguage::Text_label_currency_exchange},
        {"Text_label_min", &ApplicationLanguage::Text_label_min},
        {"Text_label_max", &ApplicationLanguage::Text_label_max},
        {"Text_label_diamond_shop", &ApplicationLanguage::Text_label_diamond_shop},
        {"Text_label_owned", &ApplicationLanguage::Text_label_owned},
        {"Text_description_mission_merge", &ApplicationLanguage::Text_description_mission_merge},
        {"Text_description_mission_get_bonus",
         &ApplicationLanguage::Text_description_mission_get_bonus},
        {"Text_description_mission_own_item",
         &ApplicationLanguage::Text_description_mission_own_item},
        {"Text_description_wheel_lucky_times",
         &ApplicationLanguage::Text_description_wheel_lucky_times},
        {"Text_label_super_merge", &ApplicationLanguage::Text_label_super_merge},
        {"Text_description_BestScore", &ApplicationLanguage::Text_description_BestScore},
        {"Text_description_HighScore", &ApplicationLanguage::Text_description_HighScore},
        {"Text_description_Reward", &ApplicationLanguage::Text_description_Reward},
        {"Text_description_RoundPlay", &ApplicationLanguage::Text_description_RoundPlay},
        {"Text_description_Score", &ApplicationLanguage::Text_description_Score},
        {"Text_label_Challenge", &ApplicationLanguage::Text_label_Challenge},
        {"Text_label_ChallengeLv", &ApplicationLanguage::Text_label_ChallengeLv},
        {"Text_label_GameOver", &ApplicationLanguage::Text_label_GameOver},
        {"Text_description_Over", &ApplicationLanguage::Text_description_Over},
        {"Text_label_get_three_reward", &ApplicationLanguage::Text_label_get_three_reward},
        {"Text_label_TapToPlay", &ApplicationLanguage::Text_label_TapToPlay},
        {"Text_label_ExtraChallenge", &ApplicationLanguage::Text_label_ExtraChallenge},
        {"Text_label_Mode1", &ApplicationLanguage::Text_label_Mode1},
        {"Text_label_Mode1Lv", &ApplicationLanguage::Text_label_Mode1Lv},
        // The names under the HUD's missions and box buttons.
        {"Text_label_missions", &ApplicationLanguage::Text_label_missions},
        {"Text_label_box", &ApplicationLanguage::Text_label_box},
        // The comfort panel and the offline panel's account of the amount.
        {"Text_label_comfort", &ApplicationLanguage::Text_label_comfort},
        {"Text_label_numbers", &ApplicationLanguage::Text_label_numbers},
        {"Text_label_reduced_motion", &ApplicationLanguage::Text_label_reduced_motion},
        {"Text_label_larger_text", &ApplicationLanguage::Text_label_larger_text},
        {"Text_label_battery_saver", &ApplicationLanguage::Text_label_battery_saver},
        {"Text_description_offline_time", &ApplicationLanguage::Text_description_offline_time},
        {"Text_description_offline_percent",
         &ApplicationLanguage::Text_description_offline_percent},
        {"Text_description_offline_profit", &ApplicationLanguage::Text_description_offline_profit},
        {"Text_description_offline_spins", &ApplicationLanguage::Text_description_offline_spins},
        {"Text_description_offline_bonus_ready",
         &ApplicationLanguage::Text_description_offline_bonus_ready},
        {"Text_description_offline_multipliers_ended",
         &ApplicationLanguage::Text_description_offline_multipliers_ended},
        // The two groups of the missions panel.
        {"Text_label_daily_missions", &ApplicationLanguage::Text_label_daily_missions},
        {"Text_label_normal_missions", &ApplicationLanguage::Text_label_normal_missions},
        // The swing challenge's back question, look shop and tutorial.
        {"Text_description_swing_back", &ApplicationLanguage::Text_description_swing_back},
        {"Text_label_yes", &ApplicationLanguage::Text_label_yes},
        {"Text_label_no", &ApplicationLanguage::Text_label_no},
        {"Text_label_swing_looks", &ApplicationLanguage::Text_label_swing_looks},
        {"Text_description_swing_selected", &ApplicationLanguage::Text_description_swing_selected},
        {"Text_description_swing_no_gems", &ApplicationLanguage::Text_description_swing_no_gems},
        {"Text_description_swing_purchased",
         &ApplicationLanguage::Text_description_swing_purchased},
        {"Text_description_swing_tutorial", &ApplicationLanguage::Text_description_swing_tutorial},
        {"Text_label_got_it", &ApplicationLanguage::Text_label_got_it},
        {"Text_label_swing_again", &ApplicationLanguage::Text_label_swing_again},
        {"Text_label_swing_rate", &ApplicationLanguage::Text_label_swing_rate},
        // The racing challenge's screens, carousel and share panel.
        {"Text_label_racing_level", &ApplicationLanguage::Text_label_racing_level},
        {"Text_label_racing_play", &ApplicationLanguage::Text_label_racing_play},
        {"Text_description_racing_tutorial",
         &ApplicationLanguage::Text_description_racing_tutorial},
        {"Text_label_racing_victory", &ApplicationLanguage::Text_label_racing_victory},
        {"Text_label_racing_failure", &ApplicationLanguage::Text_label_racing_failure},
        {"Text_label_racing_claim", &ApplicationLanguage::Text_label_racing_claim},
        {"Text_label_racing_double", &ApplicationLanguage::Text_label_racing_double},
        {"Text_label_racing_back", &ApplicationLanguage::Text_label_racing_back},
        {"Text_label_racing_restart", &ApplicationLanguage::Text_label_racing_restart},
        {"Text_description_racing_max_speed",
         &ApplicationLanguage::Text_description_racing_max_speed},
        {"Text_description_racing_grab_reward",
         &ApplicationLanguage::Text_description_racing_grab_reward},
        {"Text_description_racing_reward_in",
         &ApplicationLanguage::Text_description_racing_reward_in},
        {"Text_label_racing_cars", &ApplicationLanguage::Text_label_racing_cars},
        {"Text_label_racing_select", &ApplicationLanguage::Text_label_racing_select},
        {"Text_label_racing_unlock", &ApplicationLanguage::Text_label_racing_unlock},
        {"Text_label_racing_locked", &ApplicationLanguage::Text_label_racing_locked},
        {"Text_label_racing_share", &ApplicationLanguage::Text_label_racing_share},
        {"Text_description_racing_share", &ApplicationLanguage::Text_description_racing_share},
        {"Text_description_racing_saved", &ApplicationLanguage::Text_description_racing_saved},
        {"Text_description_racing_not_saved",
         &ApplicationLanguage::Text_description_racing_not_saved},
        {"Text_description_racing_back_question",
         &ApplicationLanguage::Text_description_racing_back_question},
        {"Text_label_racing_congrats", &ApplicationLanguage::Text_label_racing_congrats},
        {"Text_label_racing_still", &ApplicationLanguage::Text_label_racing_still},
        {"Text_label_racing_clip", &ApplicationLanguage::Text_label_racing_clip},
        {"Text_description_racing_nothing", &ApplicationLanguage::Text_description_racing_nothing},
        {"Text_label_racing_on", &ApplicationLanguage::Text_label_racing_on},
        {"Text_label_racing_off", &ApplicationLanguage::Text_label_racing_off},
        {"Text_label_racing_leaderboard", &ApplicationLanguage::Text_label_racing_leaderboard},
        {"Text_label_racing_achievements", &ApplicationLanguage::Text_label_racing_achievements},
        {"Text_description_racing_services_unavailable",
         &ApplicationLanguage::Text_description_racing_services_unavailable},
        {"Text_description_racing_store", &ApplicationLanguage::Text_description_racing_store},
        {"Text_label_racing_override", &ApplicationLanguage::Text_label_racing_override},
        {"Text_description_racing_override_refused",
         &ApplicationLanguage::Text_description_racing_override_refused},
        // The saved games panel: copies, export and import.
        {"Text_label_saved_games", &ApplicationLanguage::Text_label_saved_games},
        {"Text_label_export_save", &ApplicationLanguage::Text_label_export_save},
        {"Text_label_import_save", &ApplicationLanguage::Text_label_import_save},
        {"Text_label_file", &ApplicationLanguage::Text_label_file},
        {"Text_label_clipboard", &ApplicationLanguage::Text_label_clipboard},
        {"Text_description_backup_row", &ApplicationLanguage::Text_description_backup_row},
        {"Text_description_no_backups", &ApplicationLanguage::Text_description_no_backups},
        {"Text_description_restore_question",
         &ApplicationLanguage::Text_description_restore_question},
        {"Text_description_import_question",
         &ApplicationLanguage::Text_description_import_question},
        {"Text_description_save_summary", &ApplicationLanguage::Text_description_save_summary},
        {"Text_description_save_exported", &ApplicationLanguage::Text_description_save_exported},
        {"Text_description_save_copied", &ApplicationLanguage::Text_description_save_copied},
        {"Text_description_export_failed", &ApplicationLanguage::Text_description_export_failed},
        {"Text_description_import_missing", &ApplicationLanguage::Text_description_import_missing},
        {"Text_description_import_not_save",
         &ApplicationLanguage::Text_description_import_not_save},
        {"Text_description_import_version", &ApplicationLanguage::Text_description_import_version},
        {"Text_description_import_checksum",
         &ApplicationLanguage::Text_description_import_checksum},
        {"Text_description_import_values", &ApplicationLanguage::Text_description_import_values},
        {"Text_description_import_empty", &ApplicationLanguage::Text_description_import_empty},
        {"Text_description_copy_unusable", &ApplicationLanguage::Text_description_copy_unusable},
        {"Text_description_replace_failed", &ApplicationLanguage::Text_description_replace_failed},
        {"Text_description_game_unchanged", &ApplicationLanguage::Text_description_game_unchanged},
        {"Text_description_save_replaced", &ApplicationLanguage::Text_description_save_replaced},
        {"Text_description_save_damaged", &ApplicationLanguage::Text_description_save_damaged},
        {"Text_description_save_unavailable",
         &ApplicationLanguage::Text_description_save_unavailable},
        {"Text_description_save_restored", &ApplicationLanguage::Text_description_save_restored},
        // The zig-zag challenge's HUD entry, panels, messages, start text and garage.
        {"Text_label_Mode3", &ApplicationLanguage::Text_label_Mode3},
        {"Text_label_zigzag_pause", &ApplicationLanguage::Text_label_zigzag_pause},
        {"Text_label_zigzag_play", &ApplicationLanguage::Text_label_zigzag_play},
        {"Text_label_zigzag_back", &ApplicationLanguage::Text_label_zigzag_back},
        {"Text_label_zigzag_game_over", &ApplicationLanguage::Text_label_zigzag_game_over},
        {"Text_label_zigzag_victory", &ApplicationLanguage::Text_label_zigzag_victory},
        {"Text_description_zigzag_score", &ApplicationLanguage::Text_description_zigzag_score},
        {"Text_description_zigzag_high_score",
         &ApplicationLanguage::Text_description_zigzag_high_score},
        {"Text_label_zigzag_continue", &ApplicationLanguage::Text_label_zigzag_continue},
        {"Text_label_zigzag_restart", &ApplicationLanguage::Text_label_zigzag_restart},
        {"Text_label_zigzag_double", &ApplicationLanguage::Text_label_zigzag_double},
        {"Text_description_zigzag_faster", &ApplicationLanguage::Text_description_zigzag_faster},
        {"Text_description_zigzag_great", &ApplicationLanguage::Text_description_zigzag_great},
        {"Text_description_zigzag_keep_going",
         &ApplicationLanguage::Text_description_zigzag_keep_going},
        {"Text_label_zigzag_click_start", &ApplicationLanguage::Text_label_zigzag_click_start},
        {"Text_label_zigzag_tap_start", &ApplicationLanguage::Text_label_zigzag_tap_start},
        {"Text_label_zigzag_press_start", &ApplicationLanguage::Text_label_zigzag_press_start},
        {"Text_label_zigzag_garage", &ApplicationLanguage::Text_label_zigzag_garage},
        {"Text_label_zigzag_sound", &ApplicationLanguage::Text_label_zigzag_sound},
    };
    return keys;
}

// Gives the loader the bare keys in table order, as strings of their own, so the service needs to
// know nothing about the fields. The list is built anew on each call and always matches the rows
// in Keys, with Text_description_no_more_ads first and Text_label_zigzag_sound last.
std::vector<std::string> ApplicationLanguage::KeyNames() {
    std::vector<std::string> names;
    for (const TextKey& entry : Keys()) {
        names.emplace_back(entry.key);
    }
    return names;
}

std::string ApplicationLanguage::DefaultDataDir() {
    // LAPYARD_SOURCE_DIR must be a string literal, since the compiler joins the two neighbouring
    // literals: a value of "/work/game" gives "/work/game/data". The path is fixed at build time,
    // so a program that runs without the source tree has to call LoadResources with its own
    // directory before this object awakes.
    return LAPYARD_SOURCE_DIR "/data";
}

// Loads into the shared service; copying the texts into the fields is left to LoadLanguage. Code
// that loads a different directory later must therefore see to it that LoadLanguage runs before
// screens read the fields. On false, the caller gets the reason in error and decides what to do
// with it.
bool ApplicationLanguage::LoadResources(const std::string& dataDir, std::string& error) {
    return LocalizationService::Manager().Load(dataDir + "/" + ResourceFile, KeyNames(), error);
}

// Turns the id into its code and takes the string path, so both overloads refuse and store in the
// same way.
bool ApplicationLanguage::ChangeLanguage(LanguageEnums::LanguageId id) {
    return ChangeLanguage(LanguageEnums::GetLanguageKey(id));
}

// Switches the service first and stores the code second. The fields are not refilled here: that
// happens through the subscription made in OnSingletonAwake. Without that subscription the choice
// is still stored, but the fields keep the texts of the last LoadLanguage until someone calls it.
bool ApplicationLanguage::ChangeLanguage(const std::string& code) {
    // The service decides whether a code is acceptable. On a refusal neither PlayerData nor the
    // save is touched, so the earlier choice is still there at the next start.
    if (!LocalizationService::Manager().ChangeLanguage(code)) {
        return false;
    }
    // The value has to be set before the save call, which takes no argument and so can only write
    // what PlayerData already holds.
    PlayerData::DefaultLanguage = code;
    PlayerData::SaveDefaultLanguage();
    return true;
}

// Counts the service's list on each call instead of keeping a number, so it follows whatever the
// loaded texts support. The cast only turns the unsigned size into the int that callers use for
// indexes and loops.
int ApplicationLanguage::GetSizeLanguage() {
    return static_cast<int>(GetSupportLanguage().size());
}

// Passes on the service's list by reference and not as a copy. A caller that needs the cultures
// beyond a later load should copy them first.
const std::vector<CultureInfo>& ApplicationLanguage::GetSupportLanguage() {
    return LocalizationService::Manager().GetSupportedCultures();
}

// Copies the text of each key in the service's current culture over the old string in its field.
// Code that holds a reference to a field sees the new text, while a copy taken earlier, such as
// one already put on a label, stays in the old language until its owner reacts to the event. The
// fields are plain statics written without a lock, so a reload must not overlap with reads on
// another thread.
void ApplicationLanguage::LoadLanguage() {
    const LocalizationService& service = LocalizationService::Manager();
    for (const TextKey& entry : Keys()) {
        *entry.field = service.GetText(entry.key);
    }
    // Recorded before the event goes out, so a listener that asks CurrentLanguage while it
    // refreshes gets the code that belongs to the new texts.
    g_LoadedLanguage = service.CurrentCulture();
    // Posted last, after the whole loop. If it went out earlier, a listener that reads the fields
    // at once could show some texts in the new language and others in the old one.
    PostRefreshLanguage();
}

// Names the language that the fields were last filled from, which is not necessarily the one the
// service has selected; the two agree right after LoadLanguage. The reference is to the global
// itself, so a caller that wants to compare before and after a change must keep a copy.
const std::string& ApplicationLanguage::CurrentLanguage() {
    return g_LoadedLanguage;
}

// Reads the field, not the service, so the answer is as old as the last LoadLanguage. A key
// without a row comes back as it was given, which puts the key itself on the screen: asking for
// "Shop" returns "Shop", while "Text_label_shop" returns the translated text. A known key before
// the first fill gives an empty string and not the key. The search runs through the rows from the
// top, so code that needs a text every frame does better to read the field directly.
std::string ApplicationLanguage::GetText(std::string_view key) {
    for (const TextKey& entry : Keys()) {
        // Compares characters over the full length, not addresses, so a key put together at run
        // time matches as well as a literal does. "Text_label_min" does not match the row
        // "Text_label_missions".
        if (key == entry.key) {
            return *entry.field;
        }
    }
    // The view owns no characters, so the key is copied into a string that stays valid after the
    // caller's buffer is gone.
    return std::string(key);
}

// Start order: texts loaded, subscription made, language selected. Selecting before subscribing
// would change the service without this object's callback running, and the fields would stay empty
// until something else called LoadLanguage.
void ApplicationLanguage::OnSingletonAwake() {
    _LocalizationManager = &LocalizationService::Manager();
    // Texts that were loaded earlier are kept. This lets a host or a test call LoadResources with
    // its own directory first; loading again here would put the default directory's texts in their
    // place.
    if (!_LocalizationManager->IsLoaded()) {
        std::string error;
        if (!LoadResources(DefaultDataDir(), error)) {
            // A failed load is logged and start-up goes on: the subscription and the language
            // selection below still take place, so a later successful load finds the callback
            // already registered.
            Log::Error(kLogPrefix + error);
        }
    }
    // LoadLanguage is static and the lambda captures nothing, so the callback holds no pointer to
    // this object. The returned handle is kept in a member because OnSingletonDestroy has to let
    // go of it.
    _LanguageChanged = _LocalizationManager->SubscribeLanguageChanged([] { LoadLanguage(); });
    // A stored code the game does not know (a damaged or foreign save) must still leave
    // the interface readable.
    const std::string& stored = PlayerData::DefaultLanguage;
    // This test only decides whether a warning is logged; the selection below runs in both cases.
    // The reference reads PlayerData's own string and no line here assigns to it, so an
    // unsupported code stays stored until ChangeLanguage accepts another one.
    if (!_LocalizationManager->IsSupported(stored)) {
        Log::Warning(std::string(kLogPrefix) + "stored language \"" + stored +
                     "\" is not supported; showing English");
    }
    // Going from code to id and back hands the service a code that LanguageEnums produces, not the
    // raw stored text. For an unknown code, the English promised in the warning depends on the id
    // that GetLanguageId falls back to, so the two must be kept in step. The service is called
    // directly, because this class's own ChangeLanguage would also write the save at every start.
    _LocalizationManager->ChangeLanguage(
        LanguageEnums::GetLanguageKey(LanguageEnums::GetLanguageId(stored)));
}

// Gives up the subscription before the pointer to the service. The static fields and the recorded
// language keep their last values, so screens that outlive this object still have texts to read.
// LoadLanguage can also still be called directly; PostRefreshLanguage then turns to the dispatcher
// if there is no instance left.
void ApplicationLanguage::OnSingletonDestroy() {
    _LanguageChanged.reset();
    // The service is the shared one from Manager and is only borrowed here, so the pointer is
    // cleared and nothing is deleted.
    _LocalizationManager = nullptr;
}
