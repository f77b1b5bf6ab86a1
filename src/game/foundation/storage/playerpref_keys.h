/*
 * Gives each preference entry one constant, so that the code that writes an entry and the code
 * that reads it share a spelling. The constants carry neither type nor default: both come from the
 * call, as when `Settings` reads a bool with true as its default. They are inline arrays, one
 * object for the whole program, and convert to the `std::string_view` that `QZPlayerPrefs` takes.
 * Equal texts would mean one shared entry, so a new key needs a text that no other constant has.
 */
#pragma once

/// The keys of the preference store, by the area that writes them. Stored names never change.
namespace PlayerprefKeys {

// Foundation services
inline constexpr char readyToIncrease[] = "ReadyToIncrease";
inline constexpr char lastSubmittedLevel[] = "LastSubmittedLevel";
inline constexpr char ultimateModeLevelIndex[] = "UltimateModeLevelIndex";
inline constexpr char bonusLevelIndex[] = "BonusLevelIndex";
inline constexpr char bonusLevelScore[] = "BonusLevelScore";
inline constexpr char levelIndexType[] = "LevelIndexType";
// `InAppPurchaseData` and `InAppPurchaseAmount`, listed under other areas, are entries of their
// own. Writing one of the three leaves the others as they were.
inline constexpr char inAppPurchaseCount[] = "InAppPurchaseCount";
inline constexpr char sessionDaysData[] = "SessionDaysData";
// Not a shorter form of `SessionDaysData`: the two texts name separate entries.
inline constexpr char sessionData[] = "SessionData";
inline constexpr char isFirstSession[] = "IsFirstSession";
// Stands apart from `FirstSessionDate` among the analytics keys, so a value written under one is
// not found under the other.
inline constexpr char firstSessionTime[] = "FirstSessionTime";
inline constexpr char sessionScore[] = "SessionScore";
inline constexpr char isUserNameChanged[] = "IsUserNameChanged";
// `Settings` stores this switch and the next two as 1 or 0, and takes a missing entry as on. A
// changed text would therefore turn the music back on for a player who had switched it off.
inline constexpr char music[] = "Music";
inline constexpr char sound[] = "Sound";
// The stored value also goes to the haptics service when `Settings` starts and after each flip.
inline constexpr char haptic[] = "Haptic";
inline constexpr char gameActivityHistory[] = "GameActivityHistory";

// Level content
inline constexpr char levelTryCount[] = "LevelTryCount";
inline constexpr char rankingScore[] = "RankingScore";
// A second entry beside `RankingScore`; a change to one has to be written to the other separately
// if both are to agree.
inline constexpr char cachedRankingScore[] = "CachedRankingScore";
inline constexpr char guides[] = "Guides";
inline constexpr char gameplayHistory[] = "GameplayHistory";

// In-level interface
inline constexpr char amountOfGoldSpent[] = "AmountOfGoldSpent";
/// A continue paid for and not played yet, whose price comes back if its level is lost with the game.
inline constexpr char unplayedContinue[] = "UnplayedContinue";

// Economy
inline constexpr char lifeData[] = "LifeData";
// `ServerGoldCount` is a separate entry, so a write here leaves the server's figure as last
// learned.
inline constexpr char goldCount[] = "GoldCount";
// This entry and `LastLifeGiftDate` are two keys, despite their similar names.
inline constexpr char lastDailyLifeGiftTime[] = "LastDailyLifeGiftTime";
inline constexpr char lastLifeGiftDate[] = "LastLifeGiftDate";
inline constexpr char inventoryData[] = "InventoryData";
inline constexpr char inGameState[] = "InGameState";
inline constexpr char lastPlayedGameMode[] = "LastPlayedGameMode";
inline constexpr char userLifesFinished[] = "UserLifesFinished";
inline constexpr char cachedLevelGoldReward[] = "CachedLevelGoldReward";
inline constexpr char currencyChanges[] = "CurrencyChanges";
// This key and the next two share a beginning but not an entry: clearing one does not clear the
// others.
inline constexpr char collectedSpecialGiftDatas[] = "CollectedSpecialGiftDatas";
inline constexpr char collectedSpecialLevelIndexes[] = "CollectedSpecialLevelIndexes";
inline constexpr char collectedSpecialTimePeriodGifts[] = "CollectedSpecialTimePeriodGifts";
inline constexpr char lastReceivedAppVersion[] = "LastReceivedAppVersion";

// Start-up
inline constexpr char gdprAccepted[] = "GDPRAccepted";
inline constexpr char inGameEventSystemDate[] = "InGameEventSystemDate";
inline constexpr char addressableAssetBundleData[] = "AddressableAssetBundleData";
inline constexpr char addressableAssetCatalogVersion[] = "AddressableAssetCatalogVersion";
inline constexpr char lastSessionStartDate[] = "LastSessionStartDate";
inline constexpr char forceThisVersionToUpdate[] = "ForceThisVersionToUpdate";
inline constexpr char gameQuality[] = "GameQuality";
inline constexpr char levelRemoteDatas[] = "LevelRemoteDatas";
inline constexpr char alternateOffers[] = "AlternateOffers";
inline constexpr char timeControllerVersion[] = "TimeControllerVersion";
inline constexpr char clientTimer[] = "ClientTimer";
inline constexpr char clockLag[] = "ClockLag";
inline constexpr char lastSyncedServerTime[] = "LastSyncedServerTime";

// Menu
inline constexpr char boosterTutorial[] = "BoosterTutorial";
inline constexpr char rateUs[] = "RateUs";
inline constexpr char rateUsAskedLevels[] = "RateUsAskedLevels";
inline constexpr char waitingSocialRewardType[] = "WaitingSocialRewardType";
// Each network has its own `FollowClicked` and `PopupSeen` entries, so what is stored for one says
// nothing about the other.
inline constexpr char facebookFollowClicked[] = "FacebookFollowClicked";
inline constexpr char instagramFollowClicked[] = "InstagramFollowClicked";
inline constexpr char settingsSocialNotificationSeen[] = "SettingsSocialNotificationSeen";
inline constexpr char facebookPopupSeen[] = "FacebookPopupSeen";
inline constexpr char instagramPopupSeen[] = "InstagramPopupSeen";

// Game-server transport
inline constexpr char token[] = "Token";
inline constexpr char userID[] = "UserID";
inline constexpr char geolocationData[] = "GeolocationData";
inline constexpr char userName[] = "UserName";
inline constexpr char facebookLoginInfoShowed[] = "FacebookLoginInfoShowed";
inline constexpr char zubZorphAPILogin[] = "ZubZorphAPILogin";
inline constexpr char facebookLoginData[] = "FacebookLoginData";
inline constexpr char appleLoginData[] = "AppleLoginData";
inline constexpr char cachedTeamDetailInfo[] = "CachedTeamDetailInfo";
inline constexpr char preLoginCheck[] = "PreLoginCheck";
inline constexpr char playFabGuestLogin[] = "PlayFabGuestLogin";
inline constexpr char cachedCustomID[] = "CachedCustomID";
// Separate from both `FacebookLoginData` and `Token`, so removing either of those leaves this
// entry in place.
inline constexpr char facebookCachedTokenString[] = "FacebookCachedTokenString";

// Game-server services
inline constexpr char selectedAvatar[] = "SelectedAvatar";
inline constexpr char claimedAvatars[] = "ClaimedAvatars";
inline constexpr char seenAvatarsData[] = "SeenAvatarsData";
inline constexpr char teamServiceState[] = "TeamServiceState";
inline constexpr char zudOrivExpireDate[] = "ZudOrivExpireDate";
inline constexpr char repeatedLevelIndex[] = "RepeatedLevelIndex";
inline constexpr char storeData[] = "StoreData";
inline constexpr char inAppPurchaseData[] = "InAppPurchaseData";
inline constexpr char winStreakData[] = "WinStreakData";
inline constexpr char questSystemData[] = "QuestSystemData";
inline constexpr char miniGameSystemData[] = "MiniGameSystemData";
inline constexpr char dailyBonusData[] = "DailyBonusData";
// The stored text begins with a small letter, unlike its neighbours. Matching it to them would
// make it a different key and leave the old value behind.
inline constexpr char notificationAuthAskedOnStartUp[] = "notificationAuthAskedOnStartUp";
inline constexpr char userInfoTutorial[] = "UserInfoTutorial";
inline constexpr char nicknameSetCount[] = "NicknameSetCount";
inline constexpr char nicknameAwaitsConfirmation[] = "NicknameAwaitsConfirmation";
inline constexpr char isLeaderboardTabSeen[] = "IsLeaderboardTabSeen";
inline constexpr char eventTrackingProperties[] = "EventTrackingProperties";
/// The server's gold as this save last learned it: what of the save's own gold the server does not hold yet.
inline constexpr char serverGoldCount[] = "ServerGoldCount";

// Live-ops event framework
inline constexpr char inGameEventDatas[] = "InGameEventDatas";

// Daily rewards, quests and win streaks
inline constexpr char jackpotDate[] = "JackpotDate";

// Shop and special offers
inline constexpr char inAppPurchaseAmount[] = "InAppPurchaseAmount";
inline constexpr char starterPackPanelImpressionCount[] = "StarterPackPanelImpressionCount";
inline constexpr char specialOffers[] = "SpecialOffers";
/// A purchase whose seller grants it, asked of the store and not yet answered: an answer that comes after a restart
/// still goes to its seller.
inline constexpr char purchaseOnItsWay[] = "PurchaseOnItsWay";
inline constexpr char starterPackDatas[] = "StarterPackDatas";

// Tutorials
inline constexpr char displayedPowerUpTutorialPanels[] = "DisplayedPowerUpTutorialPanels";
// Kept apart from the board number below, so either can be stored without the other.
inline constexpr char match3OpeningPlayed[] = "Match3OpeningPlayed";
/// The opening board a new player has reached, from 1, so that a game closed on it opens there again.
inline constexpr char match3OpeningBoard[] = "Match3OpeningBoard";

// Analytics, ads, notifications and support
inline constexpr char rewardedAdDates[] = "RewardedAdDates";
// Another text that begins with a small letter and has to keep it, for values already stored.
inline constexpr char lastCollectedConsumableItemTypesByRewardedAd[] = "lastCollectedConsumableItemTypesByRewardedAd";
// Not the notification switch of `Settings`, which has no key of its own and is flipped in memory
// only.
inline constexpr char notifications[] = "Notifications";
inline constexpr char notificationPopupDisplayPropertiesData[] = "NotificationPopupDisplayPropertiesData";
inline constexpr char scheduledNotifications[] = "ScheduledNotifications";
// A different entry from `Token` of the game-server transport, though a text search for that word
// finds both.
inline constexpr char pushToken[] = "PushToken";
// `Settings` does not read this entry; it asks the running notification system for its state.
inline constexpr char lastSystemNotificationState[] = "LastSystemNotificationState";
inline constexpr char notificationPanelResponseCount[] = "NotificationPanelResponseCount";
inline constexpr char lastInterstitialShownLevel[] = "LastInterstitialShownLevel";
inline constexpr char watchedInterstitialAdCount[] = "WatchedInterstitialAdCount";
inline constexpr char cachedEventLogs[] = "CachedEventLogs";
inline constexpr char firstSessionDate[] = "FirstSessionDate";
inline constexpr char startFlowStep[] = "StartFlowStep";
inline constexpr char previousEventID[] = "PreviousEventID";
// Ends in `Id` where `PreviousEventID` ends in `ID`. The stored spelling counts, so the two
// endings are not to be aligned.
inline constexpr char userRewardedAdId[] = "UserRewardedAdId";
inline constexpr char watchedRewardedAdCount[] = "WatchedRewardedAdCount";
// Only the constant's own name is in capitals; the stored text follows the common style. Renaming
// the constant touches code alone, while changing the text would lose the stored answer.
inline constexpr char NOTIFICATION_DONT_ASK_AGAIN_STATUS[] = "NotificationDontAskAgainStatus";

// Developer debug panel
inline constexpr char debuggerModulesSettings[] = "DebuggerModulesSettings";

} // namespace PlayerprefKeys
