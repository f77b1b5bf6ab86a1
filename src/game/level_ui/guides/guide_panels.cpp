/*
 * Fills the panels that introduce a guide and decides when the player may dismiss them. Opening
 * runs Initialize, which takes the guide manager's active guide, copies its id, sets the shared
 * image and hands the guide to Present, where each panel writes its own texts. The active guide is
 * dereferenced unchecked, so it must be set before a panel opens. Input is switched on after the
 * reading time, and closing relies only on the copied id.
 */
#include "game/level_ui/guides/guide_panels.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/guides/guide_catalog.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(GuidePanel);
REGISTER_TYPE(GuideFullScreenPanel);

namespace {

constexpr float TAP_HINT_DELAY_SECONDS = 0.5f;
constexpr char FIRST_GUIDE_ID[] = "Wood";
constexpr int NEW_ITEM_HEADER_TYPE = 1;
constexpr int NAME_HEADER_TYPE = 2;

// Descriptions mark key words with square brackets. With colour tags as arguments, "Hit [it]"
// becomes "Hit <color=#E31B28>it</color>", and with two empty strings it becomes "Hit it".
std::string ReplaceBrackets(const std::string& text, std::string_view opening, std::string_view closing) {
    return Strings::Replace(Strings::Replace(text, "[", opening), "]", closing);
}

} // namespace

void GuidePanelBase::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("guideDescriptionText", guideDescriptionText);
    fields.Required("guideImage", guideImage);
}

bool GuidePanelBase::Displayable() {
    return LevelManager::Instance()->GetOriginalCurrentLevelIndex() != 1;
}

Task GuidePanelBase::Open(Action callback) {
    StylizedPanel::Open(std::move(callback));
    Initialize();
    co_return;
}

void GuidePanelBase::Initialize(Ref<MenuController>) {
    StylizedPanel::Initialize();
    // Listeners are cleared before Present attaches new ones, so reopening the panel does not keep
    // handlers from the last showing.
    RemoveAllListeners();
    GameManager::Instance()->SetGameStatus(GameStatus::DisplayingGuide);
    const Guide& guide = *GameManager::Instance()->guideManager->activeGuide;
    guideID = guide.GetID();
    guideImage->SetSprite(guide.GetSprite());
    Present(guide);
    Tween::DelayedCall(this, READING_SECONDS, [] { CommonSignals::SetInputState(true); });
}

void GuidePanelBase::Close(Action callback, bool ignoreCommand) {
    StylizedPanel::Close(std::move(callback), ignoreCommand);
    // The comparison uses the copy made in Initialize, so it still names the guide shown here if
    // the manager has moved on.
    if (guideID == FIRST_GUIDE_ID) {
        EventLogger::LogFirstGuidePanelAccepted();
    }
}

void GuidePanel::Describe(Fields& fields) {
    GuidePanelBase::Describe(fields);
    fields.Required("guideNameText", guideNameText);
}

void GuidePanel::Present(const Guide& guide) {
    guideNameText->SetText(guide.GetLocalizedName());
    guideDescriptionText->SetText(ReplaceBrackets(guide.GetLocalizedDescription(), "", ""));
    actionButton->SetOnClick(this, [this] { Close(); });
    RevealLater(actionButton, READING_SECONDS);
}

void GuideFullScreenPanel::Describe(Fields& fields) {
    GuidePanelBase::Describe(fields);
    fields.Required("guideHeaderText", guideHeaderText);
    fields.Required("tapToContinueText", tapToContinueText);
    fields.Operation("OnTapToContinueClick", [this] { OnTapToContinueClick(); });
}

void GuideFullScreenPanel::Present(const Guide& guide) {
    const int panelType = RemoteDataController::Instance()->guidePanelType;
    // Any value other than 1 or 2 leaves the header text as it was.
    if (panelType == NAME_HEADER_TYPE) {
        guideHeaderText->SetText(Extensions::ToUpperCase(guide.GetLocalizedName()) + "!");
    } else if (panelType == NEW_ITEM_HEADER_TYPE) {
        guideHeaderText->SetPhrase("GuideFullScreenPanel/NewItemUpperCase");
    }
    guideDescriptionText->SetText(ReplaceBrackets(guide.GetLocalizedDescription(), "<color=#E31B28>", "</color>"));
    RevealLater(tapToContinueText, TAP_HINT_DELAY_SECONDS);
}
