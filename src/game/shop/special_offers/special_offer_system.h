#pragma once

#include "engine/core/ordered_map.h"
#include "game/foundation/singleton.h"
#include "game/shop/special_offers/special_offer.h"
#include "game/shop/special_offers/special_offer_calendar.h"
#include "game/shop/special_offers/special_offer_ui_catalog.h"

class MenuController;
class StylizedSpecialOfferDownloadableImage;
enum class SyncMode;

/// The manager of the special offers, for the whole run. It restores the live offers at start-up, reads the calendar
/// when the game data arrives, turns ready calendar items into live offers filed by the areas where they show, tells
/// the menu, the continue panel and the store which offer to show, counts the offers down and saves their state.
class SpecialOfferSystem : public Singleton<SpecialOfferSystem> {
public:
    using Offers = std::vector<std::shared_ptr<SpecialOffer>>;
    /// Between two showings of a panel to a player without lives.
    static constexpr double HOURS_BETWEEN_PANELS_WITHOUT_LIVES = 3;

    /// Raised after any live offer changed its state, after the offer's own event.
    static inline Signal<SpecialOfferState> OnAnySpecialOfferStateChanged;
    /// From remote configuration: "Progressive_Trifold" and "Lose_Offer".
    static inline bool isTrifoldAvailable = true;
    static inline bool isLoseOfferAvailable = true;

    void Describe(Fields& fields) override;

    ::SpecialOfferDatas& SpecialOfferDatas() { return specialOfferDatas; }
    const Ref<MenuController>& GetMenuController() const { return menuController; }
    /// The game server's calendar, unless the scene's own is wanted.
    void SetSpecialOfferCatalog(const std::string& text);
    Task Initialize();
    bool IsInitialized() const { return isInitialized; }
    /// Makes live offers of the calendar items that are ready now.
    void CheckSpecialOffers();

    const Offers& GetSpecialOffers(VisibleAreas area) const;
    const Offers& AllSpecialOffers() const { return specialOffers; }
    /// The first offer of that type in the menu panel list; true when its panel may show now.
    std::pair<bool, std::shared_ptr<SpecialOffer>> TryToGetSpecialOfferToShowPanelOnMenu(SpecialOfferType type);
    void TryToSetLastSeenTime(DateTime time) { specialOfferDatas.TryToSetLastSeenTime(time); }
    /// The offer whose card the continue panel shows, or null.
    std::shared_ptr<SpecialOffer> TryToGetSpecialOfferToShowOnEndGamePanel();
    Offers TryToGetSpecialOffersToShowButtonOnMenu() const { return GetSpecialOffers(VisibleAreas::MenuButton); }
    /// Whether an offer other than a three-tier one has time left; the starter pack waits for none.
    bool AnyActiveSpecialOffers() const;
    void SortStorePanels();
    /// Records the offer as finished and drops it from every list.
    void RemoveSpecialOffer(SpecialOffer& offer);
    void SetMenuController(Ref<MenuController> controller);
    /// After a login to another account: forgets every offer and waits for the calendar again.
    void ResetSystem();
    void SaveOfferDatas();

    std::string GetAssetID(SpecialOfferField field) const {
        return SpecialOfferUICatalog::Instance()->GetAssetID(field);
    }
    /// Ends when the picture has arrived, or has failed to.
    Task DownloadImage(std::string sourceURL, std::shared_ptr<StylizedSpecialOfferDownloadableImage> image);
    /// Keeps the offer while the store has a purchase of it to answer, so that an offer that ends meanwhile still
    /// grants what was paid for: until the answer comes, or the system goes, as the game closes.
    void HoldUntilAnswered(const std::shared_ptr<SpecialOffer>& offer) { awaitingAnswers.push_back(offer); }
    void LetGo(const SpecialOffer& offer);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    void LoadOfferDatas();
    void SubscribeToGameData();
    void OnGameDataSyncModeChanged(SyncMode mode);
    void ResyncRemainingTimes(SyncMode mode);
    void SyncRemainingTimes(float seconds);
    /// Counts the running timers down by the time since the loaded records were taken.
    void SyncTimeAwaySinceLoad();
    void OnApplicationPauseAction(bool pause);
    /// Whether the first area that the info names has room for it; beats lower offers of its group there.
    bool CheckGrantedAreas(const SpecialOfferInfo& info);
    std::shared_ptr<SpecialOffer> CreateOffer(const std::shared_ptr<SpecialOfferInfo>& info, const DateInfo& window);
    std::shared_ptr<SpecialOffer> RestoreOffer(SpecialOfferData data);
    void AddOffer(const std::shared_ptr<SpecialOffer>& offer);
    void SortSpecialOffersOnVisibleAreaByPriority();

    bool isDataLoaded = false;
    bool isInitialized = false;
    Ref<MenuController> menuController;
    Offers specialOffers;
    Offers awaitingAnswers;
    ::SpecialOfferDatas specialOfferDatas;
    /// When the records read at wake had been taken. Their timers hold what passed until then, which after a kill may
    /// be later than the last session mark.
    std::optional<DateTime> loadedSyncTime;
    std::optional<SpecialOfferCalendar> specialOfferCalendar;
    OrderedMap<VisibleAreas, Offers> categorizedSpecialOffers;
    /// The calendar that the scene carries: the game data replaces it.
    std::string specialOfferCalendarData;
    bool useCatalogOnInspector = false;
    bool areNotificationsScheduled = true;
};
