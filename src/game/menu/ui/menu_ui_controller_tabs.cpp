/*
 * Slides the menu between its tabs and moves the store's single panel between the menu and the
 * store. The pages lie side by side in one content node with Home at x 0, and a tab shows when the
 * content sits at the negative of its page's position. Swipes, requested tabs and store openings
 * in the menu all pass through ChangeTabIndexAsync, which sets activeTabType before the slide and
 * mutes the command queue until it ends. ResetStorePanel decides who holds the store's panel, and
 * the parent of that panel tells which it is.
 */
#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/event_face/season.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_buttons.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/store/store_controller.h"

#include <algorithm>

using InAppStore::SectionType;
using InAppStore::StoreOpeningSource;

namespace {

constexpr float REQUESTED_TAB_SLIDE_SECONDS = 0.05f;
/// A flick turns the page when it has gone this share of a page, at this speed.
constexpr float FLICK_DISTANCE = 0.15f;
constexpr float FLICK_SPEED = 250;
/// The bottom bar overlaps the scenery by so much.
constexpr float BOTTOM_BAR_OVERLAP = 7.1188f;

// The level is sent as the index plus one, so index 41 is reported as 42.
void ReportStoreOpened(StoreOpeningSource source, std::optional<SectionType> section = std::nullopt) {
    StoreController::Instance()->OnStoreOpened(source, UserDataController::Instance()->levelIndex + 1, section);
}

} // namespace

// The store's panel is fetched first because it takes the place of the scene's Store page, and the
// loop below must position the page that stays.
void MenuUIController::AlignMenuTabs() {
    ResetStorePanel(false);
    if (storePanel) {
        MenuTab& storeTab = menuTabs.at(GetMenuTabIndex(MenuTabType::Store));
        // The exchange puts the store's panel into the tab and yields the old page, so the tab
        // does not keep a reference to the destroyed node.
        Destroy(std::exchange(storeTab.menuPanel, storePanel));
    }
    float totalShare = 0;
    for (const MenuTab& tab : menuTabs) {
        tab.menuPanel->SetAnchoredPosition({PagePosition(GetMenuTabIndex(tab.type)), 0});
        totalShare += tab.menuButton->PreferredWidth();
    }
    SetMenuPanelStates();

    const Ref<Node> highlight = selectedMenuButtonBackgroundImage->node;
    // The highlight gets the active button's part of the bar. With a screenWidth of 1152, one
    // share of 1.5 and four of 1, the total is 5.5 and the highlight is about 314 units wide.
    highlight->SetSize(
        {screenWidth / totalShare * GetMenuButton(activeTabType)->PreferredWidth(), highlight->Size().y});
    // A drag ends the running slide, or the tween and the finger would both move the content.
    menuPanelsScrollRect->onBeginDrag.Subscribe(this, [this] { Tween::KillTarget(menuPanelsContent); });
    if (menuTabToNavigate->has_value()) {
        NavigateToRequestedTab();
    }
}

// Call it only while a tab is requested, since the inner optional is read without a check. The
// value is copied before the wait.
Task MenuUIController::NavigateToRequestedTab() {
    const MenuTabType requested = **menuTabToNavigate;
    co_await NextFrame(Lifetime());
    co_await ChangeTabIndexAsync(requested, REQUESTED_TAB_SLIDE_SECONDS);
}

// A type that no tab has gives the size of menuTabs, one past the last index, and at() then throws
// in the callers that use it.
int MenuUIController::GetMenuTabIndex(MenuTabType type) const {
    return static_cast<int>(std::ranges::find(menuTabs, type, &MenuTab::type) - menuTabs.begin());
}

Ref<MenuButton> MenuUIController::GetMenuButton(MenuTabType type) const {
    return menuTabs.at(GetMenuTabIndex(type)).menuButton;
}

// With Home at index 2 and a width of 1152, index 0 lies at -2304 and index 4 at 2304.
float MenuUIController::PagePosition(int tabIndex) const {
    return screenWidth * static_cast<float>(tabIndex - GetMenuTabIndex(MenuTabType::Home));
}

// Keeps the active page and its direct neighbours on, so a swipe to either side has a page to
// reveal. With index 2 active, pages 1 to 3 are on.
void MenuUIController::SetMenuPanelStates() {
    for (const MenuTab& tab : menuTabs) {
        // The store's panel is with the store while that shows full-screen.
        if (tab.menuPanel->Parent() == menuPanelsContent) {
            tab.menuPanel->SetActive(std::abs(GetMenuTabIndex(tab.type) - GetMenuTabIndex(activeTabType)) <= 1);
        }
    }
}

void MenuUIController::ChangeTab(MenuTabType target) {
    ChangeTabIndexAsync(target, Constants::MENU_PANEL_SWIPE_DURATION);
}

// When the target is already the active tab, this just slides the content back into place, as
// after a short drag, without a new selection, signal or mute.
Task MenuUIController::ChangeTabIndexAsync(MenuTabType target, float duration) {
    // A change that is under way ends here, before this one mutes the queue.
    Tween::KillTarget(menuPanelsContent);
    tabChangeAnimationActive = true;
    const MenuTabType previous = std::exchange(activeTabType, target);
    const bool isAnotherTab = previous != target;
    if (isAnotherTab) {
        GetMenuButton(previous)->DeSelect();
        GetMenuButton(target)->Select(selectedMenuButtonBackgroundImage->node);
    }
    SetMenuPanelStates();
    if (isAnotherTab) {
        // Muted before listeners hear of the change, so commands they push in response are
        // dropped. The local isAnotherTab pairs this with the Unmute below, even if activeTabType
        // changes again during the slide.
        CommandManager::Mute();
        if (previous == MenuTabType::Store) {
            StoreController::Instance()->OnStoreClosed();
        }
        OnChangeTab(target);
    }
    // Without a token: the queue must be unmuted even when the scene goes.
    co_await Tween::AnchorPosX(menuPanelsContent, -PagePosition(GetMenuTabIndex(target)), duration);
    if (isAnotherTab) {
        CommandManager::Unmute();
    }
    // Any finished change uses up the request, so the next menu scene does not turn to the same
    // tab again.
    menuTabToNavigate = std::nullopt;
    tabChangeAnimationActive = false;
}

std::optional<MenuTabType> MenuUIController::TabHolding(const Ref<Node>& node) const {
    const auto holder =
        std::ranges::find_if(menuTabs, [&](const MenuTab& tab) { return node && node->IsInside(tab.menuPanel); });
    return holder != menuTabs.end() ? std::optional(holder->type) : std::nullopt;
}

// A node that lies on no page, or an empty one, counts as not hidden.
bool MenuUIController::IsOnHiddenPage(const Ref<Node>& node) const {
    const std::optional<MenuTabType> holder = TabHolding(node);
    return holder && *holder != activeTabType;
}

Task MenuUIController::ShowPageOf(Ref<Node> node) {
    if (IsOnHiddenPage(node)) {
        // TabHolding has a value here, because IsOnHiddenPage is false for a node without a page.
        co_await ChangeTabIndexAsync(*TabHolding(node), Constants::MENU_PANEL_SWIPE_DURATION);
    }
}

// Settles the content on a page after a drag. With Home at index 2, a width of 1152 and the
// content at x -1000, page 3 is 152 away and page 2 is 1000 away, so page 3 is chosen.
void MenuUIController::OnScrollFinished() {
    const int lastIndex = static_cast<int>(menuTabs.size()) - 1;
    const float contentX = menuPanelsContent->AnchoredPosition().x;
    const auto distanceTo = [&](int tabIndex) { return std::abs(contentX + PagePosition(tabIndex)); };
    // The nearest page within one page's width; on a tie the one on the left.
    int index = 0;
    float nearest = screenWidth;
    for (int tabIndex = 0; tabIndex <= lastIndex; ++tabIndex) {
        if (distanceTo(tabIndex) < nearest) {
            nearest = distanceTo(tabIndex);
            index = tabIndex;
        }
    }

    const float speed = menuPanelsScrollRect->Velocity().x;
    // At a width of 1152 a flick needs more than 172.8 units of travel and a speed above 250. It
    // matters only while the nearest page is still the active one, since a longer drag has already
    // picked its neighbour. A positive speed moves the content right, towards the lower index, and
    // the clamp holds at both ends.
    const bool isFlick = distanceTo(index) / screenWidth > FLICK_DISTANCE && std::abs(speed) > FLICK_SPEED;
    if (isFlick && index == GetMenuTabIndex(activeTabType)) {
        index = std::clamp(speed > 0 ? index - 1 : index + 1, 0, lastIndex);
    }
    // Stops the remaining scroll movement so it does not work against the slide. The velocity has
    // to be read before this.
    menuPanelsScrollRect->StopMovement();

    // Worked out before ChangeTab, which overwrites activeTabType.
    const bool entersStore = menuTabs[index].type == MenuTabType::Store && activeTabType != MenuTabType::Store;
    ChangeTab(menuTabs[index].type);
    if (entersStore) {
        ReportStoreOpened(StoreOpeningSource::Menu);
    }
}

// Repeating a call does not move the panel again: one already under the content is not taken
// twice, and with none held there is nothing to hand back.
void MenuUIController::ResetStorePanel(bool toSingleton) {
    auto& store = *StoreController::Instance();
    if (!toSingleton) {
        store.ClearCloseButton();
        if (store.storePanel && (!storePanel || storePanel->Parent() != menuPanelsContent)) {
            TakeStorePanel();
        }
    } else if (storePanel) {
        storePanel->SetParent(store.node, false);
        storePanel->SetActive(false);
        // The Store tab still refers to the panel after this, which is why SetMenuPanelStates
        // checks the parent before it touches a page.
        storePanel = nullptr;
    }
}

void MenuUIController::TakeStorePanel() {
    auto& store = *StoreController::Instance();
    store.SetCamera(menuController->cam);
    store.Reset();
    // Not awaited: the first measurement takes a frame, so the fitting may come after the panel is
    // in place.
    FitStoreToBottomMargin();
    storePanel = store.storePanel;
    storePanel->SetParent(menuPanelsContent, false);
    storePanel->SetAsFirstSibling();
    storePanel->SetAnchoredPosition({PagePosition(GetMenuTabIndex(MenuTabType::Store)), 0});
    store.InitializeSections(SectionType::SpecialOffer, {});
    // Has to follow SetParent, since a panel outside the content is skipped there.
    SetMenuPanelStates();
}

Task MenuUIController::FitStoreToBottomMargin() {
    const float margin = co_await GetBottomMargin();
    StoreController::Instance()->CheckResolutionForBottom(margin);
}

// Does nothing when the Store tab is already active, so one visit is not reported twice.
void MenuUIController::ShowStorePanel(bool fullScene) {
    if (activeTabType != MenuTabType::Store) {
        ResetStorePanel(fullScene);
        ChangeTab(MenuTabType::Store);
        ReportStoreOpened(StoreOpeningSource::Menu);
    }
}

// Full-screen, the store shows its own panel and the menu's tab stays as it is; otherwise the menu
// turns to its Store tab, and the opening is reported only when coming from another tab.
void MenuUIController::ShowStorePanel(bool fullScene, StoreOpeningSource storeOpeningSource,
                                      std::optional<SectionType> sectionToFocus) {
    auto& store = *StoreController::Instance();
    ResetStorePanel(fullScene);
    if (fullScene) {
        store.Show(storeOpeningSource, sectionToFocus,
                   {SectionType::SpecialOffer, SectionType::Bundle, SectionType::HardCurrency});
        // The reference is tested when the close button is used, because the menu may be gone by
        // then.
        store.AddFunctionOnCloseButton([menu = Ref(this)] {
            if (menu) {
                menu->ResetStorePanel(false);
            }
        });
        return;
    }
    const bool wasInStore = activeTabType == MenuTabType::Store;
    ChangeTab(MenuTabType::Store);
    store.FocusOnSection(sectionToFocus, false);
    if (!wasInStore) {
        ReportStoreOpened(storeOpeningSource, sectionToFocus);
        // Being told of the opening brings the no-ads section back while ads run, after the focus above had to take
        // the section below it: without a second look the page would rest with the banner cut by the bar.
        store.FocusOnSection(sectionToFocus, false);
    }
}

// The first caller waits a frame before the measurement; later ones get the stored value without a
// wait.
TaskOf<float> MenuUIController::GetBottomMargin() {
    if (!bottomMarginHeight) {
        co_await NextFrame(Lifetime());
    }
    // Another caller may have measured it during the wait, and moved the bar since.
    if (!bottomMarginHeight) {
        bottomMarginHeight = MeasureBottomMargin();
    }
    co_return *bottomMarginHeight;
}

// The scenery's bottom is its centre lowered by the camera's orthographic size, which is half the
// visible height. Both points are converted for the same canvas before they are subtracted: a
// bottom at -800 and a bar top at -830 give 30 plus the overlap, 37.1188. Without scenery the
// margin is 0.
float MenuUIController::MeasureBottomMargin() const {
    const Ref<Node> environment = InGameEvents::Season::SceneryPage();
    if (!environment) {
        return 0;
    }
    const Vec2 sceneryBottom = environment->Position() - Vec2(0, Constants::MENU_CAMERA_DEFAULT_ORTHOGRAPHIC_SIZE);
    const Vec2 barTop = Extensions::GetTopPosition(navigationButtons);
    return Extensions::GetScreenPoint(sceneryBottom, mainCanvasGroup).y -
           Extensions::GetScreenPoint(barTop, mainCanvasGroup).y + BOTTOM_BAR_OVERLAP;
}
