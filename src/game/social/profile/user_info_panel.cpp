/*
 * Runs the profile panel, where a player picks an avatar and a nickname and saves both with one
 * button. Open first obtains a random name for a player without one, then builds the panel the
 * first time and refreshes it later. Both paths load the avatar ids through
 * TryToLoadAndInitializeAvatars, whose outcome turns the action button into save or retry.
 * selectedAvatarID is the pick on screen, and the stored preference is what it is compared with on
 * saving. Input is blocked around the loads and saves, and the method that waits for them has to
 * release it.
 */
#include "game/social/profile/user_info_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/server/services/account_info_service.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/avatars/avatar_object.h"
#include "game/social/names/chosen_nickname.h"
#include "game/social/names/nickname_set_count.h"
#include "game/social/teams/chat/team_chat_containers.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/alignable_message_panel.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/names/random_user_names_data.h"
#include "game/ui/tweens/tween_functions.h"

#include <algorithm>

REGISTER_TYPE(UserInfoPanel);

namespace {

constexpr float GRID_SPINNER_SPEED = -200;
constexpr float NAME_SPINNER_SPEED = -100;
constexpr float SHAKE_SECONDS = 0.25f;
constexpr float SHAKE_DEGREES = 10;
constexpr int SHAKE_VIBRATO = 20;
constexpr float TOOLTIP_SECONDS = 2;
constexpr int SYSTEM_GENERATED = 0;
constexpr int USER_GENERATED = 1;

void Warn(const char* phrase) {
    WarningMessageText::Warning(Phrases::Get(phrase));
}

// Gives 0 when nothing is stored, so code that must tell that apart from avatar 0 asks HasKey
// first.
int StoredSelection() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0);
}

/// Keeps the session's account record in step with the name the server accepted.
void CopyNameToLoginResult(const std::string& nickName) {
    // Taken by reference so that the write reaches the session's record. Without a login or an
    // account there is nothing to update.
    if (auto& login = ZubZorphServices::UserLoginService().loginResult) {
        if (login->accountInfo) {
            login->accountInfo->nickName = nickName;
        }
    }
}

Task UploadPlayerPrefs() {
    co_await ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                                {ZubZorphAPI::Models::UserDataType::PlayerPrefData});
}

} // namespace

void UserInfoPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("usernameInputField", usernameInputField);
    fields.Required("usernameLoadingIcon", usernameLoadingIcon);
    fields.Required("usernameChangeCountText", usernameChangeCountText);
    fields.Required("usernameChangeCountTextParent", usernameChangeCountTextParent);
    fields.Required("usernameModificationIndicator", usernameModificationIndicator);
    fields.Required("usernameText", usernameText);
    fields.Required("randomizeButton", randomizeButton);
    fields.Required("tooltipReferencePos", tooltipReferencePos);
    fields.Required("randomUserNamesData", randomUserNamesData);
    fields.Required("avatarsLayout", avatarsLayout);
    fields.Required("avatarsLoadingIcon", avatarsLoadingIcon);
    fields.Required("scrollRect", scrollRect);
    fields.Required("badConnectionText", badConnectionText);
    fields.Required("actionButtonText", actionButtonText);
    fields.Operation("UsernameInputFieldClick", [this] { UsernameInputFieldClick(); });
}

// Bound here and not in SetUp or Open, so reopening the panel doesn't add the handlers a second
// time.
void UserInfoPanel::Awake() {
    usernameInputField->onValueChanged.Subscribe(this,
                                                 [this](const std::string&) { UsernameInputFieldOnValueChanged(); });
    usernameInputField->onEndEdit.Subscribe(this, [this](const std::string&) { UsernameInputFieldOnEndEdit(); });
}

// The count is shared with UsernamePanel, so changes made there use up the allowance here as well.
bool UserInfoPanel::CanUsernameBeChanged() {
    return NicknameSetCount::Get() < MAX_NAME_CHANGES;
}

Task UserInfoPanel::Open(Action callback) {
    const Ref<UserInfoPanel> self = this;
    shuffleCount = 0;
    // Waited for before the field is filled, so that a new player sees the name just given.
    co_await TryToSetRandomNickname();
    if (!self) {
        co_return;
    }
    ResetUsernameInputFieldTransform();
    SetUsernameTextStyle();
    if (!isInitialized) {
        Initialize();
    } else {
        // ReInitializePanel releases input but doesn't block it, so that happens here; SetUp does
        // both itself. Neither is waited for, and the panel opens while the avatars are still
        // loading.
        CommonSignals::SetInputState(false);
        ReInitializePanel();
    }
    co_await Panel::Open(std::move(callback));
    if (!self) {
        co_return;
    }
    // Close removes this handler, so it has to be bound again at each opening, for the refreshed
    // panel too.
    randomizeButton->RemoveAllListeners();
    randomizeButton->SetOnClick(this, [this] {
        ++shuffleCount;
        usernameInputField->SetText(randomUserNamesData->GetRandomValidName());
    });
}

void UserInfoPanel::Initialize(Ref<MenuController>) {
    // Set before the load finishes, so a panel opened again after a failed first load takes the
    // refresh path and loads once more.
    isInitialized = true;
    SetUp();
}

Task UserInfoPanel::SetUp() {
    const Ref<UserInfoPanel> self = this;
    actionButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    SetActionLabel("Save");
    // The field stays closed until the load has decided whether the name may still change.
    usernameInputField->SetInteractable(false);
    badConnectionText->SetActive(false);
    UpdateUsernameChangeCountText();
    InitializeUsernameField();
    cancelButton->SetOnClick(this, [this] { Close(); });
    CommonSignals::SetInputState(false);
    SetLoadingImageState(true);
    const bool loaded = co_await TryToLoadAndInitializeAvatars();
    if (self) {
        if (!loaded) {
            SetNameAreaState(false);
            SetBadConnectionFieldState(true);
        }
        // Comes after the name area has been hidden on failure, since the tooltip is skipped when
        // that area is off.
        ShowFirstOpeningTooltip();
    }
    // Written after the tooltip had its chance; set earlier, it would keep the tooltip from ever
    // showing. A failed load uses up the first opening too.
    if (!QZPlayerPrefs::GetBool(PlayerprefKeys::userInfoTutorial)) {
        QZPlayerPrefs::SetBool(PlayerprefKeys::userInfoTutorial, true);
    }
    CommonSignals::SetInputState(true);
}

Task UserInfoPanel::ReInitializePanel() {
    const Ref<UserInfoPanel> self = this;
    scrollRect->SetVerticalNormalizedPosition(1);
    SetLoadingImageState(true);
    // Drops a pick that was never saved and marks the stored avatar again before the new ids
    // arrive.
    selectedAvatarID = StoredSelection();
    CheckAvatarsSelectionStates();
    MoveSelectedFirst();
    const bool loaded = co_await TryToLoadAndInitializeAvatars();
    // Released before the check below, so input comes back even when the panel has gone during the
    // load.
    CommonSignals::SetInputState(true);
    if (!self) {
        co_return;
    }
    if (loaded) {
        // The count may have grown in the other name panel since the last opening, so the field,
        // the text and the name area are all worked out again.
        usernameInputField->SetInteractable(CanUsernameBeChanged());
        UpdateUsernameChangeCountText();
        InitializeUsernameField();
    } else {
        avatarsLayout->SetActive(false);
        SetBadConnectionFieldState(true);
        SetNameAreaState(false);
    }
}

// Does nothing for a player who has a name. If the request fails, the panel opens all the same and
// the next opening tries again.
Task UserInfoPanel::TryToSetRandomNickname() {
    if (QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged)) {
        co_return;
    }
    const auto answer =
        co_await ZubZorphServices::AccountInfoService().UpdateAccountInfo(randomUserNamesData->GetRandomValidName());
    if (answer.Success()) {
        // Marked as unconfirmed before it is stored, so that ChosenNickname::IsChosen doesn't take
        // the random name for the player's own in between.
        ChosenNickname::MarkGiven();
        co_await LocalData::SetNickName(answer.nickName, false);
        CopyNameToLoginResult(answer.nickName);
        co_await UploadPlayerPrefs();
    }
}

// Returns false both when the ids can't be had and when the panel has gone, so callers check the
// panel themselves before they show a failure. A missing list is a failure; an empty one is a
// success without avatars.
TaskOf<bool> UserInfoPanel::TryToLoadAndInitializeAvatars() {
    const Ref<UserInfoPanel> self = this;
    ZubZorphAPI::AvatarService& avatars = ZubZorphServices::AvatarService();
    co_await avatars.CheckIfClaimedAndSelectedAvatarInfosSynced();
    const std::optional<std::vector<int>> ids = co_await avatars.GetAvailableUserAvatars();
    if (!self) {
        co_return false;
    }
    // On success this also shows the avatar grid again, which SetLoadingImageState hid when the
    // spinner started.
    SetBadConnectionFieldState(!ids);
    // Once the changes are used up, the count and the name area stay hidden even though the
    // avatars load.
    const bool nameIsEditable = ids && CanUsernameBeChanged();
    usernameChangeCountTextParent->SetActive(nameIsEditable);
    SetNameAreaState(nameIsEditable);
    if (!ids) {
        SetLoadingImageState(false);
        co_return false;
    }
    InitializeActionButtonAsSaveButton();
    SyncAvatars(*ids);
    // Has to come last: SetBadConnectionFieldState opened the field and
    // InitializeActionButtonAsSaveButton closed it again, so the allowance decides here.
    usernameInputField->SetInteractable(CanUsernameBeChanged());
    SetLoadingImageState(false);
    co_return true;
}

void UserInfoPanel::SyncAvatars(const std::vector<int>& ids) {
    // The widgets follow the set of ids itself: counting them would keep a withdrawn avatar whenever the selection is
    // one of the server's ids, as it normally is.
    std::set<int> wanted(ids.begin(), ids.end());
    // The stored avatar keeps its widget even if the server's list lacks it.
    if (QZPlayerPrefs::HasKey(PlayerprefKeys::selectedAvatar)) {
        wanted.insert(StoredSelection());
    }
    // Drops references to widgets that are gone, and hands widgets without an id or with an
    // unwanted one back to the pool before they leave the list.
    std::erase_if(userAvatars, [&wanted](const Ref<AvatarObject>& widget) {
        if (!widget) {
            return true;
        }
        const std::optional<int> id = widget->Avatar()->Id();
        if (id && wanted.contains(*id)) {
            return false;
        }
        ObjectPoolController::Instance()->ResetObject(widget->node);
        return true;
    });
    // AddAvatar puts its widget in front, so going backwards restores the server's order. With ids
    // 4, 7, 9 it adds 9, 7, 4 and the grid reads 4, 7, 9; a stored 7 is then moved ahead to give
    // 7, 4, 9.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        AddAvatar(*id);
    }
    if (QZPlayerPrefs::HasKey(PlayerprefKeys::selectedAvatar)) {
        selectedAvatarID = StoredSelection();
        AddAvatar(*selectedAvatarID);
    }
    CheckAvatarsSelectionStates();
    MoveSelectedFirst();
}

void UserInfoPanel::AddAvatar(int avatarId) {
    const auto onClick = [this, avatarId] { OnAvatarClicked(avatarId); };
    if (const Ref<AvatarObject> widget = WidgetShowing(avatarId)) {
        // A widget that already reached Success is just moved to the front; one in another state
        // is initialized again, which gives it a new try at each load.
        if (widget->Avatar()->Mode() != SyncMode::Success) {
            widget->Initialize(avatarId, onClick, false);
        }
        widget->node->SetSiblingIndex(0);
        return;
    }
    const Ref<AvatarObject> widget =
        ObjectPoolController::Instance()->GetObject<AvatarObject>(ObjectType::AvatarObject);
    // A pooled widget can still carry the parent, scale, position and activity of its last use, so
    // these are set anew.
    widget->node->SetParent(avatarsLayout, false);
    widget->node->SetSiblingIndex(0);
    widget->node->SetLocalScale(Vec2(1));
    widget->node->SetLocalPosition(Vec2(0));
    widget->node->SetActive(true);
    widget->Initialize(avatarId, onClick, false);
    userAvatars.push_back(widget);
}

Ref<AvatarObject> UserInfoPanel::WidgetShowing(int avatarId) const {
    const auto found = std::ranges::find_if(userAvatars, [avatarId](const Ref<AvatarObject>& widget) {
        // An avatar without an id matches no number, so such a widget is never returned.
        return widget && widget->Avatar()->Id() == avatarId;
    });
    return found == userAvatars.end() ? nullptr : *found;
}

void UserInfoPanel::OnAvatarClicked(int avatarId) {
    if (selectedAvatarID == avatarId) {
        return;
    }
    // Changes the marking on screen and nothing else; the server hears of the pick in
    // TryToSelectAvatar.
    selectedAvatarID = avatarId;
    CheckAvatarsSelectionStates();
}

void UserInfoPanel::CheckAvatarsSelectionStates() {
    for (const Ref<AvatarObject>& widget : userAvatars) {
        if (widget) {
            // Without the first test, an empty selection would equal an avatar whose id is empty
            // too, and that avatar would appear selected.
            widget->Avatar()->SetSelectionState(selectedAvatarID && widget->Avatar()->Id() == selectedAvatarID);
        }
    }
}

// Follows the stored avatar and not the pick on screen, so the grid keeps its order while the
// player taps around.
void UserInfoPanel::MoveSelectedFirst() {
    if (const Ref<AvatarObject> widget = WidgetShowing(StoredSelection())) {
        widget->node->SetSiblingIndex(0);
    }
}

void UserInfoPanel::SetActionLabel(const char* phrase) {
    actionButtonText->SetText(Phrases::Get(phrase));
}

void UserInfoPanel::InitializeActionButtonAsSaveButton() {
    // The button may still hold the retry handler, which would otherwise run together with Save.
    actionButton->RemoveAllListeners();
    SetActionLabel("Save");
    actionButton->node->SetActive(true);
    usernameInputField->SetInteractable(false);
    actionButton->SetOnClick(this, [this] { Save(); });
}

Task UserInfoPanel::Save() {
    const Ref<UserInfoPanel> self = this;
    CommonSignals::SetInputState(false);
    // The avatar goes out first and doesn't depend on the name: with a new avatar and a name of
    // one letter, the avatar is still submitted while the panel stays open for the name.
    TryToSelectAvatar();
    bool mayClose = true;
    // With no changes left the name is skipped and mayClose stays true, so the panel closes after
    // the avatar alone.
    if (NicknameSetCount::Get() < MAX_NAME_CHANGES) {
        mayClose = co_await TryToChangeUsername();
    }
    CommonSignals::SetInputState(true);
    if (self && mayClose) {
        Close();
    }
}

void UserInfoPanel::InitializeActionButtonAsRetryButton() {
    SetActionLabel("Retry");
    actionButton->node->SetActive(true);
    // Removes the save handler, so a tap while offline retries the load and saves nothing.
    actionButton->RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { Retry(); });
}

Task UserInfoPanel::Retry() {
    const Ref<UserInfoPanel> self = this;
    constexpr int RETRY_DELAY_MS = 200;
    badConnectionText->SetActive(false);
    SetLoadingImageState(true);
    // The spinner shows for a moment before the request, so a retry that fails at once is still
    // visible as an attempt.
    co_await UnscaledDelay(RETRY_DELAY_MS, Lifetime());
    CommonSignals::SetInputState(false);
    const bool loaded = co_await TryToLoadAndInitializeAvatars();
    CommonSignals::SetInputState(true);
    if (self && !loaded) {
        badConnectionText->SetActive(true);
    }
}

// Takes over from Save once the last name change is used: it submits the avatar and closes,
// without waiting and without looking at the name.
void UserInfoPanel::InitializeActionButtonAsSelectOnly() {
    actionButton->RemoveAllListeners();
    actionButton->SetOnClick(this, [this] {
        TryToSelectAvatar();
        Close();
    });
}

void UserInfoPanel::TryToSelectAvatar() {
    // No request goes out when the pick is the stored avatar. The call isn't waited for, so
    // closing doesn't depend on its answer.
    if (selectedAvatarID && *selectedAvatarID != StoredSelection()) {
        ZubZorphServices::AvatarService().SelectAvatar(*selectedAvatarID);
    }
}

// Tells Save whether the panel may close: true for an unchanged or accepted name, false for one
// that is too short or refused, so that the player can correct it.
TaskOf<bool> UserInfoPanel::TryToChangeUsername() {
    const Ref<UserInfoPanel> self = this;
    const std::string name = usernameInputField->GetText();
    if (Strings::Length(name) < MIN_NAME_LENGTH) {
        constexpr int AFTER_SHAKE_MS = 150;
        SetUsernameLoadingIconState(true);
        ResetUsernameInputFieldTransform();
        Warn("Team/AtLeastThreeCharacters");
        co_await Tween::ShakeRotation(usernameInputField->node, SHAKE_DEGREES, SHAKE_SECONDS, SHAKE_VIBRATO)
            .Await(Lifetime());
        co_await UnscaledDelay(AFTER_SHAKE_MS, Lifetime());
        SetUsernameLoadingIconState(false);
        co_return false;
    }
    // An unchanged name costs neither a request nor one of the changes.
    if (name == LocalData::NickName()) {
        co_return true;
    }
    SetUsernameLoadingIconState(true);
    const auto answer = co_await ZubZorphServices::AccountInfoService().UpdateAccountInfo(name);
    if (!self) {
        co_return false;
    }
    if (!answer.Success()) {
        constexpr int AFTER_WARNING_MS = 250;
        constexpr int AFTER_RESET_MS = 100;
        // The wording of the error decides which warning shows; a failure without an error object
        // gets the general one.
        const bool isOffline = answer.error && Strings::Contains(answer.error->message, "No internet connection");
        Warn(isOffline ? "CheckYourConnection" : "Warning/Unknown");
        co_await UnscaledDelay(AFTER_WARNING_MS, Lifetime());
        SetUsernameLoadingIconState(false);
        // Puts the stored name back into the field, so a refused name doesn't stay there as if it
        // had been taken.
        InitializeUsernameField();
        co_await UnscaledDelay(AFTER_RESET_MS, Lifetime());
        co_return false;
    }
    co_await LocalData::SetNickName(answer.nickName, false);
    ChosenNickname::MarkChosen();
    CopyNameToLoginResult(answer.nickName);
    // The name, the mark and the count are written before the upload below, so that it finds the
    // new values in the player's settings.
    NicknameSetCount::Increase();
    UpdateUsernameChangeCountText();
    co_await UploadPlayerPrefs();
    const bool isGenerated = randomUserNamesData->IsNameCanGeneratedRandom(name);
    EventLogger::LogUsernameChangeConfirmed(isGenerated ? SYSTEM_GENERATED : USER_GENERATED, shuffleCount);
    shuffleCount = 0;
    if (!self) {
        co_return true;
    }
    // This change may have been the last one, in which case the name controls go away at once and
    // not at the next opening.
    if (!CanUsernameBeChanged()) {
        LockUsername();
    }
    constexpr int AFTER_CHANGE_MS = 200;
    co_await UnscaledDelay(AFTER_CHANGE_MS, Lifetime());
    SetUsernameLoadingIconState(false);
    co_return true;
}

void UserInfoPanel::LockUsername() {
    usernameChangeCountTextParent->SetActive(false);
    usernameModificationIndicator->SetActive(false);
    SetNameAreaState(false);
    usernameInputField->SetInteractable(false);
    InitializeActionButtonAsSelectOnly();
}

void UserInfoPanel::UpdateUsernameChangeCountText() {
    // At the limit the text is left alone, as the loader and LockUsername hide its parent then.
    if (!CanUsernameBeChanged()) {
        return;
    }
    usernameChangeCountText->SetText(NicknameSetCount::LeftText(MAX_NAME_CHANGES));
}

void UserInfoPanel::InitializeUsernameField() {
    usernameInputField->SetTextWithoutNotify(LocalData::NickName());
    usernameModificationIndicator->SetActive(CanUsernameBeChanged());
    SetNameAreaState(CanUsernameBeChanged());
}

void UserInfoPanel::SetNameAreaState(bool isActive) {
    // The dice button's parent is the whole name area. ShowFirstOpeningTooltip reads the same node
    // to learn whether the area is on.
    randomizeButton->node->Parent()->SetActive(isActive);
}

// Sets the outline, spacing and colour in both cases, so a name that is no longer golden gets its
// plain look back at the next opening.
void UserInfoPanel::SetUsernameTextStyle() {
    const bool isGolden = Menu::UI::Team::Chat::HasGoldenName(true, std::nullopt);
    const Color color = isGolden ? Menu::UI::LayoutItemCatalog::GetMainTextColor(true, true) : Color::White();
    usernameText->SetOutlineColor(
        TextStyle::Named(Menu::UI::LayoutItemCatalog::GetMainTextOutlineMaterial(isGolden)).outlineColor);
    Menu::UI::LayoutItemCatalog::SetNameSpacingAndShine(usernameText, isGolden);
    usernameText->SetColor(color);
}

void UserInfoPanel::SetLoadingImageState(bool isActive) {
    Tween::KillTarget(avatarsLoadingIcon);
    avatarsLoadingIcon->SetLocalRotation(0);
    avatarsLoadingIcon->SetActive(isActive);
    if (isActive) {
        SetBadConnectionFieldState(false);
        // Has to follow the call above, which switches the grid on. Stopping the spinner doesn't
        // bring the grid back; SetBadConnectionFieldState(false) does that.
        avatarsLayout->SetActive(false);
        TweenFunctions::PlayLoadingAnimation(avatarsLoadingIcon, GRID_SPINNER_SPEED);
    }
}

void UserInfoPanel::SetUsernameLoadingIconState(bool isActive) {
    Tween::KillTarget(usernameLoadingIcon);
    usernameLoadingIcon->SetLocalRotation(0);
    usernameLoadingIcon->SetActive(isActive);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(usernameLoadingIcon, NAME_SPINNER_SPEED);
    }
}

void UserInfoPanel::SetBadConnectionFieldState(bool state) {
    avatarsLayout->SetActive(!state);
    usernameInputField->SetInteractable(!state);
    badConnectionText->SetActive(state);
    // Clearing the failure leaves the retry button as it is; the loader turns it back into save
    // once the ids are there.
    if (state) {
        InitializeActionButtonAsRetryButton();
    }
}

void UserInfoPanel::ResetUsernameInputFieldTransform() {
    Tween::KillTarget(usernameInputField->node);
    usernameInputField->node->SetLocalRotation(0);
}

void UserInfoPanel::ShowFirstOpeningTooltip() {
    // Shows at the first opening alone, and just when the name area it points to is visible.
    if (QZPlayerPrefs::GetBool(PlayerprefKeys::userInfoTutorial) || !randomizeButton->node->Parent()->IsActiveSelf()) {
        return;
    }
    const Ref<AlignableMessagePanel> tooltip =
        ObjectPoolController::Instance()->GetObject<AlignableMessagePanel>(ObjectType::AlignableMessagePanel);
    tooltip->Show(tooltipReferencePos, Phrases::Get("NamePopupDescription"), AlignableMessagePanel::Position::Above,
                  node->Parent(), node->Parent(), AlignableMessagePanel::CloseOption::Input, TOOLTIP_SECONDS, true,
                  AlignableMessagePanel::TemplateType::Blue);
}

void UserInfoPanel::UsernameInputFieldOnEndEdit() {
    usernameInputField->SetTextWithoutNotify(Strings::Trim(usernameInputField->GetText()));
}

void UserInfoPanel::UsernameInputFieldOnValueChanged() {
    // The raw text is kept for the comparison below; once cleaned, a stored name with invalid
    // characters would no longer match.
    const std::string typed = usernameInputField->GetText();
    const ::Extensions::CleanedText cleaned = ::Extensions::RemoveInvalidCharacters(typed);
    usernameInputField->SetTextWithoutNotify(cleaned.text);
    if (!cleaned.hadInvalidCharacters) {
        return;
    }
    if (typed == LocalData::NickName()) {
        // A stored name from before the rules is cleaned without a word.
        LocalData::SetNickName(cleaned.text, false);
        UploadPlayerPrefs();
    } else {
        Warn("Warning/InvalidCharacter");
    }
}

// Explains a locked field when it is tapped; while changes are left, the tap needs no message.
void UserInfoPanel::UsernameInputFieldClick() {
    if (!CanUsernameBeChanged()) {
        Warn("UserName/AlreadyChanged");
    }
}

// Discards an unsaved pick and unsaved typing, however the panel was switched off.
void UserInfoPanel::OnDisable() {
    selectedAvatarID = StoredSelection();
    usernameInputField->SetTextWithoutNotify(LocalData::NickName());
    usernameText->node->SetAnchoredPosition(Vec2(0));
}

void UserInfoPanel::Close(Action callback, bool ignoreCommand) {
    Panel::Close(std::move(callback), ignoreCommand);
    // Open binds the dice again after the next opening.
    randomizeButton->RemoveAllListeners();
}
