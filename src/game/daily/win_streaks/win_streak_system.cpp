#include "game/daily/win_streaks/win_streak_system.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/platform/preferences.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/server/services/user_data_service.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(WinStreakSystem);

namespace {

const Preferences::TextRule winStreaksRule(PlayerprefKeys::winStreakData,
                                           QZPlayerPrefs::ReadsAsRecord<std::vector<StreakData>>);

/// The analytics group of a full golden streak; an unfinished one is grouped with the classic counts.
constexpr int FULL_GOLDEN_GROUP = 4;
constexpr int HIGHEST_UNFINISHED_GOLDEN_GROUP = 3;

bool IsStreakVoucherJustUsed() {
    const InventorySystem& inventory = *InventorySystem::Instance();
    const Ref<GameManager>& game = GameManager::Instance();
    return inventory.IsUsable(InventoryItemType::StreakVoucher) &&
           inventory.GetInventoryItemData(InventoryItemType::StreakVoucher).usageCount == 1 && game &&
           game->IsGameStatusMatch(GameStatus::Fail);
}

} // namespace

void WinStreakSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("controllers", controllers);
}

void WinStreakSystem::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        Initialize();
    }
}

void WinStreakSystem::Start() {
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &WinStreakSystem::OnApplicationPauseAction);
}

void WinStreakSystem::OnDisable() {
    if (const Ref<TimeController>& time = TimeController::Instance()) {
        time->RemoveOnApplicationPauseAction(this, &WinStreakSystem::OnApplicationPauseAction);
    }
}

void WinStreakSystem::OnApplicationPauseAction(bool pause) {
    if (pause) {
        SaveWinStreakData();
    }
}

void WinStreakSystem::Initialize() {
    if (*isDebugMode || !CustomGameSettings::IsWinStreakSystemActive) {
        return;
    }
    LoadWinStreakData();
}

void WinStreakSystem::LoadWinStreakData() {
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::winStreakData)) {
        return;
    }
    // A restored list replaces everything, also the kinds that it lacks.
    for (const Ref<WinStreakBase>& controller : controllers) {
        controller->SetData(StreakData(controller->GetStreakType()));
    }
    activeWinStreaks.clear();
    const auto records =
        Json::TryRead<std::vector<StreakData>>(QZPlayerPrefs::GetString(PlayerprefKeys::winStreakData));
    if (!records) {
        Log::Error("The stored win streaks are unreadable, and start afresh");
        return;
    }
    for (const StreakData& record : *records) {
        if (const Ref<WinStreakBase> controller = GetWinStreak(record.type)) {
            controller->SetData(record);
            if (controller->IsActive()) {
                AddActiveWinStreak(controller);
            }
        }
    }
}

void WinStreakSystem::CheckStreakCalendar() {
    CheckFinishedStreaks();
    CheckControllers();
}

void WinStreakSystem::CheckControllers() {
    for (const StreakType type : EnumValues<StreakType>()) {
        const Activation activation = IsStreakReadyToActivation(type);
        if (!activation.isReady) {
            continue;
        }
        const Ref<WinStreakBase> controller = GetWinStreak(type);
        controller->Data().Set(activation.state, activation.start, activation.finish);
        controller->SetCachedStreakCount(0);
        if (activation.state == SystemState::Active) {
            AddActiveWinStreak(controller);
        } else if (type == StreakType::Classic) {
            // The introduction shows the first step as already reached.
            controller->Data().streakCount = 1;
        }
        // Stored with that first step, so that a game killed before the introduction shows keeps it.
        SaveWinStreakData();
    }
}

WinStreakSystem::Activation WinStreakSystem::IsStreakReadyToActivation(StreakType type) {
    const Ref<WinStreakBase> controller = GetWinStreak(type);
    if (!controller || controller->IsActive() ||
        QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) <= controller->MinRequiredLevel()) {
        return {};
    }
    const DateTime now = Clock::UtcNow();
    if (!controller->State()) {
        return {.isReady = true, .state = SystemState::ReadyToInfo, .start = now, .finish = now};
    }
    if (controller->State() == SystemState::Passive) {
        return {.isReady = true, .state = SystemState::Active, .start = now, .finish = now};
    }
    return {};
}

void WinStreakSystem::IncreaseWinStreakCount() {
    for (const Ref<WinStreakBase>& streak : std::vector(activeWinStreaks)) {
        streak->SetCachedStreakCount(streak->StreakCount());
        streak->IncreaseWinStreakCount();
    }
    SaveWinStreakData();
    Upload();
}

Task WinStreakSystem::ResetWinStreak() {
    bool isKept = false;
    for (const Ref<WinStreakBase>& streak : std::vector(activeWinStreaks)) {
        if (streak->StreakCount() < 1) {
            continue;
        }
        if (streak->IsBreakable()) {
            streak->SetCachedStreakCount(0);
            streak->ResetWinStreak();
        } else {
            isKept = true;
        }
    }
    if (isKept) {
        InventorySystem::Instance()->IncreaseUsageCount(InventoryItemType::StreakVoucher, 1);
    }
    SaveWinStreakData();
    co_await WaitUntil([] { return bool(ZubZorphServices::Instance()); }, Lifetime());
    Upload();
}

void WinStreakSystem::Upload() {
    ZubZorphServices::UserDataService().UpdateUserData(false, true, {ZubZorphAPI::Models::UserDataType::WinStreakData});
}

Ref<WinStreakBase> WinStreakSystem::PrimaryWinStreak() const {
    const Ref<::ClassicStreak> classic = GetWinStreak<::ClassicStreak>();
    if (classic && classic->IsActive() && classic->StreakCount() >= 1 && IsStreakVoucherJustUsed()) {
        return classic;
    }
    return activeWinStreaks.empty() ? nullptr : activeWinStreaks.front();
}

int WinStreakSystem::StreakCount() const {
    return activeWinStreaks.empty() ? 0 : PrimaryWinStreak()->StreakCount();
}

std::vector<InventoryItemType> WinStreakSystem::GetWinStreakGifts() {
    for (const Ref<WinStreakBase>& streak : activeWinStreaks) {
        if (streak->GetStreakType() == StreakType::Classic) {
            return streak->GetStreakGifts();
        }
    }
    return {};
}

ObjectType WinStreakSystem::GetPoolObjectType(BoosterType type) const {
    const Ref<::GoldenStreak> golden = GetWinStreak<::GoldenStreak>();
    const bool isGolden = IsStreakActive() && golden && golden->IsActive() && golden->HasMaxStreakLevelReached();
    if (type == BoosterType::Bomb) {
        return isGolden ? ObjectType::GoldenBomb : ObjectType::Bomb;
    }
    return isGolden ? ObjectType::GoldenRocket : ObjectType::Rocket;
}

int WinStreakSystem::GetWinStreakGroup() const {
    const int count = StreakCount();
    if (count == 0) {
        return 0;
    }
    const Ref<WinStreakBase> primary = PrimaryWinStreak();
    switch (primary->GetStreakType()) {
    case StreakType::Classic:
        return count;
    case StreakType::Golden:
        return primary->HasMaxStreakLevelReached() ? FULL_GOLDEN_GROUP
                                                   : std::min(count, HIGHEST_UNFINISHED_GOLDEN_GROUP);
    default:
        return 0;
    }
}

Ref<WinStreakBase> WinStreakSystem::GetWinStreak(StreakType type) const {
    const auto found = std::ranges::find_if(
        controllers, [type](const Ref<WinStreakBase>& controller) { return controller->GetStreakType() == type; });
    return found == controllers.end() ? nullptr : *found;
}

const Ref<ClassicStreak>& WinStreakSystem::ClassicStreak() {
    if (!classicStreak) {
        classicStreak = GetWinStreak<::ClassicStreak>();
    }
    return classicStreak;
}

const Ref<GoldenStreak>& WinStreakSystem::GoldenStreak() {
    if (!goldenStreak) {
        goldenStreak = GetWinStreak<::GoldenStreak>();
    }
    return goldenStreak;
}

void WinStreakSystem::AddActiveWinStreak(Ref<WinStreakBase> streak) {
    if (std::ranges::find(activeWinStreaks, streak) == activeWinStreaks.end()) {
        activeWinStreaks.push_back(std::move(streak));
    }
    SortActiveWinStreaks();
}

void WinStreakSystem::RemoveActiveWinStreak(const Ref<WinStreakBase>& streak) {
    std::erase(activeWinStreaks, streak);
    SortActiveWinStreaks();
}

void WinStreakSystem::SortActiveWinStreaks() {
    std::ranges::stable_sort(activeWinStreaks, std::ranges::greater(), &WinStreakBase::Priority);
}

void WinStreakSystem::SaveWinStreakData() {
    QZPlayerPrefs::SetString(PlayerprefKeys::winStreakData, GetWinStreakData());
}

std::string WinStreakSystem::GetWinStreakData() const {
    std::vector<StreakData> records;
    for (const Ref<WinStreakBase>& controller : controllers) {
        records.push_back(controller->Data());
    }
    return Json::Write(records, JsonMode::WriteNulls);
}
