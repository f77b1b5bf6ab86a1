/*
 * Shows the lives a player has received and lets them be taken one at a time. Opening the panel
 * chooses between the list and the invitation to a team; the list fills itself with pooled rows,
 * and each row's button leads to `ConsumeUserLife`. Taking a life goes to the life system at once
 * and sets a flag, and on closing that flag decides whether the life system is asked to sync.
 */
#include "game/menu/panels/user_life_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::UserLife::LayoutItem);
REGISTER_TYPE(Menu::UI::UserLife::ContentPanel);
REGISTER_TYPE(UserLifePanel);

namespace Menu::UI::UserLife {

void LayoutItem::Describe(Fields& fields) {
    fields.Required("senderNicknameText", senderNicknameText);
    fields.Required("consumeButton", consumeButton);
}

void LayoutItem::Initialize(const std::string& senderNickname, Action onConsume) {
    senderNicknameText->SetText(senderNickname);
    consumeButton->SetOnClick(this, std::move(onConsume));
}

void ContentPanel::Describe(Fields& fields) {
    fields.Required("availableLifeCountText", availableLifeCountText);
    fields.Required("noLifeField", noLifeField);
    fields.Required("layout", layout);
    fields.Required("parentTransform", parentTransform);
}

// Runs on each opening that shows the list, and so restarts the flag for that visit. With nothing
// to consume the old rows are not cleared, since `SetUI` has just hidden the layout.
void ContentPanel::Initialize() {
    isAnyLivesConsumed = false;
    SetUI();
    if (LifeSystem::Instance()->ConsumableUserLifeCount() > 0) {
        FillLayout();
    }
}

void ContentPanel::FillLayout() {
    // The old rows go back to the pool before new ones are taken, so a second filling does not
    // list the same life twice.
    for (const Ref<Node>& row : parentTransform->Children()) {
        ObjectPoolController::Instance()->ResetObject(row);
    }
    for (const auto& life : LifeSystem::Instance()->GetLifeData().userLifeInfos) {
        // Lives in another status stay in the data but get no row.
        if (life.status == ZubZorphAPI::Models::LifeStatus::Active) {
            const auto row =
                ObjectPoolController::Instance()->GetObject<LayoutItem>(ObjectType::UserLifeInfosLayoutItem);
            row->node->SetParent(parentTransform, false);
            row->node->SetLocalScale(1);
            // The action keeps its own copy of the id, because the loop's `life` is out of scope
            // by the time the button is pressed.
            row->Initialize(life.fromNickname,
                            [self = Ref(this), id = life.userLifeId, row] { self->ConsumeUserLife(id, row); });
        }
    }
}

void ContentPanel::SetUI() {
    const int count = LifeSystem::Instance()->ConsumableUserLifeCount();
    noLifeField->SetActive(count == 0);
    layout->SetActive(count > 0);
    availableLifeCountText->SetText(std::to_string(count));
}

void ContentPanel::ConsumeUserLife(int userLifeId, const Ref<LayoutItem>& row) {
    // Checked before anything is spent: if no life can be added, the player gets a warning, and
    // the received life and its row stay for later.
    if (!LifeSystem::Instance()->IsIncreasable()) {
        WarningMessageText::Warning(Phrases::Get("FreeLives/Full"));
        return;
    }
    LifeSystem::Instance()->ConsumeUserLifeInfo(userLifeId);
    ObjectPoolController::Instance()->ResetObject(row);
    // Reads the count anew; once it is 0, the note takes the list's place.
    SetUI();
    isAnyLivesConsumed = true;
}

} // namespace Menu::UI::UserLife

void UserLifePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("infoPanel", infoPanel);
    fields.Required("contentPanel", contentPanel);
    fields.Operation("OpenTeamsPanel", [this] { OpenTeamsPanel(); });
}

Task UserLifePanel::Open(Action callback) {
    // A team member with 0 lives gets the content panel with its note, and a player without a team
    // but with 1 life gets the list.
    const bool showsList =
        ZubZorphServices::TeamService().UserHasATeam() || LifeSystem::Instance()->ConsumableUserLifeCount() > 0;
    infoPanel->SetActive(!showsList);
    contentPanel->node->SetActive(showsList);
    if (showsList) {
        contentPanel->Initialize();
    }
    return Panel::Open(std::move(callback));
}

void UserLifePanel::Close(Action callback, bool ignoreCommand) {
    // The flag is not reset when the invitation is shown, so it may still be set from an earlier
    // visit. Asking first whether the content is active keeps such a leftover from starting a
    // sync.
    if (contentPanel->node->IsActiveInHierarchy() && contentPanel->IsAnyLivesConsumed()) {
        LifeSystem::Instance()->SyncUserLifeInfos();
    }
    Panel::Close(std::move(callback), ignoreCommand);
}

void UserLifePanel::OpenTeamsPanel() {
    // The controller used below is the one given to `Initialize`, whose default is null, so the
    // panel must have received a real one.
    CommandManager::Stop();
    menuController->menuUIController->ChangeTab(MenuTabType::Team);
}
