/*
 * Fits the menu to the screen: it sets the camera's size, keeps page content clear of the notch
 * and bottom bar, and scales the event columns. Page and MenuResolutionController adjust their
 * nodes once from Start, and only on long devices; the notch is handled at once, the bottom margin
 * after an await. EventButtonsScaler instead measures again in each LateUpdate.
 */
#include "game/menu/widgets/screen_fitting.h"

#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(Menu::CameraController);
REGISTER_TYPE(Menu::UI::EventButtonsScaler);
REGISTER_TYPE(Menu::UI::Page);
REGISTER_TYPE(MenuResolutionController);

namespace {

constexpr float COLUMN_SCALE_SECONDS = 0.1f;

// The menu controller may not exist yet when a page starts, so this waits for it before asking.
// Callers pass their Lifetime() as the cancellation token for that wait.
TaskOf<float> BottomMargin(CancellationToken cancellation) {
    co_await WaitUntil([] { return bool(GameManager::Instance()->menuController); }, cancellation);
    co_return co_await GameManager::Instance()->menuController->menuUIController->GetBottomMargin();
}

// Adds to the present position, as Heighten adds to the present size, so a second call would shift
// the node again.
void MoveUp(const Ref<Node>& rect, float distance) {
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(0, distance));
}

void Heighten(const Ref<Node>& rect, float height) {
    rect->SetSizeDelta(rect->SizeDelta() + Vec2(0, height));
}

} // namespace

void Menu::CameraController::Describe(Fields& fields) {
    fields.Required("targetCamera", targetCamera);
}

void Menu::CameraController::Awake() {
    targetCamera->SetOrthographicSize(Extensions::MenuCameraOrthographicSize());
}

void Menu::UI::EventButtonsScaler::Describe(Fields& fields) {
    fields.Required("eventButtonsArea", eventButtonsArea);
    fields.Required("playButtonArea", playButtonArea);
    fields.Required("leftEventButtonsLayout", leftEventButtonsLayout);
    fields.Required("rightEventButtonsLayout", rightEventButtonsLayout);
}

// Both tops are converted to this node's local space before subtracting. The result is the height
// from the top of the play button area up to the top of the event area.
float Menu::UI::EventButtonsScaler::GetSafeAreaHeight() const {
    return node->InverseTransformPoint(Extensions::GetTopPosition(eventButtonsArea)).y -
           node->InverseTransformPoint(Extensions::GetTopPosition(playButtonArea)).y;
}

void Menu::UI::EventButtonsScaler::CheckLayoutsHeight() {
    const float height = std::max(leftEventButtonsLayout->Size().y, rightEventButtonsLayout->Size().y);
    const float room = GetSafeAreaHeight();
    // The taller column sets one scale for both, which is never above 1: a height of 900 in a room
    // of 720 gives 0.8.
    const float scale = height > room ? room / height : 1;
    // LateUpdate calls this every frame, so tweens start only when the scale changes; otherwise
    // they would be restarted constantly.
    if (std::exchange(cachedScale, scale) != scale) {
        Tween::Scale(leftEventButtonsLayout, scale, COLUMN_SCALE_SECONDS);
        Tween::Scale(rightEventButtonsLayout, scale, COLUMN_SCALE_SECONDS);
    }
}

void Menu::UI::Page::Describe(Fields& fields) {
    fields.Required("titleBar", titleBar);
    fields.Required("contentPanel", contentPanel);
}

Task Menu::UI::Page::FitToScreen() {
    if (!Extensions::IsLongDevice()) {
        co_return;
    }
    const float notch = Extensions::GetSafeAreaTopOffset();
    Heighten(titleBar, notch);
    // Only the top edge moves, down by as much as the title bar grew: with a notch of 60, an upper
    // offset of -40 becomes -100.
    contentPanel->SetOffsets(contentPanel->OffsetMin(), contentPanel->OffsetMax() - Vec2(0, notch));
    // The lower edge follows later, once the margin is known. The offsets are read again after the
    // await, so changes made meanwhile are kept.
    const float margin = co_await BottomMargin(Lifetime());
    contentPanel->SetOffsets(contentPanel->OffsetMin() + Vec2(0, margin), contentPanel->OffsetMax());
}

void MenuResolutionController::Describe(Fields& fields) {
    fields.Required("eventButtonsScaler", eventButtonsScaler);
    fields.Required("levelIndicators", levelIndicators);
    fields.Required("menuButtons", menuButtons);
    fields("upperIndicators", upperIndicators);
}

Task MenuResolutionController::CheckPlatformAndResolution() {
    if (!Extensions::IsLongDevice()) {
        co_return;
    }
    for (const Ref<Node>& indicator : upperIndicators) {
        // The negative distance moves the indicators down, below the notch.
        MoveUp(indicator, -Extensions::GetSafeAreaTopOffset());
    }
    const float margin = co_await BottomMargin(Lifetime());
    MoveUp(levelIndicators, margin);
    Heighten(menuButtons, margin);
    eventButtonsScaler->CheckLayoutsHeight();
}
