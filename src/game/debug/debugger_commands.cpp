/*
 * Carries out the commands of the debug panel and fills its choice lists with what the running
 * game offers. Number fields are parsed into optionals when a command runs, so text that is no
 * number is told apart from a typed 0. The product and quest lists belong to services that start
 * later, so their filling is a coroutine that waits for the service and then checks that the panel
 * is still alive. In the level picker the digit lists and levelIndex mirror one another: a step
 * writes the digits, SetLevelIndex reads them back and refreshes the variants and the play button,
 * and LoadScene stores the player's progress before it changes the scene.
 */
#include "engine/assets/phrases.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/notifications.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/daily/quests/quest.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/debug/choice_list.h"
#include "game/debug/debugger.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_items.h"
#include "game/event_face/in_game_event.h"
#include "game/event_face/interfaces.h"
#include "game/event_face/season_pass.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/server/transport/local_data.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/notifications/notification_scheduler.h"
#include "game/services/notifications/notification_system.h"
#include "game/shop/products/in_app_product.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/multipliers.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_toggle.h"
#include "game/ui/messages/warning_message_text.h"

#include <array>
#include <stdexcept>

namespace Debugger {

namespace {

// The pause between the wipe of the preferences and the request to restart, counted in unscaled
// time so that a paused or slowed game does not stretch it.
constexpr int QUIT_DELAY_MS = 100;
constexpr int STATUS_DELAY_MS = 750;
// Marks a purchase as the panel's own: it goes out with the order, and OnPurchaseComplete compares
// it before granting anything.
constexpr char PURCHASE_OUTSOURCE_ID[] = "Debugger";
// How long OpenFirstScreen waits for an activated event to become active, on the unscaled clock.
constexpr double EVENT_START_PATIENCE_SECONDS = 10;
constexpr double WEEKLY_CONTEST_DAYS_BACK = 365;

// Empty when the field is missing or its trimmed text is not a whole number. Callers can therefore
// pass a field that the panel's asset has not set, and need one check for both cases.
std::optional<int> ParsedInt(const Ref<InputField>& field) {
    return field ? Numbers::TryParseInt(Strings::Trim(field->GetText())) : std::nullopt;
}

std::optional<float> ParsedFloat(const Ref<InputField>& field) {
    return field ? Numbers::TryParseFloat(Strings::Trim(field->GetText())) : std::nullopt;
}

// A negative variant means the plain scene of the level. Level 12 gives "Level-12" with variant -1
// and "Level-12000003" with variant 3. The scene lookups and the loading both build their names
// here, so a change of the pattern has to match the names of the scenes in the build.
std::string LevelSceneName(int level, int variant) {
    const std::string plain = "Level-" + std::to_string(level);
    return variant < 0 ? plain : plain + "00000" + std::to_string(variant);
}

const char* PermissionName(LocalNotifications::Permission status) {
    switch (status) {
    case LocalNotifications::Permission::NotRequested:
        return "NotRequested";
    case LocalNotifications::Permission::Allowed:
        return "Allowed";
    case LocalNotifications::Permission::Denied:
        return "Denied";
    case LocalNotifications::Permission::DeniedForGood:
        return "DeniedForGood";
    case LocalNotifications::Permission::RequestPending:
        return "RequestPending";
    case LocalNotifications::Permission::Skipped:
        return "Skipped";
    }
    // Reached only by a value outside the enumerators above. The switch has no default, which lets
    // a compiler warn when a new permission state is added without a name.
    return "Unknown";
}

// The record stored under the geolocation key. The field's name in Describe is part of the stored
// format, so renaming it would leave records already on a device unread.
struct Geolocation {
    void Describe(Fields& fields) { fields("countryCode", countryCode); }

    std::string countryCode;
};

} // namespace

// Ads.

void Debugger::CheckShowAdButton() {
    // Both buttons stay dead until the ad manager exists and is initialised. The check of
    // isStarted comes first in each condition, so a missing manager is never dereferenced.
    const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance();
    const bool isStarted = ads && ads->isInitialized;
    if (showRewardedAdButton) {
        showRewardedAdButton->SetInteractable(isStarted && ads->CanShowRewardedAd());
    }
    if (showInterstitialAdButton) {
        showInterstitialAdButton->SetInteractable(isStarted && ads->CanShowInterstitialAd());
    }
}

void Debugger::LoadRewarded() {
    if (const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance()) {
        ads->LoadRewarded();
    }
}

void Debugger::ShowRewardedVideo() {
    if (const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance()) {
        ads->ShowRewardedVideo(Ads::RewardedAdType::None, {});
    }
}

void Debugger::ShowInterstitial() {
    if (const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance()) {
        ads->ShowInterstitial();
    }
}

void Debugger::ShowMediationDebugger() {
    Service<AdMediation>().ShowMediationDebugger();
}

// Items and currencies.

void Debugger::FillItemLists() {
    // A list that already has options is left alone, so calling this again keeps the developer's
    // choice and does not build the icons anew.
    if (consumableItemTypeDropDown && consumableItemTypeDropDown->IsEmpty()) {
        std::vector<std::string> names;
        std::vector<Sprite> icons;
        for (const Gifts::ConsumableItemType type : EnumValues<Gifts::ConsumableItemType>()) {
            names.push_back(EnumName(type));
            // An item has to be built to ask for its icon; the count of 1 serves just that and is
            // not handed out.
            icons.push_back(Gifts::ConsumableItem::Counted(type, 1)->GetIconSprite());
        }
        consumableItemTypeDropDown->SetOptions(names, icons);
    }
    if (consumableItemAmountTypeDropdown && consumableItemAmountTypeDropdown->IsEmpty()) {
        std::vector<std::string> names;
        for (const Gifts::ConsumableItemAmountType type : EnumValues<Gifts::ConsumableItemAmountType>()) {
            names.push_back(EnumName(type));
        }
        consumableItemAmountTypeDropdown->SetOptions(names);
    }
}

void Debugger::IncreaseConsumableItemCount() {
    const auto type = ParseEnum<Gifts::ConsumableItemType>(consumableItemTypeDropDown->Selected());
    const auto amountType = ParseEnum<Gifts::ConsumableItemAmountType>(consumableItemAmountTypeDropdown->Selected());
    const std::optional<int> amount = ParsedInt(consumableItemTestValueField);
    // The type, the kind of amount and the number must all be readable. If one is not, nothing is
    // collected, so a half-filled form has no effect.
    if (!type || !amountType || !amount) {
        return;
    }
    GameEconomy::Instance()->CollectItem(std::make_shared<Gifts::ConsumableItem>(*type, *amountType, *amount),
                                         CurrencyChangeSource::Debugger, true, true);
}

void Debugger::SetConsumableItemCount() {
    const auto type = ParseEnum<Gifts::ConsumableItemType>(consumableItemTypeDropDown->Selected());
    const auto amountType = ParseEnum<Gifts::ConsumableItemAmountType>(consumableItemAmountTypeDropdown->Selected());
    const std::optional<int> amount = ParsedInt(consumableItemTestValueField);
    if (!type || !amountType || !amount) {
        return;
    }
    // The typed number is passed as the count itself, where IncreaseConsumableItemCount passes it
    // as an item to collect.
    GameEconomy::Instance()->SetItemCount(*type, *amountType, *amount, CurrencyChangeSource::Debugger);
}

// Multipliers and the wiping restart.

void Debugger::SetMultipliers() {
    // Takes up the multipliers that RestartApplication kept through its wipe. The record is a bare
    // list, so its order must match the one written there: starting HC, free HC, free SC. A record
    // that cannot be read, or that does not hold exactly three values, leaves the present
    // multipliers as they are.
    if (Preferences::HasKey(MULTIPLIERS_KEY)) {
        const auto values = Json::TryRead<std::vector<float>>(Preferences::GetString(MULTIPLIERS_KEY));
        if (values && values->size() == 3) {
            *Multipliers::startingHCMultiplier = (*values)[0];
            *Multipliers::freeHCSourcesMultiplier = (*values)[1];
            *Multipliers::freeSCSourcesMultiplier = (*values)[2];
        }
    }
    // Read after the stored record has been applied, so the fields show the values in force,
    // whether they came from the record or not.
    const std::pair<Ref<InputField>, float> shown[] = {{starterHCMultiplierText, *Multipliers::startingHCMultiplier},
                                                       {freeHCMultiplierText, *Multipliers::freeHCSourcesMultiplier},
                                                       {freeSCMultiplierText, *Multipliers::freeSCSourcesMultiplier}};
    for (const auto& [field, value] : shown) {
        if (field) {
            field->SetTextWithoutNotify(fmt::format("{}", value));
        }
    }
}

// Brings the typed multipliers into force, with the default in place of what cannot be used. "1.5"
// is taken as 1.5, while "0" and "-2" give the default, which is also written back into the field.
// The values are held in memory here; RestartApplication is what stores them.
void Debugger::ValidateMultiplierFields() {
    const std::tuple<Ref<InputField>, PerRun<float>*, float> rows[] = {
        {starterHCMultiplierText, &Multipliers::startingHCMultiplier, Multipliers::DEFAULT_STARTING_HC},
        {freeHCMultiplierText, &Multipliers::freeHCSourcesMultiplier, Multipliers::DEFAULT_FREE_HC_SOURCES},
        {freeSCMultiplierText, &Multipliers::freeSCSourcesMultiplier, Multipliers::DEFAULT_FREE_SC_SOURCES}};
    for (const auto& [field, multiplier, fallback] : rows) {
        const std::optional<float> value = ParsedFloat(field);
        // Also covers a missing field, for which ParsedFloat returns nothing, so the line that
        // writes to the field below is not reached with an empty reference. Text that is no number
        // stays in the field while the default applies.
        if (!value) {
            **multiplier = fallback;
            continue;
        }
        **multiplier = *value > 0 ? *value : fallback;
        field->SetTextWithoutNotify(fmt::format("{}", **multiplier));
    }
}

// Wipes the stored data but carries the three multipliers over to the next run. They are copied
// first and written after DeleteAll, which would otherwise remove them too, and SetMultipliers
// reads them back in the same order.
void Debugger::RestartApplication() {
    const std::vector<float> kept{*Multipliers::startingHCMultiplier, *Multipliers::freeHCSourcesMultiplier,
                                  *Multipliers::freeSCSourcesMultiplier};
    Preferences::DeleteAll();
    Preferences::SetString(MULTIPLIERS_KEY, Json::Write(kept));
    Preferences::Save();
    // Closing saves the running systems' records, which would bring the wiped player back.
    Preferences::StopSaving();
    // The delay is a parameter and not a capture: the coroutine's frame keeps its own copy of a
    // parameter, while a capture would live in the lambda object, which is gone at the end of this
    // statement, before the wait is over.
    [](int delay) -> Task {
        co_await UnscaledDelay(delay);
        FrameLoop::RequestRestart();
    }(QUIT_DELAY_MS);
}

// Ranking, tier and country.

void Debugger::ChangeRankingSystemSettings() {
    if (rankingSystemToggle && GameZoneProfiler::Instance()) {
        GameZoneProfiler::Instance()->isActive = rankingSystemToggle->IsOn();
    }
}

// Tests a tier by way of a country that stands for it, such as TR for Tier2. A choice that is no
// DebugTier changes nothing.
void Debugger::OnTierChanged() {
    const auto tier = ParseEnum<DebugTier>(tierDropdown->Selected());
    if (!tier) {
        return;
    }
    switch (*tier) {
    case DebugTier::Tier1:
        ApplyCountryCode("GB");
        return;
    case DebugTier::Tier2:
        ApplyCountryCode("TR");
        return;
    case DebugTier::Tier3:
        ApplyCountryCode("EG");
        return;
    case DebugTier::Default:
        // The default is the absence of a stored country. The record has to go before
        // SetCountryCode runs, which takes no argument and so must find the stored state already
        // changed.
        Preferences::DeleteKey(PlayerprefKeys::geolocationData);
        LocalData::SetCountryCode();
        return;
    }
}

void Debugger::FillCountryList() {
    if (!countryDropdown || !countryDropdown->IsEmpty()) {
        return;
    }
    std::vector<std::pair<int, std::string>> byValue;
    for (const CountryCode code : EnumValues<CountryCode>()) {
        byValue.emplace_back(static_cast<int>(code), EnumName(code));
    }
    // Pairs sort by their number first, so the list follows the enumerators' values and not the
    // order of their declaration: JP, declared after US but valued 21, comes last, behind ZW with
    // 20.
    std::ranges::sort(byValue);
    std::vector<std::string> names;
    for (const auto& [value, name] : byValue) {
        names.push_back(name);
    }
    countryDropdown->SetOptions(names);
    // Showing the present country changes nothing: only the developer's choice is stored.
    if (const auto found = std::ranges::find(names, LocalData::CountryCode()); found != names.end()) {
        // The position in the sorted list is what the control needs, not the enumerator's value. A
        // country that is not in the list leaves the selection as SetOptions made it.
        countryDropdown->SetValueWithoutNotify(static_cast<int>(found - names.begin()));
    }
    // The list is filled once, as the check at the top sees to, so this handler is also added
    // once.
    countryDropdown->onValueChanged.Subscribe(this, [this](int) { OnCountryCodeChanged(); });
}

void Debugger::OnCountryCodeChanged() {
    if (countryDropdown && !countryDropdown->IsEmpty()) {
        ApplyCountryCode(countryDropdown->Selected());
    }
}

// The one place that stores a chosen country, for the tier list and the country list alike. The
// record is written first, because SetCountryCode is given no argument.
void Debugger::ApplyCountryCode(const std::string& countryCode) {
    Preferences::SetString(PlayerprefKeys::geolocationData, Json::Write(Geolocation{countryCode}));
    LocalData::SetCountryCode();
}

// The store.

Task Debugger::FillProductList() {
    // The list cannot be used while the store is still starting; it is enabled again once the
    // identifiers are in it.
    if (inAppProductsDropdown && inAppProductsDropdown->IsEmpty()) {
        inAppProductsDropdown->SetInteractable(false);
        co_await WaitUntil(
            [] {
                // The instance is fetched anew at each check, since the controller may not exist
                // yet when the wait begins.
                const Ref<InAppPurchaseController>& purchases = InAppPurchaseController::Instance();
                return purchases && purchases->isInitialized;
            },
            Lifetime());
        // The wait is tied to the panel's lifetime and can end because the panel is gone, in which
        // case its members must not be touched.
        if (!IsAlive()) {
            co_return;
        }
        std::vector<std::string> identifiers;
        for (const auto& product : InAppPurchaseController::Instance()->InAppProducts()) {
            identifiers.push_back(product->GetID());
        }
        inAppProductsDropdown->SetOptions(identifiers);
        inAppProductsDropdown->SetInteractable(true);
    }
    // Runs after the wait for the store, or at once when the product list is missing or already
    // filled.
    FillCountryList();
}

void Debugger::PurchaseInAppProduct() {
    const Ref<InAppPurchaseController>& purchases = InAppPurchaseController::Instance();
    if (!purchases || !purchases->isInitialized || !inAppProductsDropdown || inAppProductsDropdown->IsEmpty()) {
        return;
    }
    // The awaited identifier and the subscription are both in place before the order goes out, so
    // a result that arrives during the call itself is still recognised.
    awaitedProductID = inAppProductsDropdown->Selected();
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &Debugger::OnPurchaseComplete);
    purchases->BuyInAppProduct(awaitedProductID, PURCHASE_OUTSOURCE_ID, PurchaseSource::None);
}

void Debugger::OnPurchaseComplete(const std::string& productID, bool succeeded) {
    const Ref<InAppPurchaseController>& purchases = InAppPurchaseController::Instance();
    // The signal also reports purchases made elsewhere. Those are passed over and the subscription
    // stays, until the awaited product comes back under the panel's own identifier.
    if (productID != awaitedProductID || !purchases || purchases->OutsourceID() != PURCHASE_OUTSOURCE_ID) {
        return;
    }
    // The wait ends for a failed purchase as well as for a successful one; only the granting below
    // depends on success.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    awaitedProductID.clear();
    // A purchase under an outside identifier is granted by its seller: here, as the store would grant it.
    if (const auto product = purchases->GetInAppProductByBundleID(productID); succeeded && product) {
        const Gifts::ConsumableItems items = product->GetItems();
        GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::Debugger, true, true);
        purchases->lastPurchasedItems = items;
    }
}

// Live events.

void Debugger::IncreaseInGameEventScore() {
    const Ref<InGameEvents::InGameEvent> event = ChosenEvent(debuggableEventsDropDown);
    // A dynamic_cast of a null pointer gives null, so one check below covers both a missing event
    // and an event that does not support test scores.
    auto* debuggable = dynamic_cast<InGameEvents::Interfaces::IDebuggable*>(event.Get());
    const std::optional<int> value = ParsedInt(eventsTestValueField);
    if (!debuggable || !value) {
        return;
    }
    // AddTestScore takes no argument and works from testValue, so the value has to be set first.
    debuggable->testValue = *value;
    debuggable->AddTestScore();
    ChangeCanvasState();
}

void Debugger::SetZudOrivTestStage() {
    const std::optional<int> stage = ParsedInt(eventsTestValueField);
    if (!SeasonPass::Exists() || !stage) {
        return;
    }
    SeasonPass::JumpToTestStage(*stage);
    ChangeCanvasState();
}

void Debugger::CompleteZudOrivStage() {
    if (!SeasonPass::Exists()) {
        return;
    }
    ChangeCanvasState();
    SeasonPass::CompleteStageToDebug();
}

void Debugger::SetInGameEventRemainingSeconds() {
    const Ref<InGameEvents::InGameEvent> event = ChosenEvent(eventsDropDown);
    const std::optional<int> seconds = ParsedInt(remainingSecondsValueField);
    // At least one second must remain; 0 and negative numbers are refused together with text that
    // is no number.
    if (!event || !seconds || *seconds < 1) {
        return;
    }
    event->remaningSeconds = *seconds;
    // For a weekly contest the remaining seconds are not all that is set: its start and finish are
    // both moved to the same moment 365 days before the current time.
    if (event->EventType() == InGameEvents::InGameEventType::WeeklyContest) {
        const DateTime yearAgo = TimeController::Instance()->CurrentTime().AddDays(-WEEKLY_CONTEST_DAYS_BACK);
        event->startDateTime = yearAgo;
        event->finishDateTime = yearAgo;
    }
    ChangeCanvasState();
}

void Debugger::ActivateInGameEvent() {
    const Ref<InGameEvents::InGameEvent> event = ChosenEvent(eventsDropDown);
    if (!event) {
        // With no event to activate, the panel is still switched, as it is after an activation.
        ChangeCanvasState();
        return;
    }
    const bool showsTutorial =
        InGameEvents::InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(event->EventType());
    ChangeCanvasState();
    // An activation that shows a tutorial is left to it; opening the event's screen as well would
    // put the two on top of each other.
    if (!showsTutorial) {
        OpenFirstScreen(event);
    }
}

// The event is taken by value, so the coroutine's frame keeps its own reference across the wait; a
// reference parameter could outlive the caller's local variable.
Task Debugger::OpenFirstScreen(Ref<InGameEvents::InGameEvent> event) {
    // Some events begin only once their look has been fetched.
    const double deadline = Time::UnscaledElapsed() + EVENT_START_PATIENCE_SECONDS;
    co_await WaitUntil(
        [event, deadline] {
            // Three things end the wait: the event is gone, it has become active, or the patience
            // has run out. Begun at 42 seconds on the unscaled clock, the wait gives up at 52.
            return !event || event->eventState == InGameEvents::InGameEventState::Active ||
                   Time::UnscaledElapsed() >= deadline;
        },
        Lifetime());
    const Ref<InGameEvents::InGameEventUIController> ui = event ? event->GetUIController() : nullptr;
    // The wait does not tell which of its conditions ended it, so the state is checked again:
    // after a timeout nothing is opened.
    if (!IsAlive() || !ui || event->eventState != InGameEvents::InGameEventState::Active) {
        co_return;
    }
    // The event's first screen is the one that a tap on its button opens.
    const Ref<Node> opener = ui->EventButton() ? ui->EventButton() : ui->GetEventButtonOrigin();
    if (const Ref<Button> button = opener ? opener->GetInChildren<Button>(true) : nullptr) {
        button->Invoke();
    } else {
        // The way in for an event that has no button node, or whose node holds no Button.
        ui->ShowPanel();
    }
}

// Quests.

Task Debugger::FillQuestLists() {
    if (!questsArea || !questTypeDropDown || !questsDropDown) {
        co_return;
    }
    // The whole quest area stays hidden until the quest system is available and initialised, so a
    // game without quests does not show empty lists.
    questsArea->SetActive(false);
    co_await WaitUntil(
        [] {
            const Ref<QuestSystem>& quests = QuestSystem::Instance();
            return quests && quests->IsSystemAvailable() && quests->IsInitialized();
        },
        Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    questsArea->SetActive(true);
    // The types are fixed, so they are filled and subscribed to once. The quests under the chosen
    // type can change, which is why they are read again below on each call that gets this far.
    if (questTypeDropDown->IsEmpty()) {
        std::vector<std::string> names;
        for (const Quests::QuestControllerType type : EnumValues<Quests::QuestControllerType>()) {
            names.push_back(EnumName(type));
        }
        questTypeDropDown->SetOptions(names);
        questTypeDropDown->onValueChanged.Subscribe(this, [this](int) { OnQuestTypeChanged(); });
    }
    OnQuestTypeChanged();
}

void Debugger::OnQuestTypeChanged() {
    const auto type = ParseEnum<Quests::QuestControllerType>(questTypeDropDown->Selected());
    const Ref<QuestSystem>& system = QuestSystem::Instance();
    std::vector<std::string> ids;
    std::vector<Sprite> icons;
    if (type && system && system->IsInitialized()) {
        if (const auto& group = system->GetQuestController(*type).Group()) {
            for (const auto& quest : group->quests) {
                ids.push_back(quest->id);
                icons.push_back(quest->icon);
            }
        }
    }
    // Runs even when nothing was found, so the quests of the former type do not stay on the list
    // when the new type has no group.
    questsDropDown->SetOptions(ids, icons);
}

std::shared_ptr<Quests::Quest> Debugger::ChosenQuest() const {
    const auto type =
        questTypeDropDown ? ParseEnum<Quests::QuestControllerType>(questTypeDropDown->Selected()) : std::nullopt;
    const Ref<QuestSystem>& system = QuestSystem::Instance();
    if (!type || !system || !system->IsInitialized() || !questsDropDown) {
        return nullptr;
    }
    const auto& group = system->GetQuestController(*type).Group();
    if (!group) {
        return nullptr;
    }
    const std::string chosen = questsDropDown->Selected();
    // The list holds just the ids, so the quest is looked up again in the present group. When the
    // group has changed since the list was filled and the id is no longer in it, the result is
    // null and the callers do nothing.
    const auto found = std::ranges::find(group->quests, chosen, &Quests::Quest::id);
    return found != group->quests.end() ? *found : nullptr;
}

void Debugger::AddToQuest(Quests::Quest& quest, int value) {
    if (auto* holder = dynamic_cast<Quests::ICachedScoreHolder*>(&quest)) {
        // Added to and not assigned, so a score that the quest was already holding back is kept.
        holder->cachedScore += value;
        Quests::ICachedScoreHolderAdditions::AddCachedScoreToQuestScore(*holder);
    } else {
        quest.IncreaseScore(value);
    }
}

void Debugger::IncreaseQuestScore() {
    const std::shared_ptr<Quests::Quest> quest = ChosenQuest();
    const std::optional<int> value = ParsedInt(questsTestValueField);
    // A quest that has reached its target takes no more score here.
    if (quest && value && quest->score < quest->target) {
        AddToQuest(*quest, *value);
    }
}

void Debugger::SetQuestScore() {
    const std::shared_ptr<Quests::Quest> quest = ChosenQuest();
    if (const std::optional<int> value = ParsedInt(questsTestValueField); quest && value) {
        // Sets the score directly, past AddToQuest and without a look at the target, so it can
        // also lower a score or change that of a finished quest.
        quest->SetScore(*value);
    }
}

void Debugger::CompleteQuest() {
    if (const std::shared_ptr<Quests::Quest> quest = ChosenQuest(); quest && quest->score < quest->target) {
        // Adds exactly what is missing: a quest at 3 of 10 gets 7. Going through AddToQuest makes
        // it finish the way a level would finish it.
        AddToQuest(*quest, quest->target - quest->score);
    }
}

// Language and notifications.

void Debugger::FillLanguageList() {
    if (!languageDropDown || !languageDropDown->IsEmpty()) {
        return;
    }
    const std::vector<std::string>& languages = Phrases::Languages();
    languageDropDown->SetOptions(languages);
    // Preselects the device's language when the phrases have it. This is done silently and before
    // the handler is added, so filling the list does not switch the game's language.
    if (const auto found = std::ranges::find(languages, Device::SystemLanguage()); found != languages.end()) {
        languageDropDown->SetValueWithoutNotify(static_cast<int>(found - languages.begin()));
    }
    languageDropDown->onValueChanged.Subscribe(this, [this](int) { ChangeCurrentLanguage(); });
}

void Debugger::ChangeCurrentLanguage() {
    if (languageDropDown && !languageDropDown->IsEmpty()) {
        Phrases::SetCurrentLanguage(languageDropDown->Selected());
    }
}

Task Debugger::ShowPermissionStatus() {
    if (!permissionStatusText) {
        co_return;
    }
    // Cleared before the pause, so that the same status shown twice in a row can still be seen to
    // have been read anew.
    permissionStatusText->SetText("");
    co_await Delay(STATUS_DELAY_MS, Lifetime());
    // The panel may have been destroyed during the pause, and its text with it.
    if (IsAlive()) {
        permissionStatusText->SetText(PermissionName(Service<LocalNotifications>().PermissionStatus()));
    }
}

void Debugger::AskForNotificationPermission() {
    const Ref<Notifications::NotificationSystem>& notifications = Notifications::NotificationSystem::Instance();
    if (notifications && notifications->notificationScheduler) {
        notifications->notificationScheduler->RequestAuthorization(false);
    }
}

void Debugger::CopyScheduledNotifications() {
    // With nothing stored, the clipboard keeps its content and no message appears.
    if (Preferences::HasKey(PlayerprefKeys::scheduledNotifications)) {
        Device::SetClipboard(Preferences::GetString(PlayerprefKeys::scheduledNotifications));
        WarningMessageText::Warning(Phrases::Get("Copied"));
    }
}

Task Debugger::PrintSystemNotificationStatus() {
    if (permissionStatusText) {
        permissionStatusText->SetText("");
    }
    co_await Delay(STATUS_DELAY_MS, Lifetime());
}

// Forced crashes.

void Debugger::AccessViolation() {
    Device::ForceCrash(Device::ForcedCrash::AccessViolation);
}

void Debugger::FatalError() {
    Device::ForceCrash(Device::ForcedCrash::FatalError);
}

void Debugger::Abort() {
    Device::ForceCrash(Device::ForcedCrash::Abort);
}

void Debugger::PureVirtualFunction() {
    Device::ForceCrash(Device::ForcedCrash::PureVirtualFunction);
}

void Debugger::SystemException() {
    // Not caught here, so the exception leaves through whatever called the command, as one from
    // ordinary game code would.
    throw std::runtime_error("This is a test system exception.");
}

void Debugger::EngineException() {
    throw Device::EngineError("This is a test engine exception.");
}

void Debugger::NullRef() {
    const Ref<Node> nothing;
    // The reference is empty on purpose; the call through it is the test.
    nothing->SetActive(true);
}

void Debugger::OutOfRange() {
    std::array<int, 2> numbers{};
    numbers.at(1) = 1;
    // The array has two elements, so at(4) throws std::out_of_range, while at(1) above is still
    // valid. The checked access matters: operator[] would make this undefined behaviour instead of
    // a dependable exception.
    numbers.at(4) = 1;
}

// The level picker.

void Debugger::SetLevelIndex() {
    int number = 0;
    for (const Ref<ChoiceList>& digit : digits) {
        // The lists run from the highest digit to the lowest: 0, 0, 4, 2 gives 42. A negative
        // value counts as 0.
        number = number * 10 + std::max(digit->Value(), 0);
    }
    levelIndex = number;
    // There is no level 0 to play, so the button goes dead and the variants are left as they were.
    if (number == 0) {
        if (playButton) {
            playButton->SetInteractable(false);
        }
        return;
    }
    RefreshVariantsAndPlayButton();
}

void Debugger::IncreaseLevelIndex() {
    if (levelIndex < MAX_LEVEL_INDEX) {
        ++levelIndex;
        RefreshDigits();
    }
}

void Debugger::DecreaseLevelIndex() {
    if (levelIndex < 0) {
        return;
    }
    // Going down from 0 wraps round to the game's level count.
    levelIndex = levelIndex == 0 ? UserDataController::Instance()->levelCount : levelIndex - 1;
    RefreshDigits();
}

void Debugger::RefreshDigits() {
    // Fills the digits from the last one backwards: with four lists, 305 puts 5, 0, 3 and 0 in
    // from right to left. They are set without notice, as a listener would otherwise see a
    // half-written number; the single SetLevelIndex at the end does the refresh. It also reads
    // levelIndex back from the lists, so a number with more digits than there are lists loses its
    // highest ones.
    int rest = levelIndex;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        (*digit)->SetValueWithoutNotify(rest % 10);
        rest /= 10;
    }
    SetLevelIndex();
}

std::vector<int> Debugger::GetVariants(int level) {
    std::vector<int> variants;
    for (int variant = 0; variant < VARIANT_COUNT; ++variant) {
        // For level 12 this asks for "Level-12000000" up to "Level-12000004".
        if (SceneLoader::Exists(LevelSceneName(level, variant))) {
            variants.push_back(variant);
        }
    }
    return variants;
}

void Debugger::RefreshVariantsAndPlayButton() {
    const std::vector<int> variants = GetVariants(levelIndex);
    if (variantToggleGroup) {
        const auto& toggles = variantToggleGroup->Children();
        // A toggle's position is the variant that it stands for. The last child of the group is
        // left out of the loop, so with six children positions 0 to 4 are handled.
        for (int position = 0; position + 1 < std::ssize(toggles); ++position) {
            const bool isVariant = std::ranges::count(variants, position) > 0;
            toggles[position]->SetActive(isVariant);
            if (!isVariant || variants.empty()) {
                if (const Ref<CustomToggle> toggle = toggles[position]->Get<CustomToggle>()) {
                    // A hidden toggle is also switched off, so it does not come back already
                    // chosen when a later level has that variant.
                    toggle->SetIsOnWithoutNotify(false);
                }
            }
        }
        variantToggleGroup->SetActive(!variants.empty());
    }
    if (playButton) {
        // Read after the toggles and their group have been refreshed, since ActiveVariant goes by
        // what is shown and switched on. The button works if the plain scene exists or the chosen
        // variant does.
        const int variant = ActiveVariant();
        playButton->SetInteractable(SceneLoader::Exists(LevelSceneName(levelIndex, -1)) ||
                                    (variant >= 0 && SceneLoader::Exists(LevelSceneName(levelIndex, variant))));
    }
}

// Gives -1 when no variant is chosen, which LevelSceneName turns into the plain scene. The number
// comes from the toggle node's name, while RefreshVariantsAndPlayButton goes by position, so the
// two must agree: the node at position 2 has to be named "2". A name that is no number also gives
// -1.
int Debugger::ActiveVariant() const {
    if (!variantToggleGroup || !variantToggleGroup->IsActiveSelf()) {
        return -1;
    }
    for (const Ref<Node>& child : variantToggleGroup->Children()) {
        const Ref<CustomToggle> toggle = child->Get<CustomToggle>();
        if (toggle && child->IsActiveSelf() && toggle->IsOn()) {
            return Numbers::TryParseInt(child->Name()).value_or(-1);
        }
    }
    return -1;
}

void Debugger::LoadTargetScene() {
    LoadScene(levelIndex, ActiveVariant());
}

void Debugger::SetUltimateModeToggle() {
    if (ultimateModeToggle && ultimateModeValueField) {
        // The switch is flipped silently here, and the value field is shown only while the mode is
        // on.
        ultimateModeToggle->SetIsOnWithoutNotify(!ultimateModeToggle->IsOn());
        ultimateModeValueField->node->SetActive(ultimateModeToggle->IsOn());
    }
}

void Debugger::LoadScene(int level, int variant) {
    // Until the start-up scene hands over, the managers that a scene change uses are not there yet; the start-up
    // goes on to the player's own level.
    if (SceneLoader::ActiveName() == LoadingManager::LOADING_SCENE) {
        return;
    }
    if (ultimateModeToggle && ultimateModeToggle->IsOn()) {
        // Text that is no number leaves the value stored earlier in place; the level is loaded all
        // the same.
        if (const std::optional<int> value = ParsedInt(ultimateModeValueField)) {
            Preferences::SetInt(ULTIMATE_MODE_KEY, *value);
        }
    }
    // Records the level before the chosen one as the last submitted, so the chosen one is next:
    // picking 12 stores 11. This comes before SetValues, which takes no argument, and before the
    // scene change, so that the new scene starts with the changed progress.
    Preferences::SetInt(PlayerprefKeys::lastSubmittedLevel, level - 1);
    UserDataController::Instance()->SetValues();
    CommandManager::Stop();
    // The loading manager hands the store's page back to the store and puts a running win sequence away.
    LoadingManager::Instance()->LoadScene(LevelSceneName(level, variant));
    SetCanvasState(false);
}

} // namespace Debugger
