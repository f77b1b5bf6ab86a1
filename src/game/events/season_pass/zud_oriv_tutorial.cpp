/*
 * Runs the tutorial of the season pass: SetStepActive starts the method that belongs to a step and
 * logs the step, and the methods report the end of their step to tutorialManager. Each step looks
 * up the pass and its section anew, and Section gives null when the pass, its controller or its
 * screen is missing. Two of the steps are coroutines that wait on the interface, which can
 * disappear meanwhile, so references are tested again after waits. CollectFreeGift is the last
 * step and also logs the tutorial as completed.
 */
#include "game/events/season_pass/zud_oriv_tutorial.h"

#include "engine/assets/phrases.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/ui/gift_container.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/ui/zud_oriv_section.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/scoped_input_off.h"
#include "game/services/analytics/event_logger.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/panels/panel.h"
#include "game/ui/widgets/guide_hand_controller.h"

REGISTER_TYPE(ZudOrivTutorial);

using namespace InGameEvents;

namespace {

constexpr int SCROLL_PAUSE_MS = 200;
constexpr float SCROLL_DOWN_SECONDS = 3;
constexpr float CLAIM_HAND_ANGLE = 45;

} // namespace

Ref<ZudOriv> ZudOrivTutorial::ZudOriv() const {
    return InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
}

Ref<ZudOrivFullScreenPanel> ZudOrivTutorial::FullScreenPanel() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivUIController> controller = pass ? pass->ZudOrivUIController() : nullptr;
    return controller ? controller->ZudOrivFullScreenPanel() : nullptr;
}

void ZudOrivTutorial::SetStepActive(int stepIndex) {
    InGameEventTutorial::SetStepActive(stepIndex);
    const auto current = static_cast<ZudOrivTutorialStep>(stepIndex);
    switch (current) {
    case ZudOrivTutorialStep::ClickOnEventPin:
        ClickOnEventPin(false);
        break;
    case ZudOrivTutorialStep::ShowHowToPlay:
        // The task is not awaited, nor is that of ScrollGifts, so the log entry below does not
        // wait for the step to end.
        ShowHowToPlay();
        break;
    case ZudOrivTutorialStep::ScrollGifts:
        ScrollGifts();
        break;
    case ZudOrivTutorialStep::CollectFreeGift:
        CollectFreeGift();
        break;
    }
    EventLogger::LogTutorialStep("ZudOriv", std::string(EnumName(current)));
}

std::optional<std::string> ZudOrivTutorial::HighlightMessage() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (step != ZudOrivTutorialStep::ClickOnEventPin || !pass) {
        return std::nullopt;
    }
    // The phrase holds a "*" where the pass's title goes: "Open *" with the title "Spring" would
    // read "Open Spring".
    return Strings::Replace(Phrases::Get("ZudOriv/Tutorial/OpenThePass"), "*", pass->HeaderText());
}

Ref<Node> ZudOrivTutorial::PointedPart(const Ref<Node>& button) const {
    const Ref<ZudOrivMenuBar> bar = button->Get<ZudOrivMenuBar>();
    const Ref<Node> gift = bar ? bar->CurrentGiftArea() : nullptr;
    // A button that carries no menu bar, or a bar without a current gift area, is pointed at as a
    // whole.
    return gift ? gift : button;
}

Ref<ZudOrivScreens::ZudOrivSection> ZudOrivTutorial::Section() const {
    const Ref<ZudOrivFullScreenPanel> screen = FullScreenPanel();
    return screen ? screen->zudOrivSection : nullptr;
}

Task ZudOrivTutorial::ShowHowToPlay() {
    tutorialManager->SetActiveMask(false);
    const Ref<ZudOrivScreens::ZudOrivSection> section = Section();
    const Ref<Panel> info = section ? section->InfoPanel() : nullptr;
    if (!info) {
        // Without an information panel there is nothing to wait for, so the step ends at once and
        // the tutorial goes on.
        tutorialManager->CompleteStep();
        co_return;
    }
    // The information first, and the pass's screen after it; the step ends between the two. The bar's own tap asks
    // for the same information in the same frame, which queues the two anew: the step's end goes in once the
    // information is up, right behind it.
    section->ShowInfoPanel();
    const Ref<ZudOrivTutorial> self = this;
    // The wait also ends when the panel is gone, since it could then never become active. The test
    // after it tells the two cases apart.
    co_await WaitUntil([info] { return !info || info->node->IsActiveInHierarchy(); }, Lifetime());
    if (!self || !info) {
        co_return;
    }
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(
                                              [self] {
                                                  // The command runs later from the queue, so the
                                                  // tutorial and the pass are tested once more when
                                                  // its turn comes.
                                                  if (self && self->ZudOriv()) {
                                                      self->ZudOriv()->UpdateKeyCountAtLastShow();
                                                      self->tutorialManager->CompleteStep();
                                                  }
                                                  return Task();
                                              },
                                              "ZudOrivTutorialHowToPlay"),
                                          false, true);
}

Task ZudOrivTutorial::ScrollGifts() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivScreens::ZudOrivSection> section = Section();
    if (!pass || !section) {
        tutorialManager->CompleteStep();
        co_return;
    }
    pass->SetLastShowedStageIndex(0);
    pass->CalculateStepIndex();
    {
        // This object lives until the block is left, through all the waits and on an early
        // co_return too. It is gone before CompleteStep is called below.
        const ScopedInputOff inputOff;
        const Ref<ZudOrivScreens::GiftContainer> first = co_await section->GetGiftContainer(0);
        if (!section || !first) {
            co_return;
        }
        // The scroll rect stays off beyond this step, until CollectFreeGift turns it on again.
        section->EnableScrollRect(false);
        // With 30 stages this goes to index 29 in 0 seconds. After a pause of 200 ms the list
        // slides back to index 0 within 3 seconds.
        section->Slide(pass->StageCount() - 1, 0);
        section->SetSeparatorPosition(1);
        section->SetSeparatorState(false, false);
        // Scaled to nothing, the first claim button does not show before the list has arrived and
        // its stage is unlocked.
        first->ScaleClaimButton(Vec2(0));
        co_await Delay(SCROLL_PAUSE_MS, Lifetime());
        co_await section->Slide(0, SCROLL_DOWN_SECONDS);
        if (!first) {
            co_return;
        }
        // Unlocking and then moving the separator are awaited one after the other, so the two
        // animations do not overlap.
        co_await first->Unlock(true);
        if (!section) {
            co_return;
        }
        co_await section->SetSeparatorState(true, true);
        // The index was set to 0 for the run and now takes the real current stage. An early
        // co_return above skips this.
        pass->SetLastShowedStageIndex(pass->CurrentStageIndex());
    }
    tutorialManager->CompleteStep();
}

void ZudOrivTutorial::CollectFreeGift() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivScreens::ZudOrivSection> section = Section();
    if (section) {
        section->EnableScrollRect(true);
    }
    if (pass) {
        EventLogger::LogInGameEventCustom("ZudOriv", pass->StartDateString(), "Tutorial_Completed", 0);
        EventLogger::LogInGameEventTutorialCompleted("ZudOriv", pass->startDateTime);
    }
    // With the manager, the pass and the section in local references, the code after CompleteStep
    // needs no member of this tutorial.
    const Ref<InGameEventTutorialManager> manager = tutorialManager;
    manager->CompleteStep();
    CommonSignals::SetInputState(true);
    const Ref<ZudOrivScreens::GiftSection> free = section ? section->GetGiftSection(0, true) : nullptr;
    const Ref<Node> claim = free ? free->claimButton->node : nullptr;
    // The hand appears only if there is a claim button to point at and the first free gift is
    // still uncollected. The step has been completed by now in either case.
    if (!pass || !claim || pass->GetGiftCollectData(0)->isFreeGiftCollected) {
        return;
    }
    manager->ClickAnimationOnTarget(claim, false, CLAIM_HAND_ANGLE);
    // The callback ignores the position, so a press beside the claim button stops the hand as
    // well.
    InputHandler::Instance()->EnableInputDown([](Vec2) { GuideHandController::Instance()->Stop(); }, true, false,
                                              manager);
}
