#include "driver/ledger.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/preferences.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/unplayed_continue.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_status.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_data.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cxxabi.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

Ledger* writing = nullptr;

/// The run's own record could not be kept, such as on a full disk.
class CannotWrite : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void WriteAll(int descriptor, std::string_view text, off_t offset = -1) {
    const ssize_t written =
        offset < 0 ? write(descriptor, text.data(), text.size()) : pwrite(descriptor, text.data(), text.size(), offset);
    if (written != static_cast<ssize_t>(text.size())) {
        throw CannotWrite(fmt::format("the ledger cannot be written: {}", std::strerror(written < 0 ? errno : ENOSPC)));
    }
}

int OpenForWriting(const std::filesystem::path& file, int flags = 0) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
    if (descriptor < 0) {
        throw CannotWrite(fmt::format("{} cannot be opened: {}", file.string(), std::strerror(errno)));
    }
    return descriptor;
}

/// Whole or not at all, as a kill may come at any moment.
void ReplaceFile(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path replacement = file.string() + ".new";
    const int descriptor = OpenForWriting(replacement, O_TRUNC);
    WriteAll(descriptor, text);
    close(descriptor);
    std::filesystem::rename(replacement, file);
}

std::string Heartbeat(std::int64_t lastCommit, DateTime clock) {
    return fmt::format("{:20} {:20}\n", lastCommit, clock.Ticks());
}

// Keeps the clock of the frame, which the record of each commit takes, for the next run to go on from.
const FrameHook frameBegun(Phase::Platform, [] {
    if (writing) {
        writing->NoteFrameBegun();
    }
});

using Amounts = std::vector<std::pair<std::string, int>>;

/// Parts a commit's holdings from the states of its events, which explain them but are not judged.
const std::string EVENTS = " | ";

/// Marks a quest period, an event's window or a lost race's wait whose end has passed.
constexpr char OVER[] = ".over";
/// Marks an event's run that is over and holds nothing more for the player, which the game closes at its next chance.
constexpr char SPENT[] = ".spent";
/// Marks an event's run that the game has ended since it last stored it, running past its window: the next start
/// ends it anew from that record, whatever the game made of it in memory.
constexpr char ENDED_UNSTORED[] = ".endedUnstored";
/// Marks what a quest that follows the golden streak takes as its score when it is bound, as the game starts.
constexpr char FOLLOWS[] = ".follows";
/// Marks a spent run whose record, as last stored, still runs in a window that the clock has not passed, as when the
/// clock passed the window's end and came back: the next start goes on with that run, and the amounts committed beside
/// the mark are the record's.
constexpr char STORED_RUNNING[] = ".storedRunning";

/// The amounts of a description.
Amounts Parse(std::string_view described) {
    Amounts amounts;
    std::istringstream words{std::string(described)};
    std::string name;
    for (int amount = 0; words >> name >> amount;) {
        amounts.emplace_back(name, amount);
    }
    return amounts;
}

/// Whether the amount belongs to the period or window.
bool IsOf(const std::pair<std::string, int>& entry, const std::string& period) {
    return entry.first == period || entry.first.starts_with(period + ".");
}

/// The periods, windows and runs that the amounts mark so.
std::vector<std::string> WhatIs(const Amounts& amounts, std::string_view mark) {
    std::vector<std::string> periods;
    for (const auto& [name, amount] : amounts) {
        if (name.ends_with(mark)) {
            periods.push_back(name.substr(0, name.size() - mark.size()));
        }
    }
    return periods;
}

bool IsMarked(const Amounts& amounts, const std::string& period, std::string_view mark) {
    const std::string marked = period + std::string(mark);
    return std::ranges::any_of(amounts, [&marked](const auto& entry) { return entry.first == marked; });
}

void LeaveOut(Amounts& amounts, const std::string& period) {
    std::erase_if(amounts, [&period](const auto& entry) { return IsOf(entry, period); });
}

/// Whether a member, or a record of members, stands for what the screens showed, how the event is tuned or what the
/// server sent rather than for what the player holds.
bool IsAside(std::string key) {
    std::ranges::transform(key, key.begin(), [](unsigned char letter) { return std::tolower(letter); });
    const auto has = [&key](std::string_view part) { return key.find(part) != std::string::npos; };
    return has("cached") || has("shown") || has("showed") || has("seen") || has("last") || has("multiplier") ||
           has("remaining") || has("sorting") || has("session") || has("required") || has("limit") || has("synced") ||
           has("remote");
}

/// Whether a member of an event's own record is something the player has earned: a score, a stage or step reached, a
/// claimed or collected gift, a purchase, coins saved, trophies, a streak or levels completed; but not what the screens
/// last showed or have seen of them, nor how they are scaled, limited or timed, nor what they require.
bool IsEarned(std::string key) {
    std::ranges::transform(key, key.begin(), [](unsigned char letter) { return std::tolower(letter); });
    const auto has = [&key](std::string_view part) { return key.find(part) != std::string::npos; };
    return (has("score") || has("stage") || has("stepindex") || has("stepcount") || has("claim") || has("collected") ||
            has("purchase") || has("coinamount") || has("trophycount") || has("streakcount") || has("completedlevel") ||
            has("levelindex")) &&
           !IsAside(key);
}

/// Whether the member is what the server holds of a record that it keeps in agreement with the game, as the record of
/// a team's journey, which lists the chests that the server confirmed: the team's total and stage, the stages' scores
/// and the gifts of the end. The server's numbers win, and the game takes them from it again after a kill. What the
/// player did, their own score and the chests they claimed, counts as ever.
bool IsServersPart(const Value& record, const std::string& key) {
    return record.Find("collectedGiftIndexes") &&
           (key == "eventScore" || key == "currentStage" || key == "scoreRange" || key == "claimableGifts");
}

/// A racer's entry, by its name. Only the player's own counts: the others move on by themselves.
bool IsRacer(const Value& record) {
    return record.IsMap() && record.Find("nickname");
}

/// Whether the entry is the player's own.
bool IsPlayer(const Value& record) {
    const Value* flag = record.IsMap() ? record.Find("isCurrentPlayer") : nullptr;
    return flag && flag->IsBool() && flag->AsBool();
}

/// Adds the amount under its name, or to the amount of that name already there: the records of a list count
/// together, such as the gifts of each stage that were collected.
void AddTo(Amounts& amounts, std::string name, int amount) {
    if (amount == 0) {
        return;
    }
    const auto held = std::ranges::find(amounts, name, &std::pair<std::string, int>::first);
    if (held != amounts.end()) {
        held->second += amount;
    } else {
        amounts.emplace_back(std::move(name), amount);
    }
}

} // namespace

void AddEarned(Amounts& amounts, const std::string& name, const Value& record) {
    for (const Value& member : record.Members()) {
        // A racer's level is where the racer stood, not what the race gave.
        if (IsAside(member.Key()) || IsServersPart(record, member.Key()) ||
            (IsRacer(record) && member.Key() == "levelIndex")) {
            continue;
        }
        const std::string path = name + "." + member.Key();
        const auto isOwn = [](const Value& inner) { return inner.IsMap() && (!IsRacer(inner) || IsPlayer(inner)); };
        if (member.IsMap()) {
            if (isOwn(member)) {
                AddEarned(amounts, path, member);
            }
        } else if (IsEarned(member.Key())) {
            AddTo(amounts, path,
                  member.IsNumber() ? static_cast<int>(std::lround(member.AsDouble()))
                  : member.IsBool() ? member.AsBool()
                  : member.IsList() ? static_cast<int>(member.Size())
                                    : 0);
        } else if (member.IsList()) {
            for (const Value& element : member.Items()) {
                if (isOwn(element)) {
                    AddEarned(amounts, path, element);
                }
            }
        }
    }
}

namespace {

/// The kind's name; the one kind that the enumeration leaves unnamed goes by its class.
std::string EventName(const InGameEvents::InGameEvent& event) {
    std::string name = EnumName(event.EventType());
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front()))) {
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(typeid(event).name(), nullptr, nullptr, &status), &std::free);
        name = status == 0 ? demangled.get() : typeid(event).name();
        name = name.substr(name.rfind(':') + 1);
    }
    return name;
}

/// The event's record as last stored, if there is one.
const InGameEvents::InGameEventData* StoredRecord(const InGameEvents::InGameEvent& event) {
    using namespace InGameEvents;
    const std::vector<InGameEventData>& records = InGameEventSystem::Instance()->inGameEventDatas.eventDatas;
    const auto record = std::ranges::find(records, event.EventType(), &InGameEventData::eventType);
    return record != records.end() ? &*record : nullptr;
}

/// Whether the event's records, as last stored, hold its present run in a form that the event takes back as the game
/// starts. One that has begun and was never stored begins again in the same window after a kill, and so does one
/// whose record the event refuses, as the first season pass does until its first gift is claimed.
bool IsRunStored(const InGameEvents::InGameEvent& event) {
    const InGameEvents::InGameEventData* record = StoredRecord(event);
    return record && record->eventState != InGameEvents::InGameEventState::Passive &&
           record->eventIndex == event.eventIndex && DateTime(record->jsonStartDateTime) == event.startDateTime &&
           event.IsInGameEventDataUsable(*record);
}

/// Whether the game has ended the event's run in memory while its record, as last stored, still runs past the
/// window's end: as a team journey that took the server's scores at its end and completed without storing them.
bool HasEndedUnstored(const InGameEvents::InGameEvent& event) {
    using namespace InGameEvents;
    const InGameEventData* record = StoredRecord(event);
    return event.eventState == InGameEventState::Completed && record &&
           record->eventState == InGameEventState::Active && !event.IsTimeFree() &&
           DateTime(record->jsonFinishDateTime) <= Clock::UtcNow();
}

/// Whether the event's run is over and holds nothing more for the player, which the game closes at its next chance:
/// as it starts, or for a weekly contest that left the player without a gift, once the menu is left or the contest's
/// tab shows it.
bool IsSpent(const InGameEvents::InGameEvent& event) {
    using namespace InGameEvents;
    if (event.eventState != InGameEventState::Completed) {
        return false;
    }
    const auto* contest = dynamic_cast<const WeeklyContest*>(&event);
    return !event.IsReadyToInteract() || (contest && !contest->GetGift());
}

/// A survival road that waits for its next race has lost the last one, which holds nothing for the player but the
/// step it showed. Once the wait has run out, the road's next tick lines up the next race from the start: a tick that
/// the next start may bring, with the time since the road was stored.
bool HasWaitedOutItsLostRace(const InGameEvents::InGameEvent& event) {
    const auto* road = dynamic_cast<const InGameEvents::SurvivalRoad*>(&event);
    return road && road->RaceState() == InGameEvents::SurvivalRoadRaceState::WaitingForNewRace &&
           road->TimerSeconds() <= 0;
}

/// The first season pass's keys and stage are what the levels won since its level bring: each start checks them
/// against those levels and rebuilds the pass where they differ, in memory alone once the pass is complete. They are
/// judged with the levels won; its claimed gifts count as ever.
bool IsFirstSeasonPass(const InGameEvents::InGameEvent& event) {
    const auto* pass = dynamic_cast<const InGameEvents::ZudOriv*>(&event);
    return pass && pass->IsFirstZudOriv();
}

/// Whether the event's run is spent in memory while its record, as last stored, runs on in its window: a clock that
/// passed the window's end and then came back before it ended the run, which the next start judges by that clock.
bool IsStoredRunning(const InGameEvents::InGameEvent& event) {
    using namespace InGameEvents;
    const InGameEventData* record = StoredRecord(event);
    return record && record->eventState == InGameEventState::Active && !event.IsTimeFree() &&
           DateTime(record->jsonFinishDateTime) > Clock::UtcNow();
}

/// What the player has earned in a record of the event's own data.
void AddOwnEarned(Amounts& amounts, const std::string& name, const InGameEvents::InGameEvent& event,
                  const std::string& specificData) {
    std::optional<Value> own = Json::TryParse(specificData);
    if (!own || !own->IsMap()) {
        return;
    }
    if (IsFirstSeasonPass(event)) {
        own->Remove("eventScore");
        own->Remove("currentStage");
    }
    AddEarned(amounts, name, *own);
}

/// What the player has earned in each event's stored run that holds something for them. A run that is over is
/// closed as the game starts, and so is one still running whose window the clock has passed: that one is marked as
/// over too.
void AddEvents(Amounts& amounts) {
    using namespace InGameEvents;
    for (const Ref<InGameEvent>& event : InGameEventSystem::Instance()->AllEvents()) {
        if (event->eventState == InGameEventState::Passive || !IsRunStored(*event)) {
            continue;
        }
        const std::string name = EventName(*event);
        if (IsSpent(*event)) {
            amounts.emplace_back(name + SPENT, 1);
            if (IsStoredRunning(*event)) {
                amounts.emplace_back(name + STORED_RUNNING, 1);
                AddOwnEarned(amounts, name, *event, StoredRecord(*event)->eventSpecificData);
            }
            continue;
        }
        // Its ticks may run behind a clock that jumped while the game ran, which the next start counts in full.
        if ((event->eventState == InGameEventState::Active && !event->IsTimeFree() &&
             event->finishDateTime <= Clock::UtcNow()) ||
            HasWaitedOutItsLostRace(*event)) {
            amounts.emplace_back(name + OVER, 1);
        }
        if (HasEndedUnstored(*event)) {
            amounts.emplace_back(name + ENDED_UNSTORED, 1);
        }
        AddOwnEarned(amounts, name, *event, event->GetEventData().eventSpecificData);
    }
}

/// The lucky draw's cards that were drawn and not yet collected are the player's: the next start hands them over,
/// unless the run was left on the thief. They count with the gold and items that they will be, which the caps of gold
/// and of each item keep from rising further. So does an entry paid for a table on which no card has been drawn yet,
/// which the next start gives back.
void AddOwedGifts(Amounts& amounts) {
    const auto raise = [&amounts](const std::string& name, int amount) {
        const auto held = std::ranges::find(amounts, name, &std::pair<std::string, int>::first);
        if (held != amounts.end()) {
            const int cap = name == "gold" ? Constants::MAXIMUM_GOLD_COUNT : Constants::MAXIMUM_INVENTORY_ITEM_COUNT;
            held->second = std::max(held->second, std::min(held->second + amount, cap));
        }
    };
    // A continue paid for in a level that a kill leaves before its first move is given back by the next start, past
    // the caps, as its price was taken.
    if (const auto price = UnplayedContinue::Owed(); price && QZPlayerPrefs::GetBool(PlayerprefKeys::inGameState)) {
        for (auto& [name, held] : amounts) {
            held += name == "gold" ? price->gold : name == EnumName(InventoryItemType::ExtraMoves) ? price->coupons : 0;
        }
    }
    const auto draw = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::LuckyDraw>();
    if (!draw) {
        return;
    }
    if (draw->unplayedEntry > 0) {
        raise("gold", draw->unplayedEntry);
    }
    if (draw->failed || !draw->cachedGift) {
        return;
    }
    for (const std::shared_ptr<Gifts::IGiftItem>& item : draw->cachedGift->CurrencyObjectItems()) {
        const auto consumable = std::dynamic_pointer_cast<Gifts::ConsumableItem>(item);
        if (!consumable || consumable->IsTimeBased()) {
            continue;
        }
        raise(consumable->giftType == Gifts::ConsumableItemType::Gold ? "gold" : EnumName(consumable->giftType),
              consumable->amount);
    }
}

/// A classic level left by a kill counts as lost when the game starts again, which breaks the streaks that can break.
void AddStreaks(Amounts& amounts) {
    const Ref<WinStreakSystem>& streaks = WinStreakSystem::Instance();
    const bool isLeftByAKill =
        QZPlayerPrefs::GetBool(PlayerprefKeys::inGameState) &&
        QZPlayerPrefs::GetEnum<GameMode>(PlayerprefKeys::lastPlayedGameMode) == GameMode::Classic;
    for (const StreakType type : {StreakType::Classic, StreakType::Golden}) {
        if (const Ref<WinStreakBase> streak = streaks->GetWinStreak(type); streak && streak->IsActive()) {
            const bool breaks = isLeftByAKill && streak->IsBreakable();
            amounts.emplace_back(fmt::format("{}Streak", EnumName(type)), breaks ? 0 : streak->Data().streakCount);
            amounts.emplace_back(fmt::format("{}Streak.filled", EnumName(type)), streak->Data().completionCount);
        }
    }
}

/// The score that a bound quest of the golden streak takes from the streak as it is bound again, at the next start:
/// the primary streak's count while that is the golden one, within the target. A win raises the count at once, and
/// the quest follows only at the level's end, so a kill between the two leaves it one ahead after the start.
std::optional<int> FollowedScore(const Quests::Quest& quest) {
    const Ref<WinStreakSystem>& streaks = WinStreakSystem::Instance();
    const Ref<WinStreakBase> streak = streaks->PrimaryWinStreak();
    if (quest.questType != Quests::QuestType::ReachGoldenBooster || quest.state != Quests::QuestState::Active ||
        !streaks->IsStreakActive() || !streak || streak->GetStreakType() != StreakType::Golden) {
        return std::nullopt;
    }
    return std::min(streak->StreakCount(), quest.target);
}

/// Each period's token score and claimed chests, and each of its quests' score and whether it was claimed. A period
/// whose end has passed, which the clock may jump beyond while the game runs, is marked as over: the next start
/// gives what it still owes as a gift, and begins the next period.
void AddQuests(Amounts& amounts) {
    const QuestSystem& quests = *QuestSystem::Instance();
    for (const auto type : {Quests::QuestControllerType::Daily, Quests::QuestControllerType::Weekly}) {
        const std::shared_ptr<Quests::QuestGroup>& group = quests.GetQuestController(type).Group();
        if (!group || group->state == Quests::QuestGroupState::Passive) {
            continue;
        }
        const std::string name = fmt::format("{}Quests", EnumName(type));
        if (group->finishDateTime <= Clock::UtcNow()) {
            amounts.emplace_back(name + OVER, 1);
        }
        amounts.emplace_back(name, group->Data().eventScore);
        amounts.emplace_back(name + ".chests", static_cast<int>(group->GroupData().claimedStages.size()));
        // By their names, in the names' order, as a restored period may list them in another.
        Amounts progress;
        for (const std::shared_ptr<Quests::Quest>& quest : group->quests) {
            const std::string questName = fmt::format("{}.{}", name, quest->id);
            progress.emplace_back(questName, quest->Claimed() ? -1 : quest->score);
            if (const std::optional<int> followed = FollowedScore(*quest)) {
                progress.emplace_back(questName + FOLLOWS, *followed);
            }
        }
        std::ranges::sort(progress);
        amounts.insert(amounts.end(), progress.begin(), progress.end());
    }
}

/// Each product bought, and the daily offers taken.
void AddPurchases(Amounts& amounts) {
    std::map<std::string, int> bought;
    for (const Purchase& purchase : InAppPurchaseController::InAppPurchaseData().purchases) {
        ++bought[purchase.packageID.empty() ? purchase.bundleID : purchase.packageID];
    }
    amounts.emplace_back("purchases", InAppPurchaseController::PurchaseCount());
    for (const auto& [product, count] : bought) {
        amounts.emplace_back("bought." + product, count);
    }
    // A daily offer that was taken waits for the next day: its tile's offer is dated later.
    if (const Ref<StoreController>& store = StoreController::Instance()) {
        const StoreData& offers = store->StoreData();
        const DateTime now = Clock::UtcNow();
        int taken = 0;
        for (const auto* infos : {&offers.freeCoinOfferItemInfos, &offers.purchasableByCoinOfferItemInfos,
                                  &offers.rewardedAdOfferItemInfos}) {
            taken += static_cast<int>(std::ranges::count_if(*infos, [now](const StoreData::Info& info) {
                return info && info->offerDate && *info->offerDate > now;
            }));
        }
        amounts.emplace_back("dailyOffersTaken", taken);
    }
}

/// What a system holds in memory once it has read its record, and until then what the record holds.
template <class Record>
std::optional<Record> HeldOrStored(const Record* held, std::string_view key) {
    return held ? std::optional(*held) : QZPlayerPrefs::GetRecord<Record>(key);
}

/// The days of the daily bonus claimed this week and this month, the spins taken and those whose prize was collected,
/// and the special offers bought.
void AddDailies(Amounts& amounts) {
    const Ref<DailyBonusSystem>& bonus = DailyBonusSystem::Instance();
    const std::optional<DailyBonus::DailyBonusData> days =
        HeldOrStored(bonus && bonus->HasData() ? &bonus->DailyBonusData() : nullptr, PlayerprefKeys::dailyBonusData);
    amounts.emplace_back("dailyBonus.week", days ? static_cast<int>(std::ranges::count(
                                                       days->weeklyProgressData.stages, DailyBonus::State::Collected,
                                                       &DailyBonus::WeeklyProgressStage::state))
                                                 : 0);
    amounts.emplace_back("dailyBonus.month", days ? days->monthlyProgressData.eventScore : 0);

    const Ref<StoreController>& store = StoreController::Instance();
    const std::optional<StoreData> storeData =
        HeldOrStored(store ? &store->StoreData() : nullptr, PlayerprefKeys::storeData);
    int taken = 0;
    int collected = 0;
    if (storeData) {
        const DailySpinDatas& spins = storeData->dailySpinDatas;
        const auto count = [&](const auto& records) {
            for (const DailySpin::DailySpinData& spin : records) {
                ++taken;
                collected += spin.isGiftsCollected;
            }
        };
        count(spins.freeSpinDatas);
        count(spins.rewardedAdSpinDatas);
        count(spins.goldenSpinDatas);
    }
    amounts.emplace_back("spins", taken);
    amounts.emplace_back("spins.collected", collected);

    const Ref<SpecialOfferSystem>& special = SpecialOfferSystem::Instance();
    const std::optional<SpecialOfferDatas> offers =
        HeldOrStored(special ? &special->SpecialOfferDatas() : nullptr, PlayerprefKeys::specialOffers);
    amounts.emplace_back(
        "specialOffersBought",
        offers ? static_cast<int>(std::ranges::count(offers->offerDatas, true, &SpecialOfferData::isPurchased)) : 0);
}

/// Each running event's state, whether its run is spent or unstored and when its window ends: what explains how the
/// ledger counted it.
std::string EventStates() {
    using namespace InGameEvents;
    std::vector<std::string> states;
    for (const Ref<InGameEvent>& event : InGameEventSystem::Instance()->AllEvents()) {
        if (event->eventState != InGameEventState::Passive) {
            states.push_back(fmt::format("{} {}{}{} until {}", EventName(*event), EnumName(event->eventState),
                                         IsSpent(*event) ? " spent" : "", IsRunStored(*event) ? "" : " unstored",
                                         event->finishDateTime.ToIsoString()));
        }
    }
    return fmt::format("{}", fmt::join(states, ", "));
}

} // namespace

bool HasStartedUp() {
    const std::string& scene = SceneLoader::ActiveName();
    return scene == "Menu" || scene.starts_with("Level-") || scene == MiniGames::Match3::TutorialManager::OPENING_SCENE;
}

std::optional<int> ServersGold(const std::filesystem::path& dataFolder) {
    const PreferenceStore::Values saved = PreferenceStore(dataFolder).All();
    const auto user = saved.find(PlayerprefKeys::userID);
    const std::filesystem::path file = dataFolder / "backend.sqlite";
    if (user == saved.end() || !std::holds_alternative<std::string>(user->second) || !std::filesystem::exists(file)) {
        return std::nullopt;
    }
    // A copy, so that opening it neither takes the log into the file nor leaves anything beside it.
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / fmt::format("zubzorph-server-copy-{}", getpid());
    std::filesystem::remove_all(copy);
    std::filesystem::create_directory(copy);
    for (const char* suffix : {"", "-wal"}) {
        if (std::filesystem::exists(file.string() + suffix)) {
            std::filesystem::copy_file(file.string() + suffix, copy / (file.filename().string() + suffix));
        }
    }
    std::optional<int> gold;
    {
        SQLite::Database database(copy / file.filename(), SQLite::OPEN_READWRITE);
        SQLite::Statement query(database, "SELECT amount FROM balances WHERE player_id = ? AND currency = 1");
        query.bind(1, std::get<std::string>(user->second));
        if (query.executeStep()) {
            gold = query.getColumn(0).getInt();
        }
    }
    std::filesystem::remove_all(copy);
    return gold;
}

bool HasSignedIn() {
    if (!ZubZorphServices::Instance()) {
        return false;
    }
    const ZubZorphAPI::UserLoginService& login = ZubZorphServices::UserLoginService();
    // A restart with the server's copy signs in as to another account, and returns to the current one once done.
    return login.LoggedOn() && login.loginMethod != ZubZorphAPI::UserLoginMethod::LoginToOtherAccount &&
           Holdings::Now().has_value();
}

int GoldOf(const Holdings& holdings) {
    const auto gold = std::ranges::find(holdings.amounts, "gold", &std::pair<std::string, int>::first);
    return gold != holdings.amounts.end() ? gold->second : 0;
}

std::string JudgeGoldAtSignIn(const GoldAtSignIn& gold) {
    const int most = std::max(gold.saved, gold.servers + gold.owed) + gold.earned;
    const int least = std::min(gold.saved, gold.servers) - gold.spent;
    if (gold.held > most || gold.held < least) {
        return fmt::format("gold {} is {} either copy held: the save {}, the server {} and {} owed, with {} earned and "
                           "{} spent since",
                           gold.held, gold.held > most ? "more than" : "less than", gold.saved, gold.servers, gold.owed,
                           gold.earned, gold.spent);
    }
    return "";
}

std::optional<Holdings> Holdings::Now() {
    const Ref<UserDataController>& user = UserDataController::Instance();
    const Ref<CurrencySystem>& gold = CurrencySystem::Instance();
    const Ref<InventorySystem>& inventory = InventorySystem::Instance();
    // The progress is read as the controller starts, which counts the levels. A new player's gold comes once the
    // remote values have, in the opening too.
    const Ref<InGameEvents::InGameEventSystem>& events = InGameEvents::InGameEventSystem::Instance();
    const Ref<WinStreakSystem>& streaks = WinStreakSystem::Instance();
    const Ref<QuestSystem>& quests = QuestSystem::Instance();
    if (!user || !gold || !inventory || user->levelCount == 0 || !gold->IsBalanceLoaded()) {
        return std::nullopt;
    }
    // The events, the streaks and the quests count once they have read their records.
    if (!events || !events->IsDataLoaded() || !streaks || !quests ||
        (quests->IsSystemAvailable() && !quests->IsInitialized())) {
        return std::nullopt;
    }
    Holdings holdings;
    holdings.amounts.emplace_back("won",
                                  user->lastSubmittedLevel + user->ultimateModeLevelIndex + user->bonusLevelIndex);
    holdings.amounts.emplace_back("gold", gold->GetGoldCount());
    for (const InventoryItemData& item : inventory->GetInventoryData().inventoryItemDatas) {
        holdings.amounts.emplace_back(EnumName(item.itemType), item.count);
    }
    AddOwedGifts(holdings.amounts);
    holdings.lasting = holdings.amounts.size();
    AddEvents(holdings.amounts);
    holdings.events = EventStates();
    AddStreaks(holdings.amounts);
    if (quests->IsInitialized()) {
        AddQuests(holdings.amounts);
    }
    AddPurchases(holdings.amounts);
    AddDailies(holdings.amounts);
    return holdings;
}

std::string Holdings::Describe() const {
    std::vector<std::string> parts;
    for (const auto& [name, amount] : amounts) {
        parts.push_back(fmt::format("{} {}", name, amount));
    }
    return fmt::format("{}", fmt::join(parts, " "));
}

bool Holdings::Keeps(std::string_view committed) const {
    Amounts theirs = Parse(committed);
    Amounts mine = amounts;
    // What was over at the commit is closed by the start, whatever the game held of it in memory then; and so is a
    // run that the game had ended in memory alone.
    for (const char* mark : {OVER, ENDED_UNSTORED}) {
        for (const std::string& period : WhatIs(theirs, mark)) {
            LeaveOut(mine, period);
            LeaveOut(theirs, period);
        }
    }
    // A run that was spent at the commit may have been stored before it ended: the start then finds it over and
    // closes it again. One that the start would leave open has come back, unless its stored record ran on in a window
    // that the clock had not passed: the start goes on with that run, which is judged by what the record held.
    for (const std::string& run : WhatIs(theirs, SPENT)) {
        const bool isClosed = IsMarked(mine, run, OVER) || IsMarked(mine, run, SPENT);
        if (isClosed) {
            LeaveOut(mine, run);
        }
        const bool isGoneOn = std::ranges::any_of(mine, [&run](const auto& entry) { return IsOf(entry, run); });
        if (isClosed || !isGoneOn || !IsMarked(theirs, run, STORED_RUNNING)) {
            LeaveOut(theirs, run);
            continue;
        }
        std::erase_if(theirs, [&run](const auto& entry) {
            return entry.first == run + SPENT || entry.first == run + STORED_RUNNING;
        });
    }
    // A quest that follows the golden streak may have taken the streak's count as the start bound it again: either
    // what was committed or that count is kept. What it follows is judged with the streak itself.
    for (const auto& [followed, score] : mine) {
        if (!followed.ends_with(FOLLOWS)) {
            continue;
        }
        const std::string quest = followed.substr(0, followed.size() - std::string_view(FOLLOWS).size());
        const auto isQuest = [&quest](const auto& entry) { return entry.first == quest; };
        const auto held = std::ranges::find_if(mine, isQuest);
        const auto committedScore = std::ranges::find_if(theirs, isQuest);
        if (held != mine.end() && committedScore != theirs.end() && held->second == score) {
            held->second = committedScore->second;
        }
    }
    for (Amounts* side : {&mine, &theirs}) {
        std::erase_if(*side, [](const auto& entry) { return entry.first.ends_with(FOLLOWS); });
    }
    // A new quest period is stored once the remote configuration is there, a frame after it begins at the earliest, or
    // as soon as something is earned in it. Killed before, the game restores the last one stored, which a clock set
    // back may even make current again, or begins one anew: a period without anything earned loses nothing either way.
    for (const char* period : {"DailyQuests", "WeeklyQuests"}) {
        if (std::ranges::none_of(theirs, [period](const auto& entry) { return IsOf(entry, period) && entry.second; })) {
            LeaveOut(mine, period);
            LeaveOut(theirs, period);
        }
    }
    // What the start finds over, or has ended already, it closes after this judgement, with the amounts that the
    // commit held.
    std::erase_if(
        mine, [](const auto& entry) { return entry.first.ends_with(OVER) || entry.first.ends_with(ENDED_UNSTORED); });
    return mine == theirs;
}

bool Holdings::HasLessThan(const Holdings& other) const {
    const auto lasting = std::span(other.amounts).first(std::min(other.lasting, other.amounts.size()));
    return std::ranges::any_of(lasting, [this](const auto& theirs) {
        const auto mine = std::ranges::find(amounts, theirs.first, &std::pair<std::string, int>::first);
        return mine == amounts.end() || mine->second < theirs.second;
    });
}

Ledger::Ledger(std::filesystem::path file) : file(std::move(file)), heartbeatFile(this->file.string() + ".frame") {
    std::ifstream entryStream(this->file);
    for (std::string line; std::getline(entryStream, line);) {
        const auto space = line.find(' ');
        if (space != std::string::npos) {
            std::string holdings = line.substr(space + 1);
            std::string events;
            if (const auto bar = holdings.find(EVENTS); bar != std::string::npos) {
                events = holdings.substr(bar + EVENTS.size());
                holdings.resize(bar);
            }
            entries.push_back({std::stoll(line.substr(0, space)), std::move(holdings), std::move(events)});
        }
    }
    std::ifstream heartbeatStream(heartbeatFile);
    std::int64_t ticks = 0;
    if (heartbeatStream >> lastCommit >> ticks) {
        clock = DateTime(ticks, DateTimeKind::Utc);
    }
}

Ledger::~Ledger() {
    if (writing == this) {
        writing = nullptr;
        Preferences::WatchCommits({}, {});
    }
    for (const int descriptor : {entriesDescriptor, heartbeatDescriptor}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
}

std::vector<std::string> Ledger::Committable() const {
    return Committable(&Entry::holdings);
}

std::vector<std::string> Ledger::CommittableEvents() const {
    return Committable(&Entry::events);
}

std::vector<std::string> Ledger::Committable(std::string Entry::* part) const {
    std::vector<std::string> committable;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        committable.push_back((*entry).*part);
        if (entry->commit <= lastCommit) {
            break;
        }
    }
    return committable;
}

std::optional<DateTime> Ledger::LastClock() const {
    return clock;
}

void Ledger::Begin() {
    try {
        Start();
    } catch (const CannotWrite& error) {
        GiveUp(error.what());
    }
}

void Ledger::GiveUp(std::string_view reason) {
    // A record that lacks this run's last commits would have the next run find losses that are not there. Emptied, as
    // a full disk allows, it has the next run on the folder begin a new one.
    std::error_code ignored;
    std::filesystem::resize_file(file, 0, ignored);
    std::filesystem::resize_file(heartbeatFile, 0, ignored);
    fmt::print("Cannot judge: {}. The ledger is emptied; the next run on the folder begins a new one.\n", reason);
    std::fflush(stdout);
    // Ends as a kill would, before the commit that it could not record.
    std::_Exit(CANNOT_JUDGE);
}

void Ledger::Start() {
    // What was loaded counts as committed. The record of the run before is needed until this one begins.
    commits = 0;
    const Holdings loaded = Holdings::Now().value();
    lastHoldings = loaded.Describe() + EVENTS + loaded.events;
    ReplaceFile(file, fmt::format("{} {}\n", commits, lastHoldings));
    frameClock = Clock::UtcNow();
    ReplaceFile(heartbeatFile, Heartbeat(commits, frameClock));
    entriesDescriptor = OpenForWriting(file, O_APPEND);
    heartbeatDescriptor = OpenForWriting(heartbeatFile);
    lastGold = CurrencySystem::Instance()->GetGoldCount();
    writing = this;
    Preferences::WatchCommits([this] { NoteCommitBegun(); }, [this](bool) { NoteCommitted(); });
}

void Ledger::NoteFrameBegun() {
    frameClock = Clock::UtcNow();
    const Ref<CurrencySystem>& wallet = CurrencySystem::Instance();
    if (!wallet || !wallet->IsBalanceLoaded()) {
        return;
    }
    // A restart with the server's copy signs in as to another account until it is done.
    const bool isTakingTheServersCopy =
        ZubZorphServices::Instance() &&
        ZubZorphServices::UserLoginService().loginMethod == ZubZorphAPI::UserLoginMethod::LoginToOtherAccount;
    const int gold = wallet->GetGoldCount();
    if (lastGold && !isTakingTheServersCopy) {
        (gold > *lastGold ? goldEarned : goldSpent) += std::abs(gold - *lastGold);
    }
    lastGold = gold;
}

void Ledger::NoteCommitBegun() {
    // What the game holds in memory now is what this commit writes, whether at the end of a frame or in its middle.
    // While the managers are being made anew, as after a change of account, the holdings cannot be read, and what
    // such a commit writes is unknown. The next run goes on from the clock that the holdings were read at, which a
    // jump of the clock earlier in this frame has moved on from the frame's start.
    frameClock = Clock::UtcNow();
    const std::optional<Holdings> now = Holdings::Now();
    std::string holdings = now ? now->Describe() + EVENTS + now->events : std::string(Ledger::UNKNOWN);
    if (holdings == lastHoldings) {
        return;
    }
    try {
        WriteAll(entriesDescriptor, fmt::format("{} {}\n", commits + 1, holdings));
    } catch (const CannotWrite& error) {
        GiveUp(error.what());
    }
    lastHoldings = std::move(holdings);
}

void Ledger::NoteCommitted() {
    ++commits;
    try {
        WriteHeartbeat();
    } catch (const CannotWrite& error) {
        GiveUp(error.what());
    }
}

void Ledger::WriteHeartbeat() {
    // Fixed width, so that each overwrites the last in place.
    WriteAll(heartbeatDescriptor, Heartbeat(commits, frameClock), 0);
}
