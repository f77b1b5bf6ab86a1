/*
 * Runs the life of the special offers: restores stored ones, starts new ones from the calendar,
 * keeps their remaining time and saves them. `Awake` rebuilds offers from storage, `Start` hooks
 * up time and game data, and `Initialize` parses the calendar, without which `CheckSpecialOffers`
 * starts nothing. An offer stands in `specialOffers` and in the list of each area where it shows;
 * the lookups for menu, store and end game read those area lists. The stored state also remembers
 * finished offers and the times that the purchase conditions look at.
 */
#include "game/shop/special_offers/special_offer_system.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/http.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/services/game_data_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/sync_mode.h"
#include "game/services/notifications/notification_system.h"
#include "game/shop/products/in_app_product_mapper.h"
#include "game/shop/special_offers/special_offer_data.h"
#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"
#include "game/shop/special_offers/stylized_special_offer.h"
#include "game/shop/special_offers/trifold/trifold_offer.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "game/startup/time_controller.h"

const Preferences::TextRule specialOffersRule(PlayerprefKeys::specialOffers,
                                              QZPlayerPrefs::ReadsAsRecord<::SpecialOfferDatas>);

REGISTER_TYPE(SpecialOfferSystem);

namespace {

/// The order in which the areas are walked, and in which an offer's area decides its group's competition.
constexpr std::array AREA_ORDER = {VisibleAreas::MenuButton, VisibleAreas::MenuPanel, VisibleAreas::StorePanel,
                                   VisibleAreas::EndGamePanel};
// The order has no effect here: `AddOffer` tests all four and files the offer under each that
// fits.
constexpr std::array AREA_VALUES = {VisibleAreas::MenuButton, VisibleAreas::MenuPanel, VisibleAreas::EndGamePanel,
                                    VisibleAreas::StorePanel};
constexpr int SECONDS_PER_HOUR = 3600;

// False for an offer without a product as well as for one whose product the mapper does not know.
bool IsMappable(const SpecialOfferInfo& info) {
    return info.inAppProduct && InAppProductMapper::Instance()->GetInAppProduct(info.inAppProduct, false);
}

// While a starter pack is activated or could start, `CheckSpecialOffers` holds back local and
// stylized offers, but not three-tier ones.
bool IsStarterPackWaiting() {
    const auto starterPack = StarterPackController::Instance();
    return starterPack && (starterPack->IsStarterPackAlreadyActivated() || starterPack->CanBeStarted());
}

} // namespace

void SpecialOfferSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields("specialOfferCalendarData", specialOfferCalendarData);
    fields("useCatalogOnInspector", useCatalogOnInspector);
}

void SpecialOfferSystem::Awake() {
    Singleton::Awake();
    if (!IsInstance()) {
        return;
    }
    // Makes an empty list for each area. `AddOffer` looks the lists up with `at`, which expects
    // the key to exist, so this must come before the offers are loaded.
    for (const VisibleAreas area : AREA_ORDER) {
        categorizedSpecialOffers[area];
    }
    LoadOfferDatas();
}

void SpecialOfferSystem::LoadOfferDatas() {
    // The leading `::` names the record type; inside this class the plain name is the accessor.
    specialOfferDatas =
        QZPlayerPrefs::GetRecord<::SpecialOfferDatas>(PlayerprefKeys::specialOffers).value_or(::SpecialOfferDatas());
    // Drops records that cannot be restored or sold. The null test comes first because the rest,
    // and `RestoreOffer` later, read through `offerInfo`.
    std::erase_if(specialOfferDatas.offerDatas, [](const SpecialOfferData& data) {
        return !data.offerInfo ||
               (data.offerInfo->offerType != SpecialOfferType::Trifold && !IsMappable(*data.offerInfo));
    });
    // Kept apart because `SaveOfferDatas` overwrites `lastSyncTime`, while `Start` still needs the
    // stored time to measure the absence.
    loadedSyncTime = specialOfferDatas.lastSyncTime;
    for (const SpecialOfferData& data : specialOfferDatas.offerDatas) {
        RestoreOffer(data);
    }
    SortSpecialOffersOnVisibleAreaByPriority();
    // Set last, because saving on pause and on quit waits for this flag; a half-loaded state then
    // cannot replace the stored one.
    isDataLoaded = true;
}

void SpecialOfferSystem::Start() {
    TimeController::Instance()->RegisterListener(this, &SpecialOfferSystem::SyncRemainingTimes);
    SyncTimeAwaySinceLoad();
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &SpecialOfferSystem::OnApplicationPauseAction,
                                                                 0);
    ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(this, &SpecialOfferSystem::ResyncRemainingTimes);
    // With the inspector's catalog the text is already there. Otherwise the system waits for a
    // successful sync of the game data.
    if (useCatalogOnInspector) {
        Initialize();
    } else {
        specialOfferCalendar.reset();
        SubscribeToGameData();
    }
}

void SpecialOfferSystem::OnDisable() {
    ZubZorphServices::TimeService().OnSyncModeChanged.Unsubscribe(this, &SpecialOfferSystem::ResyncRemainingTimes);
}

void SpecialOfferSystem::OnApplicationQuit() {
    if (isDataLoaded) {
        SaveOfferDatas();
    }
}

void SpecialOfferSystem::SubscribeToGameData() {
    ZubZorphServices::GameDataService().OnSyncModeChanged.Subscribe(this,
                                                                    &SpecialOfferSystem::OnGameDataSyncModeChanged);
}

void SpecialOfferSystem::OnGameDataSyncModeChanged(SyncMode mode) {
    if (mode != SyncMode::Success) {
        return;
    }
    // Not awaited: `Initialize` pauses for a frame before it parses, so the loop below deals with
    // offers that are already running, not with new ones.
    Initialize();
    // Walks a copy, because an offer that leaves `specialOffers` during the call would break the
    // iteration. Other loops here do the same.
    for (const auto& offer : Offers(specialOffers)) {
        offer->CheckUIController();
    }
    // One success is enough; `ResetSystem` subscribes again.
    ZubZorphServices::GameDataService().OnSyncModeChanged.Unsubscribe(this,
                                                                      &SpecialOfferSystem::OnGameDataSyncModeChanged);
}

// Only stores the text, which takes effect at the next `Initialize`.
void SpecialOfferSystem::SetSpecialOfferCatalog(const std::string& text) {
    if (!useCatalogOnInspector) {
        specialOfferCalendarData = text;
    }
}

Task SpecialOfferSystem::Initialize() {
    // Empty text changes nothing: neither the calendar nor `isInitialized` is touched.
    if (specialOfferCalendarData.empty()) {
        co_return;
    }
    co_await NextFrame();
    specialOfferCalendar = SpecialOfferCalendar::Parse(specialOfferCalendarData);
    isInitialized = true;
    // Ends running offers that the calendar lists as disabled; IDs that are not running are passed
    // over.
    for (const std::string& id : specialOfferCalendar->disabledSpecialOffers) {
        const auto disabled = std::ranges::find(specialOffers, id, &SpecialOffer::ID);
        if (disabled != specialOffers.end()) {
            (*disabled)->CompleteOffer();
        }
    }
}

// The order of the tests matters. `CheckGrantedAreas` can end running rivals, so it comes only
// after the offer is known not to run yet and to have an open window; asked sooner, it would end
// them for an offer that is not due.
void SpecialOfferSystem::CheckSpecialOffers() {
    if (!isInitialized || !specialOfferCalendar) {
        return;
    }
    const DateTime now = TimeController::Instance()->CurrentTime();
    bool anyCreated = false;
    for (const SpecialOfferCalendarItem& item : specialOfferCalendar->calendarItems) {
        const std::shared_ptr<SpecialOfferInfo>& info = item.specialOfferInfo;
        if (std::ranges::find(specialOffers, info->ID, &SpecialOffer::ID) != specialOffers.end()) {
            continue;
        }
        const std::optional<DateInfo> window = item.IsReadyToActivate(now, specialOfferDatas);
        if (!window) {
            continue;
        }
        // The window's own type replaces the record's before the copy is made, so the switch and
        // the new offer see the same type.
        if (const auto period = SpecialOffers::ReadPeriodData(window->eventSpecificData)) {
            info->offerType = period->offerType;
        }
        if (!CheckGrantedAreas(*info)) {
            continue;
        }
        // Each start is a fresh copy of the calendar's record, which later starts read again.
        const auto offerInfo = std::make_shared<SpecialOfferInfo>(Clone(*info));
        switch (info->offerType) {
        case SpecialOfferType::Trifold:
            if (isTrifoldAvailable) {
                // `CreateOffer` stands on the left of `||` so that it runs each time. With
                // `anyCreated` first, one success would skip the later starts.
                anyCreated = CreateOffer(offerInfo, *window) != nullptr || anyCreated;
            }
            break;
        case SpecialOfferType::Local:
        case SpecialOfferType::Stylized:
            if (IsMappable(*info) && !IsStarterPackWaiting()) {
                anyCreated = CreateOffer(offerInfo, *window) != nullptr || anyCreated;
            }
            break;
        }
    }
    // One sort after the loop is enough, since `CheckGrantedAreas` looks at every rival and does
    // not depend on their order.
    if (anyCreated) {
        SortSpecialOffersOnVisibleAreaByPriority();
    }
}

// Compares the offer with the running ones of its group in a single area, the first of
// `AREA_ORDER` where it shows. An offer for the end game and the store (4 + 8 = 12) competes in
// the store's list, which comes first. Without an area it is refused. Empty group IDs are equal
// too, so offers without a group are rivals.
bool SpecialOfferSystem::CheckGrantedAreas(const SpecialOfferInfo& info) {
    const auto area = std::ranges::find_if(AREA_ORDER, [&info](VisibleAreas each) { return info.HasArea(each); });
    if (area == AREA_ORDER.end()) {
        return false;
    }
    // A copy, since completing a rival may take it out of the list being read.
    Offers rivals;
    std::ranges::copy_if(categorizedSpecialOffers.at(*area), std::back_inserter(rivals),
                         [&info](const auto& offer) { return offer->Info().groupID == info.groupID; });
    bool isGranted = true;
    for (const auto& rival : rivals) {
        // Only a higher priority displaces. Against a running offer of priority 3, a new 5 is
        // granted and the 3 is completed, while a new 3 is refused.
        if (rival->Info().priority < info.priority) {
            rival->CompleteOffer();
        } else {
            isGranted = false;
        }
    }
    return isGranted;
}

std::shared_ptr<SpecialOffer> SpecialOfferSystem::CreateOffer(const std::shared_ptr<SpecialOfferInfo>& info,
                                                              const DateInfo& window) {
    std::shared_ptr<SpecialOffer> offer;
    if (info->offerType == SpecialOfferType::Trifold) {
        auto threeTier = std::make_shared<SpecialOffers::TrifoldOffer>(info);
        // The segment is fixed from the first moment.
        threeTier->SaveTrifoldOfferData();
        offer = std::move(threeTier);
    } else if (info->offerType == SpecialOfferType::Stylized) {
        auto styled = std::make_shared<StylizedSpecialOffer>(info, &window);
        // A styled offer that fails its check is dropped before it enters a list, and null tells
        // the caller that nothing started.
        if (!styled->IsSafe()) {
            Log::Warning("The special offer {} is left out: its folder or address is not allowed", info->ID);
            return nullptr;
        }
        offer = std::move(styled);
    } else {
        offer = std::make_shared<SpecialOffer>(info);
    }
    // The offer is active before it is added and initialized. The save comes last, because it
    // writes what stands in `specialOffers`.
    offer->ChangeOfferState(SpecialOfferState::Active);
    AddOffer(offer);
    SaveOfferDatas();
    return offer;
}

// Neither changes the state nor saves, as the offer comes from the stored record. `data` is a copy
// that is moved into the offer while the caller still walks the stored list. A new offer type
// needs its own case, because `AddOffer` reads through the pointer.
std::shared_ptr<SpecialOffer> SpecialOfferSystem::RestoreOffer(SpecialOfferData data) {
    std::shared_ptr<SpecialOffer> offer;
    switch (data.offerInfo->offerType) {
    case SpecialOfferType::Local:
        offer = std::make_shared<SpecialOffer>(std::move(data));
        break;
    case SpecialOfferType::Stylized:
        offer = std::make_shared<StylizedSpecialOffer>(std::move(data));
        break;
    case SpecialOfferType::Trifold:
        offer = std::make_shared<SpecialOffers::TrifoldOffer>(std::move(data));
        break;
    }
    AddOffer(offer);
    return offer;
}

// Does not sort, so callers do that once all their offers are in. An offer with the flags for
// button and panel (1 + 2 = 3) enters both lists. `Initialize` comes last, when the products are
// fetched and the lists already hold the offer.
void SpecialOfferSystem::AddOffer(const std::shared_ptr<SpecialOffer>& offer) {
    offer->FetchInAppProducts();
    for (const VisibleAreas area : AREA_VALUES) {
        if (offer->CheckVisibleArea(area)) {
            categorizedSpecialOffers.at(area).push_back(offer);
        }
    }
    specialOffers.push_back(offer);
    offer->Initialize();
}

// Highest priority first, with ties settled by ID so that the order does not depend on when offers
// were added. Offers b (5), a (5) and c (9) become c, a, b.
void SpecialOfferSystem::SortSpecialOffersOnVisibleAreaByPriority() {
    for (auto& [area, offers] : categorizedSpecialOffers) {
        std::ranges::sort(offers, [](const auto& first, const auto& second) {
            if (first->Info().priority != second->Info().priority) {
                return first->Info().priority > second->Info().priority;
            }
            return first->ID() < second->ID();
        });
    }
}

// The reference is to the live list, so a caller that may start or end offers while reading needs
// a copy.
const SpecialOfferSystem::Offers& SpecialOfferSystem::GetSpecialOffers(VisibleAreas area) const {
    static const Offers none;
    const Offers* offers = categorizedSpecialOffers.TryGet(area);
    return offers ? *offers : none;
}

// Considers only the first offer of the type in the list. That offer is returned even when the
// flag is false, so the flag decides about showing; the pointer is null only when the list has no
// offer of the type.
std::pair<bool, std::shared_ptr<SpecialOffer>>
SpecialOfferSystem::TryToGetSpecialOfferToShowPanelOnMenu(SpecialOfferType type) {
    const Offers& offers = GetSpecialOffers(VisibleAreas::MenuPanel);
    const auto featured =
        std::ranges::find_if(offers, [type](const auto& offer) { return offer->Info().offerType == type; });
    if (featured == offers.end()) {
        return {false, nullptr};
    }
    const std::shared_ptr<SpecialOffer> offer = *featured;
    const DateTime now = TimeController::Instance()->CurrentTime();
    const auto& lastSeen = specialOfferDatas.lastSeenTime;
    const bool isLongEnoughSinceSeen =
        !lastSeen || (now - lastSeen->ToUniversalTime()).TotalHours() >= HOURS_BETWEEN_PANELS_WITHOUT_LIVES;
    const auto& lives = LifeSystem::Instance();
    const bool hasLives = lives && lives->ReadyToPlay();
    // A player who can still play gets the panel only while its impression count is 0; one without
    // lives may see it again after the waiting time. A missing life system counts as having no
    // lives.
    const bool isDue = offer->IsReadyToShowMenuPanel() && isLongEnoughSinceSeen &&
                       (!hasLives || offer->GetOfferData().menuPanelImpressionCount == 0);
    return {isDue, offer};
}

std::shared_ptr<SpecialOffer> SpecialOfferSystem::TryToGetSpecialOfferToShowOnEndGamePanel() {
    const Offers& offers = GetSpecialOffers(VisibleAreas::EndGamePanel);
    // Each type is represented by its first offer. If that one is not ready, the search goes on to
    // the next type, not to the next offer of the same type.
    for (const SpecialOfferType type : EnumValues<SpecialOfferType>()) {
        const auto first =
            std::ranges::find_if(offers, [type](const auto& offer) { return offer->Info().offerType == type; });
        if (first != offers.end() && (*first)->IsReadyToShowEndGamePanel()) {
            return *first;
        }
    }
    return nullptr;
}

bool SpecialOfferSystem::AnyActiveSpecialOffers() const {
    return std::ranges::any_of(specialOffers, [](const auto& offer) {
        return offer->Info().offerType != SpecialOfferType::Trifold && offer->RemainingSeconds() >= 1;
    });
}

// Moves panels that already exist and makes none. Each gets its offer's position in the list, so
// when the offer at 0 is unavailable the next one still gets index 1.
void SpecialOfferSystem::SortStorePanels() {
    const Offers& offers = GetSpecialOffers(VisibleAreas::StorePanel);
    for (std::size_t index = 0; index < offers.size(); ++index) {
        const auto& controller = offers[index]->UIController();
        if (offers[index]->IsAvailable() && controller) {
            if (const Ref<SpecialOfferPanel>& panel = controller->ExistingStorePanel()) {
                panel->node->SetSiblingIndex(static_cast<int>(index));
            }
        }
    }
}

// Reads what it needs from `offer` before erasing, because the lists may hold the last references;
// after that only the address is compared. A caller that goes on using the offer needs a reference
// of its own.
void SpecialOfferSystem::RemoveSpecialOffer(SpecialOffer& offer) {
    if (offer.Info().offerType != SpecialOfferType::Trifold) {
        // The finish time goes into one of two fields, depending on whether the offer was bought,
        // and the purchase conditions count days from them. Three-tier offers leave both alone.
        auto& seen = offer.GetOfferData().isPurchased ? specialOfferDatas.lastSeenPurchasedOfferTime
                                                      : specialOfferDatas.lastSeenNonPurchasedOfferTime;
        seen = offer.FinishDateTime();
    }
    specialOfferDatas.finishedSpecialOfferDatas.push_back({offer.ID(), offer.StartDateTime()});
    const auto isThis = [&offer](const auto& each) { return each.get() == &offer; };
    std::erase_if(specialOffers, isThis);
    for (auto& [area, offers] : categorizedSpecialOffers) {
        std::erase_if(offers, isThis);
    }
}

void SpecialOfferSystem::SetMenuController(Ref<MenuController> controller) {
    menuController = std::move(controller);
    // Starts due offers first, so that the trimming below takes them into account.
    CheckSpecialOffers();
    Offers& buttons = categorizedSpecialOffers.at(VisibleAreas::MenuButton);
    // The menu keeps the three-tier offers and one other, the first, at the end.
    const auto other = std::ranges::find_if(
        buttons, [](const auto& offer) { return offer->Info().offerType != SpecialOfferType::Trifold; });
    if (other != buttons.end()) {
        // Held before the erasing, which removes this entry too. A stylized, a three-tier and a
        // local offer, in that order, become the three-tier and the stylized one; the local one
        // loses only its place among the buttons.
        const std::shared_ptr<SpecialOffer> kept = *other;
        std::erase_if(buttons, [](const auto& offer) { return offer->Info().offerType != SpecialOfferType::Trifold; });
        buttons.push_back(kept);
    }
    for (const auto& offer : Offers(buttons)) {
        if (offer->IsReadyToShowMenuButton() && offer->UIController() && offer->UIController()->MenuButton()) {
            offer->CheckUIController();
        }
    }
}

void SpecialOfferSystem::SyncRemainingTimes(float seconds) {
    for (const auto& offer : Offers(specialOffers)) {
        if (offer->OfferState() == SpecialOfferState::Active) {
            // Fractions are cut off, so 12.7 is passed on as 12.
            offer->SetRemainingTime(static_cast<int>(seconds));
        }
    }
}

void SpecialOfferSystem::SyncTimeAwaySinceLoad() {
    // A result of 0 or less, as after the clock was set back, is ignored.
    if (const float secondsAway = TimeController::Instance()->ElapsedTimeSince(loadedSyncTime, Clock::UtcNow());
        secondsAway > 0) {
        SyncRemainingTimes(secondsAway);
    }
}

void SpecialOfferSystem::ResyncRemainingTimes(SyncMode mode) {
    if (mode != SyncMode::Success) {
        return;
    }
    const DateTime now = TimeController::Instance()->CurrentTime();
    for (const auto& offer : specialOffers) {
        if (offer->OfferState() == SpecialOfferState::Active) {
            // Works out the rest anew from the finish time. The floor of 1 keeps it positive: an
            // offer that finished 40 seconds ago gets 1, while 90.8 seconds become 90.
            const double seconds = (offer->FinishDateTime().ToUniversalTime() - now).TotalSeconds();
            offer->OfferData().remainingSeconds = std::max(1, static_cast<int>(seconds));
        }
    }
}

// Rebuilds the records from `specialOffers`, so the time stamp and the offers' state belong to the
// same moment. The next start measures the absence from that stamp.
void SpecialOfferSystem::SaveOfferDatas() {
    specialOfferDatas.SetOfferDatas(specialOffers);
    specialOfferDatas.lastSyncTime = Clock::UtcNow();
    QZPlayerPrefs::SetRecord(PlayerprefKeys::specialOffers, specialOfferDatas, JsonMode::OmitDefaults);
}

void SpecialOfferSystem::OnApplicationPauseAction(bool pause) {
    if (!isDataLoaded) {
        return;
    }
    // Saves on pausing and on resuming alike, before the notification system is looked up, so it
    // does not depend on it.
    SaveOfferDatas();
    // `specialOffers` is in the order of adding, not of priority, so this finds the earliest added
    // offer that still runs.
    const auto considered = std::ranges::find_if(specialOffers, [](const auto& offer) {
        return offer->RemainingSeconds() >= 1 && offer->OfferState() == SpecialOfferState::Active;
    });
    const bool isThreeTier =
        considered != specialOffers.end() && (*considered)->Info().offerType == SpecialOfferType::Trifold;
    using Notifications::NotificationType;
    const NotificationType type =
        isThreeTier ? NotificationType::TrifoldOfferLast1Hour : NotificationType::SpecialOfferLast1Hour;
    const auto& notifications = Notifications::NotificationSystem::Instance();
    if (!notifications) {
        return;
    }
    if (pause) {
        // With 5400 seconds left the reminder is set for 30 minutes from now. With 3600 or fewer
        // its time would already have come, so none is set.
        if (considered != specialOffers.end() && (*considered)->RemainingSeconds() > SECONDS_PER_HOUR) {
            notifications->TryToScheduleNotification(type, (*considered)->FinishDateTime().AddHours(-1));
            areNotificationsScheduled = true;
        }
    } else if (std::exchange(areNotificationsScheduled, false)) {
        // Reached only if a reminder was scheduled; the flag is cleared in the same step, so a
        // second resume does not cancel again.
        notifications->CancelNotification(type);
    }
}

// Active offers are disabled while the lists still hold them, and the record is deleted
// afterwards. The area lists are emptied but their keys stay, as `at` relies on them. New offers
// then wait until `Initialize` has run again.
void SpecialOfferSystem::ResetSystem() {
    for (const auto& offer : Offers(specialOffers)) {
        if (offer->OfferState() == SpecialOfferState::Active) {
            offer->DisableOffer();
        }
    }
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::specialOffers);
    specialOfferDatas = {};
    specialOffers.clear();
    for (auto& [area, offers] : categorizedSpecialOffers) {
        offers.clear();
    }
    SubscribeToGameData();
    isInitialized = false;
}

// Drops a reference that kept the offer alive. It may be the last one, so the caller must not
// touch `offer` afterwards without holding its own.
void SpecialOfferSystem::LetGo(const SpecialOffer& offer) {
    std::erase_if(awaitingAnswers,
                  [&offer](const std::shared_ptr<SpecialOffer>& held) { return held.get() == &offer; });
}

// Both parameters are taken by value because the coroutine can outlive the call; references could
// dangle while it waits for the response.
Task SpecialOfferSystem::DownloadImage(std::string sourceURL,
                                       std::shared_ptr<StylizedSpecialOfferDownloadableImage> image) {
    image->ChangeState(DynamicContentState::Downloading);
    // Joined without a separator, so `sourceURL` has to end with one.
    const std::string url = sourceURL + image->ImageName();
    if (!url.starts_with("https://") && !Http::IsLoopback(url)) {
        Log::Error("Refused to download {}", url);
        image->ChangeState(DynamicContentState::Unavailable);
        co_return;
    }
    const HttpResponse response = co_await Http::Get(url);
    if (!response.IsSuccess()) {
        Log::Error("{}", response.error);
        image->ChangeState(DynamicContentState::Unavailable);
        co_return;
    }
    // Only a picture is kept, and only in the offer's folder.
    if (image->SetDownloadedTexture(response.body)) {
        image->ChangeState(DynamicContentState::Available);
    }
}
