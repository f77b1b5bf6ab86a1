/*
 * Message fragments paired with a search for them, so that a failure can be told by its wording.
 * The fragments must match the server's text letter for letter, including case and punctuation.
 */
#pragma once

#include "game/server/transport/models/envelope.h"

/// The fragments of the server's messages by which callers tell why a request failed.
namespace ErrorCodes {

inline constexpr char NO_INTERNET_CONNECTION[] = "No internet connection";
inline constexpr char CANT_KICK_TEAM_MEMBER_WHEN_EVENT_RUNS[] = "You can't kick a team member when the event runs";
// Short enough to occur in many messages; test for more specific reasons before this one.
inline constexpr char USER_NOT_FOUND[] = "not found";
inline constexpr char USER_ALREADY_EXIST[] = "already exists.";
inline constexpr char KICKED_FROM_TEAM[] = "has not been assigned a team";
inline constexpr char KICKED_FROM_TEAM_BEFORE[] = "kicked from this team before";
inline constexpr char CAPACITY_IS_FULL[] = "capacity is full";
inline constexpr char NOT_COLEADER_ANYMORE[] = "Only the team or the seat can";
inline constexpr char UNAUTHORIZED_REQUEST[] = "Unauthorized";
inline constexpr char USER_NOT_MEET_TEAM_REQUIRED_LEVEL[] = "the minimum defined for the user's level";
inline constexpr char MISSING_LIFE_REQUEST[] = "not active request";
// Contains `CAPACITY_IS_FULL` as well, so a message with this text matches both. Code that tells
// them apart must test this one first.
inline constexpr char COLEADER_CAPACITY_FULL[] = "founder member capacity is full.";
inline constexpr char LIFE_REQUEST_INVALID[] = "The user life request is invalid";
inline constexpr char CANT_GIVE_LIFE_OTHER_TEAM_MEMBER[] = "cannot give life to other team member";
inline constexpr char WAIT_TO_HELP_OTHERS[] = "1 hour after joining the team, you can see the life demands of the team";
inline constexpr char WAIT_TO_REQUEST_FROM_TEAM[] = "have to wait 4 hour before requesting lives!";
inline constexpr char UNKNOWN_ERROR[] = "Error Occured. Try Again Later.";
inline constexpr char AVATAR_NOT_FOUND[] = "No records were found according to your search criteria";
// Stops before the number, so the match holds whatever limit the server names.
inline constexpr char CHAT_MESSAGE_CHARACTER_LIMIT_EXCEEDED[] =
    "Message must be a string or array type with a maximum length of";

// False without an error, so a successful result can be passed directly. The fragment may stand
// anywhere in the message: "User not found" matches `USER_NOT_FOUND`, but "User Not Found" does
// not.
inline bool IsReasonOf(const std::optional<ZubZorphAPI::Models::Error>& error, std::string_view errorCode) {
    return error && error->message.find(errorCode) != std::string::npos;
}

} // namespace ErrorCodes
