#include "game/daily/win_streaks/win_streak_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(ClassicWinStreakPanel);
REGISTER_TYPE(GoldenWinStreakPanel);
REGISTER_TYPE(WinStreakInfoPanel);

namespace {

/// The example bar of the overlay is this far along.
constexpr float EXAMPLE_SHARE = 0.7f;

std::string Progress(int count, int target) {
    return fmt::format("{}/{}", count, target);
}

/// Makes sure that the row has a piece for each win.
void FillPieces(const Ref<Node>& pieceLayout, int count) {
    for (int model = 0; pieceLayout->ChildCount() < count; ++model) {
        Instantiate(AnyNode(pieceLayout->Child(model)), pieceLayout);
    }
}

void ActivateIfIntroduced(const Ref<WinStreakBase>& streak) {
    if (streak && streak->State() == SystemState::ReadyToInfo) {
        streak->SetState(SystemState::Active);
    }
}

} // namespace

void WinStreakPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("descriptionText", descriptionText);
}

void WinStreakPanel::Initialize(Ref<MenuController> menuController) {
    const Ref<WinStreakBase> streak = WinStreakSystem::Instance()->GetWinStreak(GetStreakType());
    if (streak && streak->IsReadyToIntroduce()) {
        descriptionText->SetText(Strings::Replace(Phrases::Get("InGameEvents/IntroductionPanel/Description"), "*",
                                                  std::to_string(streak->MinRequiredLevel() + 2)));
    } else {
        descriptionText->SetPhrase("WinStreakDescription");
    }
    RemoveAllListeners();
    if (actionButton) {
        actionButton->SetOnClick(this, [this] { Close(); });
    }
}

void WinStreakPanel::Close(Action callback, bool ignoreCommand) {
    ActivateIfIntroduced(WinStreakSystem::Instance()->GetWinStreak(GetStreakType()));
    Panel::Close(std::move(callback), ignoreCommand);
}

void ClassicWinStreakPanel::Describe(Fields& fields) {
    WinStreakPanel::Describe(fields);
    fields.Required("flag", flag);
    fields.Required("flagPositions", flagPositions);
}

Task ClassicWinStreakPanel::Open(Action callback) {
    const int count = WinStreakSystem::Instance()->ClassicStreak()->StreakCount();
    flag->SetActive(count > 0);
    if (count > 0) {
        Layout::RebuildNow(Root());
        flag->SetPosition(flagPositions.at(count - 1)->Position());
    }
    return WinStreakPanel::Open(std::move(callback));
}

void GoldenWinStreakPanel::Describe(Fields& fields) {
    WinStreakPanel::Describe(fields);
    fields.Required("infoButton", infoButton);
    fields.Required("winStreakCountText", winStreakCountText);
    fields.Required("filledImage", filledImage);
    fields.Required("pieceLayout", pieceLayout);
}

void GoldenWinStreakPanel::Initialize(Ref<MenuController> controller) {
    menuController = controller;
    WinStreakPanel::Initialize(controller);
    SetUI();
    actionButton->SetOnClick(this, [this] {
        Close();
        if (menuController) {
            menuController->menuUIController->InvokePlayButton();
        }
    });
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
    infoButton->SetOnClick(this, [this] { ShowInfoPanel(); });
}

void GoldenWinStreakPanel::SetUI() {
    const int maximum = GoldenStreak::MAX_STREAK_LEVEL;
    const int count = WinStreakSystem::Instance()->GoldenStreak()->StreakCount();
    FillPieces(pieceLayout, maximum);
    winStreakCountText->SetText(Progress(count, maximum));
    filledImage->SetFillAmount(static_cast<float>(count) / maximum);
    descriptionText->SetText(count < maximum ? Phrases::Get("WinStreak/Golden/BeatMoreLevels", maximum - count)
                                             : Phrases::Get("WinStreak/Golden/UntilYouFail"));
}

Task GoldenWinStreakPanel::Open(Action callback) {
    SetUI();
    WinStreakPanel::Open(std::move(callback));
    WinStreakSystem::Instance()->GoldenStreak()->isReadyToDisplayGoldenStreakPanel = false;
    co_return;
}

void GoldenWinStreakPanel::ShowInfoPanel() {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(this), false, true);
    if (menuController) {
        MenuCommands::ShowNow(menuController->menuUIController->GoldenWinStreakInfoPanel());
    }
}

void WinStreakInfoPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("beatLevels", beatLevels);
    fields.Required("winStreakCountText", winStreakCountText);
    fields.Required("filledImage", filledImage);
}

void WinStreakInfoPanel::SetUITexts() {
    const int maximum = GoldenStreak::MAX_STREAK_LEVEL;
    beatLevels->SetText(Phrases::Get("WinStreak/Golden/BeatLevels", maximum));
    const int example = Numbers::RoundToInt(maximum * EXAMPLE_SHARE);
    winStreakCountText->SetText(Progress(example, maximum));
    filledImage->SetFillAmount(static_cast<float>(example) / maximum);
}

void WinStreakInfoPanel::Close(Action callback, bool ignoreCommand) {
    ActivateIfIntroduced(WinStreakSystem::Instance()->GoldenStreak());
    InfoPanel::Close(std::move(callback), ignoreCommand);
}
