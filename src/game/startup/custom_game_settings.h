/*
 * Holds compile-time switches for features and the build number. As constants they cannot change
 * while the game runs, and a new value reaches only code that is compiled again.
 */
#pragma once

/// The feature switches of this build.
namespace CustomGameSettings {

// Being inline, each constant is one object shared by every source that includes the header.
inline constexpr bool IsWinStreakSystemActive = true;
inline constexpr bool IsTutorialSystemActive = true;
inline constexpr bool IsEventLoggerActive = true;
inline constexpr bool IsInGameEventSystemActive = true;
inline constexpr bool IsRemoteDataControllerActive = true;
inline constexpr bool IsGameZoneProfilerActive = true;
inline constexpr bool IsZubZorphAPIActive = true;
inline constexpr bool UseZubZorphLiveAPI = true;
inline constexpr bool IsPreLoginActive = true;
inline constexpr bool IsInputTestManagerActive = false;
inline constexpr bool UseServerTime = true;
inline constexpr bool IsEventTrackingAPIActive = true;
inline constexpr bool UseEventTrackingLiveAPI = true;

} // namespace CustomGameSettings

namespace BuildInfo {

inline constexpr int BUILD_NUMBER = 266;

} // namespace BuildInfo
