#pragma once

#include "game/events/framework/level/in_game_event_custom_field.h"

/// The streak path's page, whose message is all in its prefab.
class StreakPathCustomField : public InGameEventCustomField {};
