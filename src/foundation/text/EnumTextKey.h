/*
 * Defines the text keys twice: as a macro list, which produces the names and the count, and as an
 * enum written out by hand, which produces the numbers. The functions declared at the end join the
 * two by position, so a member's place in the macro list must equal its enum value. Any addition,
 * removal or move has to be made in both lists at the same place, or a key would look up another
 * key's text.
 */
#pragma once
// The fixed text keys of the code. Members are numbered from 1 in declaration order, and the
// name of a member is the key looked up in the text tables (common_play looks up "common_play").
// Keep the order: the numbers are part of the table of keys every text table must carry.
#include <array>
#include <optional>
#include <string_view>

namespace sl {

// The one list of members: the enum below and the name table are both written from it.
// clang-format off
#define SL_ENUM_TEXT_KEYS(X) \
    X(common_play) X(common_stage) X(common_level) X(common_notice) X(common_ok) X(common_cancel) \
    X(common_cancel2) X(common_yes) X(common_no) X(common_yes2) X(common_no2) X(common_claim) \
    X(settings_title) X(settings_music) X(settings_sound) X(settings_vibration) X(settings_on) X(settings_off) \
    X(settings_privacy) X(settings_language) X(language_en) X(language_zh) X(language_de) X(language_pt) \
    X(language_fr) X(language_es) X(language_id) X(language_zht) X(language_pl) X(language_it) X(language_kr) \
    X(language_jp) X(language_th) X(language_ar) X(common_continue) X(common_no_ads) X(common_reward) \
    X(common_completed) X(common_activity) X(dc_complete) X(common_difficulty) X(difficulty_easy) \
    X(difficulty_medium) X(difficulty_hard) X(difficulty_expert) X(common_time) X(game_over_title) \
    X(game_over_desc) X(game_over_btn) X(common_new_game) X(howtoplay_title) X(howtoplay_desc1) \
    X(howtoplay_desc2) X(howtoplay_desc3) X(guide_desc1) X(guide_desc2) X(guide_desc3) X(guide_button_skip) \
    X(common_mistake) X(common_howtoplay) X(error_limit) X(error_limit_desc) X(restart_desc) X(main_shop) \
    X(main_main) X(main_stage) X(level_number) X(level_target) X(level_score) X(store_best_offer) \
    X(store_popular) X(store_more) X(store_noads) X(store_first_purchase) X(store_starter_bundle) \
    X(store_more_offers) X(ad_freecoins) X(ad_get) X(stage_number) X(stage_range) X(stage_completed) \
    X(pause_title) X(pause_desc) X(fail_desc) X(fail_button) X(revive_title) X(revive_desc) \
    X(revive_ad_button) X(finish_title) X(finish_button) X(dailybonus_title) X(dailybonus_day) \
    X(dailybonus_expire) X(dailybonus_tap) X(ad_not_available) X(energy_full) X(energy_refill_title) \
    X(energy_next) X(energy_refill_desc) X(energy_refill_button) X(guide_finish1) X(guide_finish2) \
    X(stage_clear) X(level_chest) X(level_tap_to_play) X(level_victory) X(rateus_title) X(rateus_desc) \
    X(coming_soon) X(tap_to_close) X(double_claim) X(level_number2) X(level_score2) X(main_net_text1) \
    X(main_net_text2) X(noads_desc) X(ui_gdpr_title) X(ui_gdpr_desc) X(ui_gdpr_license_btn) \
    X(ui_gdpr_agree_btn) X(remove_ads_title) X(remove_ads_desc) X(restart_title) X(restart_btn_yes) \
    X(restart_btn_cancel) X(item_unlock) X(dc_month_1) X(dc_month_2) X(dc_month_3) X(dc_month_4) X(dc_month_5) \
    X(dc_month_6) X(dc_month_7) X(dc_month_8) X(dc_month_9) X(dc_month_10) X(dc_month_11) X(dc_month_12) \
    X(dc_title) X(dc_lock) X(dc_day_1) X(dc_day_2) X(dc_day_3) X(dc_day_4) X(dc_day_5) X(dc_day_6) X(dc_day_7) \
    X(dc_btn_start) X(dc_info_desc1) X(dc_info_desc2) X(dc_trophy_room) X(dc_info_title) X(dc_exit_sure) \
    X(dc_exit_desc) X(dc_exit_btn) X(dc_ad_initializing) X(common_collect) X(common_no_internet) \
    X(leaderboard_title) X(leaderboard_global) X(leaderboard_country) X(leaderboard_top) X(leaderboard_bottom) \
    X(profile_title) X(profile_name) X(profile_enter) X(profile_enter_name_tip) X(profile_chage_name_desc) \
    X(profile_button) X(auto_hint) X(profile_letters) X(profile_avatar) X(profile_confirm) X(tap_to_continue) \
    X(common_notice2) X(privacy_popup_desc) X(privacy_popup_service) X(privacy_popup_policy) X(common_close) \
    X(notification_desc1) X(notification_desc2) X(notification_desc3) X(common_award) X(common_event) \
    X(common_daily) X(common_events) X(common_play2) X(postcard_end_in) X(postcard_rule_title) \
    X(postcard_rule1) X(postcard_rule2) X(postcard_rule3) X(postcard_previous) X(postcard_reward_title) \
    X(postcard_reward) X(postcard_complete_title) X(postcard_complete) X(postcard_info_title) \
    X(postcard_info1) X(postcard_info2) X(postcard_info3) X(event_game_completed) X(postcard_next) \
    X(postcard_active) X(postcard_start_desc) X(postcard_end_title) X(postcard_end_time) X(postcard_end_desc) \
    X(game_over_desc_1) X(endless_restart) X(endless_failed) X(endless_lost) X(endless_info1) X(endless_info2) \
    X(endless_submit) X(endless_skip) X(endless_clear) X(endless_next) X(endless_score) X(endless_giveup) \
    X(stat_classic) X(stat_daily) X(stat_endless) X(stat_games) X(stat_time) X(stat_trophies) X(stat_streaks) \
    X(stat_progress) X(stat_scores) X(stat_games_started) X(stat_games_won) X(stat_win_rate) X(stat_best_time) \
    X(stat_average_time) X(stat_trophies_won) X(stat_no_mistakes) X(stat_best_win_streak) \
    X(stat_current_win_streak) X(stat_max_level) X(stat_current_level) X(stat_best_score) \
    X(stat_current_score) X(stat_reset_desc) X(stat_reset_btn) X(main_statistics) X(endless_this) \
    X(endless_best) X(endless_submit_btn) X(endless_turn) X(endless_auto_submit) X(endless_confirm) \
    X(like_us_desc) X(like_us_go) X(share_title) X(share_text_1) X(share_text_2) X(share_text_3) \
    X(settings_largefont) X(settings_division) X(common_loading) X(common_congrats) X(common_more) \
    X(rateus_submit) X(privacy_popup_policy_options)
// clang-format on

enum class EnumTextKey : int {
    // Only the first member has an explicit number; the rest count up from it. Starting at 1 keeps
    // 0 free, so a zero-initialised EnumTextKey names no member and textKeyName returns "" for it.
    common_play = 1, common_stage, common_level, common_notice, common_ok, common_cancel, common_cancel2,
    common_yes, common_no, common_yes2, common_no2, common_claim, settings_title, settings_music,
    settings_sound, settings_vibration, settings_on, settings_off, settings_privacy, settings_language,
    // The language names run from 21 (language_en) to 34 (language_ar). They are not alphabetical,
    // and sorting them would renumber them and part them from their names in the macro list.
    language_en, language_zh, language_de, language_pt, language_fr, language_es, language_id, language_zht,
    language_pl, language_it, language_kr, language_jp, language_th, language_ar, common_continue,
    common_no_ads, common_reward, common_completed, common_activity, dc_complete, common_difficulty,
    // The four difficulty names are consecutive, 42 to 45, from easy to expert. A member put
    // between them would push expert and everything after it up by one.
    difficulty_easy, difficulty_medium, difficulty_hard, difficulty_expert, common_time, game_over_title,
    game_over_desc, game_over_btn, common_new_game, howtoplay_title, howtoplay_desc1, howtoplay_desc2,
    howtoplay_desc3, guide_desc1, guide_desc2, guide_desc3, guide_button_skip, common_mistake,
    common_howtoplay, error_limit, error_limit_desc, restart_desc, main_shop, main_main, main_stage,
    // level_number is 67 and level_number2 is 112: a digit at the end of a name is part of the key
    // text and says nothing about the value or about neighbouring members.
    level_number, level_target, level_score, store_best_offer, store_popular, store_more, store_noads,
    store_first_purchase, store_starter_bundle, store_more_offers, ad_freecoins, ad_get, stage_number,
    stage_range, stage_completed, pause_title, pause_desc, fail_desc, fail_button, revive_title, revive_desc,
    revive_ad_button, finish_title, finish_button, dailybonus_title, dailybonus_day, dailybonus_expire,
    dailybonus_tap, ad_not_available, energy_full, energy_refill_title, energy_next, energy_refill_desc,
    // energy_refill_button is 100, a handy point for checking by hand that both lists still agree:
    // it must also be the hundredth entry of the macro list.
    energy_refill_button, guide_finish1, guide_finish2, stage_clear, level_chest, level_tap_to_play,
    level_victory, rateus_title, rateus_desc, coming_soon, tap_to_close, double_claim, level_number2,
    level_score2, main_net_text1, main_net_text2, noads_desc, ui_gdpr_title, ui_gdpr_desc,
    ui_gdpr_license_btn, ui_gdpr_agree_btn, remove_ads_title, remove_ads_desc, restart_title,
    // The months start here at 127 and run on without a gap to 138 on the next line, so the value
    // of dc_month_m is 126 + m; month 4 is 130.
    restart_btn_yes, restart_btn_cancel, item_unlock, dc_month_1, dc_month_2, dc_month_3, dc_month_4,
    dc_month_5, dc_month_6, dc_month_7, dc_month_8, dc_month_9, dc_month_10, dc_month_11, dc_month_12,
    // The days are consecutive as well: dc_day_d has the value 140 + d, from 141 to 147. Keep the
    // run unbroken and in order.
    dc_title, dc_lock, dc_day_1, dc_day_2, dc_day_3, dc_day_4, dc_day_5, dc_day_6, dc_day_7, dc_btn_start,
    dc_info_desc1, dc_info_desc2, dc_trophy_room, dc_info_title, dc_exit_sure, dc_exit_desc, dc_exit_btn,
    dc_ad_initializing, common_collect, common_no_internet, leaderboard_title, leaderboard_global,
    leaderboard_country, leaderboard_top, leaderboard_bottom, profile_title, profile_name, profile_enter,
    // The spelling profile_chage_name_desc is itself the text that is looked up. Changing a letter
    // here or in the macro list changes the key, and the text tables would have to change with it.
    profile_enter_name_tip, profile_chage_name_desc, profile_button, auto_hint, profile_letters,
    profile_avatar, profile_confirm, tap_to_continue, common_notice2, privacy_popup_desc,
    privacy_popup_service, privacy_popup_policy, common_close, notification_desc1, notification_desc2,
    notification_desc3, common_award, common_event, common_daily, common_events, common_play2,
    // The postcard names begin at 188 but are not one unbroken run: event_game_completed, with
    // 202, stands among them. A range test on the values would therefore take in a key of another
    // prefix.
    postcard_end_in, postcard_rule_title, postcard_rule1, postcard_rule2, postcard_rule3, postcard_previous,
    postcard_reward_title, postcard_reward, postcard_complete_title, postcard_complete, postcard_info_title,
    postcard_info1, postcard_info2, postcard_info3, event_game_completed, postcard_next, postcard_active,
    postcard_start_desc, postcard_end_title, postcard_end_time, postcard_end_desc, game_over_desc_1,
    // Keys starting with "endless" come in two groups, 210 to 220 here and 246 to 251 further
    // down, because order follows the numbering and not the prefix.
    endless_restart, endless_failed, endless_lost, endless_info1, endless_info2, endless_submit,
    endless_skip, endless_clear, endless_next, endless_score, endless_giveup, stat_classic, stat_daily,
    stat_endless, stat_games, stat_time, stat_trophies, stat_streaks, stat_progress, stat_scores,
    // stat_games_started (230) and stat_games are separate keys although one name begins with the
    // other; lookup by name needs the whole name to match.
    stat_games_started, stat_games_won, stat_win_rate, stat_best_time, stat_average_time, stat_trophies_won,
    stat_no_mistakes, stat_best_win_streak, stat_current_win_streak, stat_max_level, stat_current_level,
    stat_best_score, stat_current_score, stat_reset_desc, stat_reset_btn, main_statistics, endless_this,
    endless_best, endless_submit_btn, endless_turn, endless_auto_submit, endless_confirm, like_us_desc,
    like_us_go, share_title, share_text_1, share_text_2, share_text_3, settings_largefont, settings_division,
    // The last member has the value 264. Adding a new one after it leaves every existing number as
    // it is; the macro list then needs the same name at its end, and the static_assert below must
    // name the new last member.
    common_loading, common_congrats, common_more, rateus_submit, privacy_popup_policy_options,
};

// Each list entry expands to "+1", so the compiler sums 0 +1 +1 and so on to 264. The count
// follows the macro list, not the enum, which is what gives the check below something to compare.
constexpr int EnumTextKeyCount = 0
#define SL_TEXT_KEY_COUNT(name) +1
    SL_ENUM_TEXT_KEYS(SL_TEXT_KEY_COUNT)
#undef SL_TEXT_KEY_COUNT
    ;

// Stops the build when one list has gained or lost a member and the other has not. It compares
// only the last value with the count, so two members swapped in one list still pass; the order has
// to be checked by eye.
static_assert(static_cast<int>(EnumTextKey::privacy_popup_policy_options) == EnumTextKeyCount,
              "the enum and the name table must list the same members");

// The key text of a member (its name); "" for a number outside the table.
std::string_view textKeyName(EnumTextKey key);
// The member whose name is the key, if any.
std::optional<EnumTextKey> textKeyFromName(std::string_view name);
// Every member in order of value (1 to EnumTextKeyCount).
const std::array<EnumTextKey, EnumTextKeyCount>& allTextKeys();

} // namespace sl
