/*
 * Compile-time limits, periods and messages, declared `inline` so that the files including them
 * share one definition of each. Changing a value here changes the behaviour of its users when they
 * are next compiled, as with the check period that `ConnectionValidator` loads into its timer.
 */
#pragma once

/// The limits of the game server and its services. Durations are in seconds.
namespace ZubZorphAPI::Constants {

inline constexpr int WEB_REQUEST_TIMEOUT = 25;
inline constexpr int CONNECTION_VALIDATION_PERIOD = 5;
inline constexpr int FACEBOOK_LOGIN_INFO_LEVEL = 42;
inline constexpr int AUTO_LOGIN_LEVEL = 8;
inline constexpr int TEAM_MIN_REQUIRED_LEVEL = 20;
inline constexpr int TEAM_NOTIFICATION_REQUIRED_LEVEL = 39;
inline constexpr int TEAM_MAX_MEMBER_COUNT = 50;
inline constexpr int NICKNAME_SET_COUNT_LIMIT = 5;
inline constexpr int TEAM_CHAT_PAGE_LIMIT = 15;
inline constexpr int TEAM_CHAT_MESSAGE_CHARACTER_LIMIT = 250;
inline constexpr char INVENTORY_KEY_BUG[] = "bug";
inline constexpr char INVENTORY_KEY_EVENT[] = "event";
inline constexpr int MAX_NUMBER_OF_SYNC_AVATAR_LOAD_REQUESTS = 4;
inline constexpr int LEADERBOARD_MIN_REQUIRED_LEVEL = 54;
inline constexpr int LEADERBOARD_NOTIFICATION_REQUIRED_LEVEL = 70;
inline constexpr int MAX_RANK_ON_LEADERBOARD = 9999;
// In seconds like the others, so 300 is five minutes.
inline constexpr int NEW_LEADERBOARD_REQUEST_DURATION = 300;
// `ErrorCodes::UNKNOWN_ERROR` holds the same text in its own copy; keep the two equal.
inline constexpr char UNKNOWN_ERROR[] = "Error Occured. Try Again Later.";
// The trailing space is part of the text, so an exact comparison must include it.
inline constexpr char REPEATEDLY_REQUEST_ERROR[] =
    "Already running process. Please wait until previous request is completed. ";

} // namespace ZubZorphAPI::Constants
