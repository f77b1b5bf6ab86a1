#pragma once

#include "engine/core/named_enum.h"

namespace InGameEvents {

/// The kinds of live event. The numbers are stored and sent.
NAMED_ENUM(InGameEventType, JigsawPuzzle = 1, WateryLevels = 4, CollectAndWin = 6, TrophyRace = 7, PiggyBank = 10,
           StrikeCup = 11, ZorphDuel = 12, SpeedRace = 13, OfferHunt = 14, FirstTryCollection = 15, ZudOriv = 16,
           TeamJourney = 17, QuickRace = 18, StreakRace = 19, PayAndProceed = 20, WeeklyContest = 21, StreakPath = 22,
           SurvivalRoad = 23, GoldRush = 24);

/// A completed event's time or goal is over, but it is still there, perhaps with a reward to claim.
NAMED_ENUM(InGameEventState, Passive, Active, Completed);

/// What started a run.
NAMED_ENUM(InGameEventActivationSource, None, InGameEventRemoteData, InGameEventCalendar);

/// What the player did with an event.
NAMED_ENUM(InGameEventEngagementType, Attend, Win, Fail, Complete);

/// The checks that an event has passed on its way to starting.
NAMED_ENUM(ActivationDependency, None = 0, VersionValidated = 2, LevelValidated = 4, InGameEventStateValidated = 8,
           AddressableAssetsValidated = 16, TimeValidated = 32, PeriodValidated = 64, EventDependenciesValidated = 128);
FLAG_OPERATORS(ActivationDependency);

} // namespace InGameEvents
