/*
 * Names the menu's tabs and the social networks a player can follow.
 */
#pragma once

#include "engine/core/named_enum.h"

NAMED_ENUM(MenuTabType, Store, Leaderboard, Home, Team, MiniGames);
NAMED_ENUM(SocialType, Instagram, Facebook);
