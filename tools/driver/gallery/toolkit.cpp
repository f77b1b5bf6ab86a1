/*
 * Takes pictures of interface pieces in the Toolkit scene, from notifications, tooltips and a
 * dialog box to panels, the win banner and the payment animation. TourToolkit launches the scene
 * first, as the lookups by name and by type need its objects, then runs ShowWidgets and goes on
 * with the rest. Both work on one running scene, so whatever a step leaves showing can appear in
 * later pictures.
 */
#include "driver/gallery.h"
#include "engine/scene/scene.h"
#include "game/ui/effects/win_animation.h"
#include "game/ui/messages/alignable_message_panel.h"
#include "game/ui/messages/dialog_box.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/notifications/notification_object.h"
#include "game/ui/panels/panel.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "game/ui/widgets/overlay_animation_canvas_controller.h"

namespace {

void ShowWidgets(Gallery& gallery) {
    Scene::Find("Alert")->Get<NotificationObject>()->SetState(true);
    Scene::Find("Gifts")->Get<NotificationObject>()->SetState(true, NotificationTemplateType::Red, 12);
    const auto tooltip = Scene::FindFirst<AlignableMessagePanel>();
    tooltip->Show(Scene::Find("Chest"), "Win three more levels to open this gift!");
    GuideHandController::Instance()->Click(Scene::Find("Small")->Position());
    gallery.Save("widgets", 0.5f);
    GuideHandController::Instance()->Stop();

    // The chest and the trophy share one tooltip, so its first showing is reset before the second
    // begins.
    tooltip->ResetPanel();
    tooltip->Show(Scene::Find("Trophy"), "Unlocks at level 20", AlignableMessagePanel::Position::Right, nullptr,
                  nullptr, AlignableMessagePanel::CloseOption::Time, 3, true,
                  AlignableMessagePanel::TemplateType::Blue);
    const auto dialog = Scene::FindFirst<DialogBox>(true);
    dialog->Display("Tap a group of two or more bubbles to pop them!", Scene::Find("List"), DialogBox::Position::Above);
    gallery.Save("dialog", 2);
    dialog->Hide();
    tooltip->ResetPanel();
}

void TourToolkit(Gallery& gallery) {
    gallery.Launch({.scene = "Toolkit"});
    ShowWidgets(gallery);
    // Each name serves twice, as the object to find and as the picture's name, so renaming either
    // means changing both.
    for (const char* name : {"First", "Second", "Info"}) {
        const Ref<Panel> panel = Scene::Find(name)->Get<Panel>();
        panel->Open();
        gallery.Save(name, 1.5f);
        panel->Close();
    }

    const auto banner = Scene::FindFirst<WinAnimation>();
    banner->Play();
    gallery.Save("win", 1.1f);
    banner->Stop();

    Scene::Find("Page")->SetActive(true);
    WarningMessageText::Warning("Not enough coins!");
    gallery.Save("page", 0.5f);

    // The page activated above is still active in this picture.
    Scene::FindFirst<OverlayAnimationCanvasController>()->SetWaitingPaymentAnimationState(true);
    gallery.Save("payment");
}

const GalleryTour tour("toolkit", TourToolkit);

} // namespace
