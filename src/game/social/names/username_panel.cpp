/*
 * Lets the player confirm or change a nickname and has the server accept it. Opening leads to
 * SetUp, which first obtains a random name for a player without one and then fills the field and
 * binds the buttons. The action button runs TryToChangeUsername, which checks the length, sends
 * the name and, once it is accepted, updates the stored name, the change count and the
 * confirmation mark. Whether that change counts is decided at opening and kept in
 * increaseNickNameSetCount.
 */
#include "game/social/names/username_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/account_info_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/names/chosen_nickname.h"
#include "game/social/names/nickname_set_count.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/names/random_user_names_data.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(UsernamePanel);

namespace {

constexpr float SPINNER_SPEED = -100;
constexpr float SHAKE_SECONDS = 0.15f;
constexpr float SHAKE_DEGREES = 10;
constexpr int SHAKE_VIBRATO = 20;
// These two values tell the name-change event whether the accepted name could have come from the
// random generator.
constexpr int SYSTEM_GENERATED = 0;
constexpr int USER_GENERATED = 1;

void Warn(const char* phrase) {
    WarningMessageText::Warning(Phrases::Get(phrase));
}

} // namespace

void UsernamePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("loadingIcon", loadingIcon);
    fields.Required("usernameInputField", usernameInputField);
    fields.Required("randomizeButton", randomizeButton);
    fields.Required("editButton", editButton);
    fields.Required("randomUserNamesData", randomUserNamesData);
}

void UsernamePanel::Awake() {
    // The field's own handlers are bound once, however often the panel opens.
    usernameInputField->onValueChanged.Subscribe(this, [this](const std::string&) { OnValueChanged(); });
    usernameInputField->onEndEdit.Subscribe(this, [this](const std::string&) { OnEndEdit(); });
}

Task UsernamePanel::Open(Action callback) {
    co_await Panel::Open(std::move(callback));
    Initialize();
}

// SetUp isn't waited for, so the buttons get their handlers once a random-name request, if one is
// needed, has been answered.
void UsernamePanel::Initialize(Ref<MenuController>) {
    SetUp();
}

Task UsernamePanel::SetUp() {
    const Ref<UsernamePanel> self = this;
    co_await TryToSetRandomNickname();
    if (!self) {
        co_return;
    }
    shuffleCount = 0;
    cancelButton->node->SetActive(true);
    // SetUp runs at each opening, so earlier handlers go first. Those of the randomize and edit
    // buttons were already dropped in Close.
    actionButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    ResetUsernameInputFieldTransform();
    SetLoadingIconState(false);
    SetDescriptionText("");
    // Set without notice, so that showing the stored name doesn't run OnValueChanged and its
    // warning.
    usernameInputField->SetTextWithoutNotify(LocalData::NickName());
    actionButton->SetOnClick(this, [this] { TryToChangeUsername(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    randomizeButton->SetOnClick(this, [this] { SetRandomUserName(); });
    editButton->SetOnClick(this, [this] { usernameInputField->Select(); });
}

Task UsernamePanel::TryToSetRandomNickname() {
    const bool hasName = QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged);
    // A name that was given but never confirmed is still the player's first, which is free.
    increaseNickNameSetCount = ChosenNickname::IsChosen();
    if (hasName) {
        co_return;
    }
    const auto answer =
        co_await ZubZorphServices::AccountInfoService().UpdateAccountInfo(randomUserNamesData->GetRandomValidName());
    if (answer.Success()) {
        // The mark is set before the name is stored, so the random name can't pass for a confirmed
        // one in between. After a failed request nothing is stored, and the next opening tries
        // again.
        ChosenNickname::MarkGiven();
        co_await LocalData::SetNickName(answer.nickName, false);
        co_await ZubZorphServices::UserDataService().UpdateUserData(
            false, false, {ZubZorphAPI::Models::UserDataType::PlayerPrefData});
    }
}

// SetUp writes the standard description when it finishes, so this has to run after it for the
// number of changes left to stay visible.
void UsernamePanel::InitializeForChangeOption() {
    if (const Ref<Text> placeholder = usernameInputField->Label()) {
        placeholder->SetText(LocalData::NickName());
    }
    cancelButton->node->SetActive(true);
    cancelButton->SetOnClick(this, [this] { Close(); });
    UpdateUsernameChangeCountText();
}

void UsernamePanel::SetDescriptionText(const std::string& translationKey) {
    descriptionText->SetText(Phrases::Get(translationKey.empty() ? "NamePopupDescription" : translationKey));
}

void UsernamePanel::UpdateUsernameChangeCountText() {
    descriptionText->SetText(NicknameSetCount::LeftText(MAX_NAME_CHANGES));
}

void UsernamePanel::SetRandomUserName() {
    // Counts the dice throws for the analytics event that goes out with the next accepted name.
    ++shuffleCount;
    usernameInputField->SetText(randomUserNamesData->GetRandomValidName());
}

Task UsernamePanel::TryToChangeUsername() {
    const Ref<UsernamePanel> self = this;
    const std::string name = usernameInputField->GetText();
    // Two characters are refused with a shake and the panel stays open; three are enough.
    if (Strings::Length(name) < MIN_NAME_LENGTH) {
        SetLoadingIconState(false);
        ResetUsernameInputFieldTransform();
        Warn("Team/AtLeastThreeCharacters");
        co_await Tween::ShakeRotation(usernameInputField->node, SHAKE_DEGREES, SHAKE_SECONDS, SHAKE_VIBRATO)
            .Await(Lifetime());
        CommonSignals::SetInputState(true);
        co_return;
    }
    // An unchanged name needs no request once a change has been counted; closing with it is the
    // confirmation. While the count is 0 the same name still goes to the server and is confirmed
    // by its answer.
    if (name == LocalData::NickName() && NicknameSetCount::Get() != 0) {
        ChosenNickname::MarkChosen();
        Close();
        co_return;
    }
    CommonSignals::SetInputState(false);
    SetLoadingIconState(true);
    const auto answer = co_await ZubZorphServices::AccountInfoService().UpdateAccountInfo(name);
    if (answer.Success()) {
        if (increaseNickNameSetCount) {
            NicknameSetCount::Increase();
        }
        // Stores the name from the answer and not the typed one, so the device keeps what the
        // server accepted.
        LocalData::SetNickName(answer.nickName, false);
        ChosenNickname::MarkChosen();
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::PlayerPrefData});
        const bool isGenerated = randomUserNamesData->IsNameCanGeneratedRandom(answer.nickName);
        EventLogger::LogUsernameChangeConfirmed(isGenerated ? SYSTEM_GENERATED : USER_GENERATED, shuffleCount);
        shuffleCount = 0;
    } else {
        Warn(ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NO_INTERNET_CONNECTION) ? "CheckYourConnection"
                                                                                      : "Warning/Unknown");
    }
    // Input comes back before the panel is checked, because it was blocked for the whole game and
    // would stay blocked if the panel had gone during the request. A refused name closes the panel
    // too, after the warning.
    CommonSignals::SetInputState(true);
    if (self) {
        SetLoadingIconState(false);
        Close();
    }
}

void UsernamePanel::SetLoadingIconState(bool isActive) {
    Tween::KillTarget(loadingIcon);
    loadingIcon->SetLocalRotation(0);
    loadingIcon->SetActive(isActive);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingIcon, SPINNER_SPEED);
    }
}

void UsernamePanel::ResetUsernameInputFieldTransform() {
    // A shake stopped halfway would leave the field tilted, hence the angle is set back as well.
    Tween::KillTarget(usernameInputField->node);
    usernameInputField->node->SetLocalRotation(0);
}

void UsernamePanel::OnValueChanged() {
    const ::Extensions::CleanedText cleaned = ::Extensions::RemoveInvalidCharacters(usernameInputField->GetText());
    // Writing back with notice would raise this handler again from within itself.
    usernameInputField->SetTextWithoutNotify(cleaned.text);
    if (cleaned.hadInvalidCharacters) {
        Warn("Warning/InvalidCharacter");
    }
}

void UsernamePanel::OnEndEdit() {
    // Trimming waits for the end of editing; done at each keystroke, it would remove the space
    // before a second word can be typed.
    usernameInputField->SetTextWithoutNotify(Strings::Trim(usernameInputField->GetText()));
}

void UsernamePanel::Close(Action callback, bool ignoreCommand) {
    Panel::Close(std::move(callback), ignoreCommand);
    // SetUp binds these two again at the next opening without clearing them first.
    randomizeButton->RemoveAllListeners();
    editButton->RemoveAllListeners();
}
