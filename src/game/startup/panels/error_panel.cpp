/*
 * Shows why a download failed and offers a retry. Retry raises the connection mask in the menu,
 * closes the panel and starts the season pass's look again; the mask comes down when that attempt
 * ends, or when the panel is initialized for a new failure.
 */
#include "game/startup/panels/error_panel.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/event_face/season.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/panels/connection_mask.h"

REGISTER_TYPE(ErrorPanel);

namespace {

// A free function, because it runs on after the panel has closed and must not touch its members.
Task RetryInitialization(bool isInMenu) {
    co_await InGameEvents::Season::PrepareLook();
    // The mask covers the menu while the retry runs. One that worked leaves no panel to take it away, and the menu
    // would stay covered; one that failed has put this panel in front again.
    const Ref<GameManager> game = GameManager::Instance();
    if (isInMenu && game && game->gameUIController) {
        game->gameUIController->connectionMask->SetState(false);
    }
}

} // namespace

void ErrorPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("errorIcon", errorIcon);
    fields.Required("connectionErrorIcon", connectionErrorIcon);
    fields.Required("freeSpaceErrorIcon", freeSpaceErrorIcon);
}

void ErrorPanel::Initialize(DownloadOperationResult errorType) {
    // Comes before the new click handler is set, which it would otherwise remove as well.
    RemoveAllListeners();
    GameManager::Instance()->gameUIController->connectionMask->SetState(false);
    SetUI(errorType);
    actionButton->SetOnClick(this, [this] { Retry(); });
    actionButtonText->SetPhrase("Retry");
    cancelButton->node->SetActive(false);
}

void ErrorPanel::SetUI(DownloadOperationResult errorType) {
    if (errorType == DownloadOperationResult::FreeSpaceError) {
        ShowError("DownloadError/StorageError", freeSpaceErrorIcon);
    } else if (errorType == DownloadOperationResult::ConnectionError) {
        ShowError("DownloadError/ConnectionError", connectionErrorIcon);
    }
}

void ErrorPanel::ShowError(const std::string& phraseGroup, const Sprite& icon) {
    headerText->SetPhrase(phraseGroup + "/Title");
    descriptionText->SetPhrase(phraseGroup + "/Description");
    errorIcon->SetSprite(icon);
    // Fits the image to the new sprite, since the two icons may differ in size.
    errorIcon->SetNativeSize();
}

void ErrorPanel::Retry() {
    // Read once and passed on, so that the mask is lowered exactly when it was raised here, even
    // if the menu goes away during the retry.
    const bool isInMenu = GameManager::Instance()->menuController != nullptr;
    if (isInMenu) {
        GameManager::Instance()->gameUIController->connectionMask->SetState(true);
    }
    // Closed before the retry starts, so that a new failure can open the panel again without this
    // call closing it.
    Close();
    RetryInitialization(isInMenu);
}
