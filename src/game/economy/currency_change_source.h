#pragma once

#include "engine/core/named_enum.h"

/// Who caused a change of a balance. Analytics get the name, stored records the number.
NAMED_ENUM(CurrencyChangeSource, Unknown, Debugger, InAppPurchase, PurchasableByCoinOfferItemUI, RewardedAdOfferItemUI,
           FreeCoinOfferItemUI, SpecialOffer, TrifoldOffer, ExtraMovesOffer, ExtraLivesOffer, ZudOriv, ZudOrivFree,
           ZudOrivVip, ZudOrivMenuBar, ZudOrivCompletePanel, MastersLeague, StreakRace, StrikeCup, QuickRace,
           PayAndProceed, LuckyDraw, LuckyDrawEnter, LuckyDrawContinue, SpeedRace, JigsawPuzzle, TrophyRace,
           CollectAndWin, FirstTryCollection, OfferHunt, TeamJourney, ZorphDuel, PiggyBank, WeeklyContest, StreakPath,
           SurvivalRoad, GoldRush, LevelDetailsInGamePanel, LevelDetailsInMenuPanel, UserLifeInventory,
           ExtraLifeInGamePanelUserLifeInventory, ExtraLifeInGamePanelRewardedAd, ExtraLifeInMenuPanelRewardedAd,
           ExtraLifeInMenuPanel, ExtraLifeInGamePanel, ExtraBoosterPanel, ContinuePanel, DailySpinPanel, DailyLifePanel,
           UpdateRewardPanel, Inventory, PowerUpBar, LevelComplete, LevelFail, LevelQuit, QuestSystem, DailyQuests,
           WeeklyQuests, MiniGameReward, MiniGameStageReward, SpecialLevelGift, SpecialTimePeriodGift,
           SocialFollowReward, SendLifeToTeam, CreateTeam, ZudOrivRewardFromTeam, LoginResult, AutoRefresh, DailyBonus);
