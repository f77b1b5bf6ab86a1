#pragma once

#include "engine/core/task.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/shop/store/store_types.h"

class GoldIndicator;

// NOT BUILT YET
/// The store's page, which shows full-screen or as a tab of the menu.
class StoreController : public Object {
public:
    static StoreController* Instance() {
        static StoreController instance;
        return &instance;
    }

    using Section = InAppStore::SectionType;
    using Source = InAppStore::StoreOpeningSource;

    void RegisterListeners() {}
    /// Whether the page has been built.
    bool HasContent() const { return true; }
    void Show(std::optional<Source> source, std::optional<Section> focusedSection,
              std::vector<Section> activeSections) {}
    void Reset() {}
    void SetCamera(Ref<Camera> camera) {}
    void InitializeSections(std::optional<Section> focusedSection, std::vector<Section> activeSections) {}
    void FocusOnSection(std::optional<Section> section, bool withAnimation) {}
    void CheckResolutionForBottom(float bottomMargin) {}
    void AddFunctionOnCloseButton(Action action) {}
    void ClearCloseButton() {}
    void OnStoreOpened(Source source, int level, std::optional<Section> section) {}
    void OnStoreClosed() {}
    void TryToHighlightInAppProducts() {}
    /// Whether the gold or the time-based section has something free to take.
    bool CanBeDisplayedNotification() { return false; }
    void RefreshTimeBasedOffers() {}
    int GetSortingOrderOfStoreCanvas() const { return 0; }
    Task ShowAsTask(std::optional<Source> source) { return {}; }

    Ref<Node> node;
    Ref<Node> storePanel;
    Ref<GoldIndicator> goldIndicator;
    bool isStoreOpen = false;
    bool isStoreTabSeen = false;
    bool isStoreTabNotificationSeen = false;

    std::string GetSerializedData() { return ""; }
    void ReloadStoreData() {}
    void Initialize(bool checkElapsedTime) {}
    void RefreshAllStoreItems() {}
    void SetIsListeningInAppPurchaseController(bool isListening) {}
};
