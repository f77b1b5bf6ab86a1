#pragma once

#include "engine/core/date_time.h"
#include "engine/core/per_run.h"

/// Tuning that the whole game shares.
namespace Constants {

// Frame rate, levels and progress
inline constexpr int DEFAULT_TARGET_FPS = 60;
inline constexpr int STARTER_LEVELS = 4;
inline constexpr int INTRO_LEVELS = 8;
inline constexpr int MIN_LEVEL_TO_SKIP_GAME_ANIMATION = 1;
inline constexpr int MIN_REQUIRED_MINUTES_TO_ACTIVATE_TUTORIAL = 10;
inline constexpr float TUTORIAL_STEP_DELAY = 0.5f;
/// The start funnel's step once the first level has opened: the first bubble pop is told only from there.
inline constexpr int START_FLOW_STEP_BEFORE_FIRST_POP = 3;
inline constexpr int MAX_ULTIMATE_LEVEL = 8000;
inline constexpr int SCORE_PER_BONUS_LEVEL = 1;
inline constexpr int BOOSTER_UNLOCK_LEVEL = 7;
inline constexpr int RANKING_SYSTEM_LEVEL_LIMIT = 1500;
inline constexpr char LAST_BIG_UPDATE_VERSION[] = "3.4.0";
inline constexpr int GAMEPLAY_HISTORY_LIMIT = 40;
inline constexpr int GAMEPLAY_HISTORY_CALCULATION_LIMIT = 20;
inline constexpr float HARD_GAME_VALUE = 1.05f;
inline constexpr float EASY_GAME_VALUE = 0.75f;

// Level prizes (gold)
inline constexpr int NORMAL_LEVEL_PRIZE = 30;
inline constexpr int HARD_LEVEL_PRIZE = 100;
inline constexpr int VERY_HARD_LEVEL_PRIZE = 150;
inline constexpr int BONUS_LEVEL_PRIZE = 100;

// Economy limits and prices (gold)
inline constexpr int MAXIMUM_GOLD_COUNT = 500000;
inline constexpr int MAXIMUM_INVENTORY_ITEM_COUNT = 99;
inline constexpr int EXTRA_HORIZONTAL_ROCKET_COST = 900;
inline constexpr int EXTRA_CROSS_ROCKET_COST = 1500;
inline constexpr int EXTRA_BOMB_COST = 1900;
inline constexpr int EXTRA_POP_ONE_COST = 1900;
inline constexpr int EXTRA_POP_AREA_COST = 3900;
inline constexpr int EXTRA_SHUFFLE_COST = 1900;
inline constexpr int EXTRA_LIVE_COST = 900;
inline constexpr int CREATE_TEAM_COST = 100;
inline constexpr int DEFAULT_MAX_LIFE_COUNT = 5;
inline constexpr int EXTRA_MAX_LIFE_COUNT = 8;

// Menu
inline constexpr float MENU_CAMERA_MAX_ORTHOGRAPHIC_SIZE = 11.35f;
inline constexpr float MENU_CAMERA_DEFAULT_ORTHOGRAPHIC_SIZE = 10.24f;
inline constexpr float DEFAULT_SCREEN_RATIO = 0.56f;
inline constexpr float MENU_PANEL_SWIPE_DURATION = 0.3f;
inline constexpr int MENU_FLOW_MAX_POP_UP_LIMIT = 9;
inline constexpr int MENU_FLOW_MAX_TUTORIAL_LIMIT = 1;
inline constexpr int FACEBOOK_FOLLOW_POPUP_START_LEVEL = 55;
inline constexpr int INSTAGRAM_FOLLOW_POPUP_START_LEVEL = 85;
inline constexpr float WAITING_PAYMENT_ANIMATION_DURATION = 1;

// Ads
inline constexpr int INTERSTITIAL_ADS_DEFAULT_START_LEVEL = 200;
inline constexpr int INTERSTITIAL_ADS_START_LEVEL_FOR_TIER_3 = 30;
inline constexpr int INTERSTITIAL_ADS_COOLDOWN = 300;         // seconds
inline constexpr int EXTRA_MOVES_REWARDED_AD_COOLDOWN = 3600; // seconds
inline constexpr int MIN_REQUIRED_LEVEL_TO_LOAD_REWARDED_AD = 15;

// Play field geometry (world units unless noted)
inline constexpr float BUBBLE_OVERLAP_RADIUS_MIN = 0.75f;
inline constexpr float BUBBLE_OVERLAP_RADIUS_MAX = 0.85f;
inline constexpr int MERGED_BUBBLES_MIN_LIMIT = 4;
inline constexpr int MERGED_BUBBLES_MAX_LIMIT = 16;
inline constexpr float BOOSTER_RADIUS_THRESHOLD = 0.15f;
inline constexpr float BOOSTER_EFFECT_DISTANCE = 22;
inline constexpr float BOOSTER_AFFECTED_NEIGHBORS_DISTANCE = 2;
inline constexpr float BOOSTER_MERGE_DURATION = 0.35f;
inline constexpr float BOMB_SMALL_OVERLAP_RADIUS = 3.5f;
inline constexpr float BOMB_MEDIUM_OVERLAP_RADIUS = 6.5f;
inline constexpr float BOMB_LARGE_OVERLAP_RADIUS = 20;
inline constexpr float TNT_OVERLAP_RADIUS = 2;
inline constexpr float ROCKET_OVERLAP_DISTANCE_MULTIPLIER = 3;
inline constexpr float COLORTUBE_OVERLAP_RADIUS = 10;
inline constexpr float MISSILEPACK_OVERLAP_RADIUS = 17;
inline constexpr float SAFE_POSITION_OVERLAP_RADIUS = 7;
inline constexpr float SAFE_POSITION_NEIGHBOUR_OVERLAP_RADIUS = 0.85f;
inline constexpr float GROUND_OFFSET_Y = -0.35f;
inline constexpr float TNT_POP_DELAY = 0.4f;
inline constexpr float POP_AREA_RADIUS = 3;
inline constexpr float WATER_SYSTEM_STEP_SIZE = 1.5f;
inline constexpr float CURVED_PATH_SPEED = 35;

// Pop priorities (higher pops first)
inline constexpr int CUSTOM_SHAPED_LISTENER_UNIT_POP_PRIORITY = 6;
inline constexpr int PADLOCK_LISTENER_UNIT_POP_PRIORITY = 5;
inline constexpr int GOALUI_LISTENER_UNIT_POP_PRIORITY = 4;
inline constexpr int DUCK_POP_PRIORITY = 3;
inline constexpr int BOOSTER_POP_PRIORITY = 2;
inline constexpr int TNT_POP_PRIORITY = 1;

// Unit identity hash multipliers
inline constexpr int UNIT_TYPE_HASH_MULTIPLIER = 10000000;
inline constexpr int UNIT_COLOR_HASH_MULTIPLIER = 100000;
inline constexpr int BOOSTER_TYPE_HASH_MULTIPLIER = 10000;
inline constexpr int UNIT_STATE_HASH_MULTIPLIER = 100;

// Other features
inline constexpr int MINI_GAME_SKIP_COUNT_THRESHOLD = 2;
inline constexpr char ZUDORIV_TEXT_COLOR[] = "#FFDE69FF";
inline constexpr char INVISIBLE_TEXT_COLOR_TAG_START[] = "<color=#FFFFFF00>";
inline constexpr char INVISIBLE_TEXT_COLOR_TAG_END[] = "</color>";

inline constexpr int MIN_MOVE_COUNT = 15;

/// A Monday, from which weekly quests and offers number their weeks.
inline const DateTime ZERO_POINT_OF_WEEKLY_PERIOD = DateTime::Utc(2022, 1, 3, 8);

/// How far a bubble reaches for the others of its group. It grows with the player's difficulty rank, 1 to 4: the
/// `BUBBLE_OVERLAP_RADIUS_MAX` is rank 3's, at which every normal level is played, and rank 4 reaches a step beyond it.
inline PerRun<float> BUBBLE_OVERLAP_RADIUS;

inline void SetBubbleOverlapRadius(int userRank) {
    constexpr float STEP = (BUBBLE_OVERLAP_RADIUS_MAX - BUBBLE_OVERLAP_RADIUS_MIN) / 2;
    BUBBLE_OVERLAP_RADIUS = BUBBLE_OVERLAP_RADIUS_MIN + static_cast<float>(userRank - 1) * STEP;
}

} // namespace Constants
