#pragma once

#include "engine/core/date_time.h"
#include "game/foundation/singleton.h"
#include "game/shop/store/store_types.h"

class Camera;
class Canvas;
class CanvasGroup;
class CustomButton;
class GoldIndicator;
class InAppProduct;
class LayoutGroup;
class StoreSection;
class StoreSectionController;
class StorePanelScrollRectOcclusion;
class TimeBasedOfferItemUI;
class TimeBasedOffersCatalog;
struct StoreData;

namespace InAppProducts {
class ItemUI;
}

/// Runs the store's page, which has two homes: the menu borrows it as its Store tab, and `Show` opens it over any
/// screen. It outlives the restart after a switch of account, while the managers that it listens to are replaced.
class StoreController : public Singleton<StoreController> {
public:
    using Section = InAppStore::SectionType;
    using Source = InAppStore::StoreOpeningSource;

    void Describe(Fields& fields) override;

    /// May be called any number of times.
    void RegisterListeners();
    bool HasContent() const { return bool(storePanel); }
    void SetCamera(Ref<Camera> camera);
    int GetSortingOrderOfStoreCanvas() const;
    /// On a long screen, and only once, keeps the list clear of the menu's bottom bar.
    void CheckResolutionForBottom(float bottomMargin);

    /// Opens the page over the screen. No `activeSections` means all of them.
    void Show(std::optional<Source> source, std::optional<Section> focusedSection, std::vector<Section> activeSections);
    /// Opens it with what is sold for money, and ends when it is closed.
    Task ShowAsTask(std::optional<Source> source);
    void Hide();
    /// Closes the page at once, ready to be a tab.
    void Reset();
    /// The menu calls these two itself when its tab is entered and left.
    void OnStoreOpened(Source visitSource, int level, std::optional<Section> focusedSection);
    void OnStoreClosed();
    /// In place of any earlier one. The button also hides the page.
    void AddFunctionOnCloseButton(Action action);
    void ClearCloseButton();
    /// As a tap on the close button.
    void ClickCloseButton();

    void InitializeSections(std::optional<Section> focusedSection, std::vector<Section> activeSections);
    void FocusOnSection(std::optional<Section> section, bool withAnimation);
    void FocusOnSection(const Ref<StoreSection>& section, bool withAnimation);
    bool IsSectionFocused(const Ref<StoreSection>& section) const;
    template <class T>
    Ref<T> GetSection() const {
        return storePanel->GetInChildren<T>(true);
    }

    void InitializeStoreItems();
    /// Shows the tiles that can be shown, and hides the others.
    void RefreshAllStoreItems();
    /// After a section or a tile has come or gone: the list's layout is off while the player scrolls.
    void RefreshLayout();
    /// Sets badges, crossed-out prices and doubled amounts.
    void TryToHighlightInAppProducts();
    void TryToHighlightInAppProduct(const Ref<InAppProducts::ItemUI>& tile);
    Ref<InAppProducts::ItemUI> GetStoreItem(std::string_view itemID) const;
    static bool IsPurchasedWithMultiplier(std::string_view productName);

    /// Gives each daily offer tile its stored offer.
    Task Initialize(bool checkElapsedTime);
    /// Read on first use. An unreadable text counts as none.
    ::StoreData& StoreData();
    /// For when the stored text has been replaced.
    void ReloadStoreData() { storeData = nullptr; }
    void SaveStoreData(bool saveToCloud);
    std::string GetSerializedData();
    /// Moves a tile on to the offer that opens at the next local midnight.
    void SetNextOffer(const Ref<TimeBasedOfferItemUI>& tile, DateTime now);
    const std::vector<Ref<TimeBasedOfferItemUI>>& TimeBasedOfferItemUIs();
    Ref<TimeBasedOfferItemUI> DailySpinItemUI();
    void RefreshTimeBasedOffers();
    /// Whether some section has something free to take.
    bool CanBeDisplayedNotification() const;
    /// The whole hours by which UTC is ahead of local time.
    static int UTCOffset();

    Signal<Ref<StoreSection>> OnSectionFocused;
    Ref<Node> storePanel;
    Ref<GoldIndicator> goldIndicator;
    /// False while the page is the menu's tab.
    bool isStoreOpen = false;
    bool isStoreTabSeen = false;
    bool isStoreTabNotificationSeen = false;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetPageInteractive(bool isInteractive);
    void SetBottomPadding(float padding);
    void PutPageAway();
    void OnInAppPurchaseCompleted(const std::string& id, bool succeeded);
    Task CloseForWaitingContinue();
    void OnApplicationPauseAction(bool paused);

    std::shared_ptr<TimeBasedOffersCatalog> timeBasedOffersCatalog;
    Ref<Canvas> canvas;
    Ref<CanvasGroup> canvasGroup;
    Ref<LayoutGroup> sectionsLayoutGroup;
    Ref<Node> scrollAreaTransform;
    Ref<Node> titleBackgroundTransform;
    Ref<CustomButton> closeButton;
    Ref<StoreSectionController> storeSectionController;
    Ref<StorePanelScrollRectOcclusion> scrollRectOcclusion;
    std::vector<Ref<InAppProducts::ItemUI>> itemUIs;
    std::shared_ptr<InAppProduct> bestProduct;
    std::shared_ptr<InAppProduct> mostPopularProduct;

    std::shared_ptr<::StoreData> storeData;
    std::optional<std::vector<Ref<TimeBasedOfferItemUI>>> timeBasedOfferItemUIs;
    Source cachedStoreOpeningSource = Source::None;
    /// How many the player had of the suggested power-up when the page opened.
    int cachedPingedPowerUpCount = 0;
    bool isBottomMarginChecked = false;
};
