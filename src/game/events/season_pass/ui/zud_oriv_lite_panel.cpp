/*
 * Builds the lite season pass screen, a scrolling list with a pooled row for each stage, along
 * with the avatar field and the info panel of the pass. Opening the lite panel leads to
 * Initialize, which fetches the rows once and refills them each time, while Close gives back their
 * gift pictures and keeps the rows. A row shows its stage's free gift and asks the pass anew
 * whether it is locked or collected, so neither answer is stored. The panel reaches the pass
 * through its inGameEvent, the other types through SeasonPass().
 */
#include "game/events/season_pass/ui/zud_oriv_lite_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/events/season_pass/progression_target_indicator.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(LiteGiftContainer);
REGISTER_TYPE(ZudOrivLitePanel);
REGISTER_TYPE(ZudOrivAvatarRewardsField);
REGISTER_TYPE(ZudOrivInfoPanel);

using namespace InGameEvents;
namespace Stage = IStageBasedAdditions;

namespace {

/// The stage that the info panel shows as its example.
constexpr int EXAMPLE_STAGE = 5;
/// The look of a single currency item, and its side.
constexpr int GIFT_TEMPLATE = 3;
constexpr float CURRENCY_SIZE = 220;
/// A builder's or an avatar's side.
const Vec2 SINGLE_GIFT_SIZE{200};
const Vec2 CHEST_SIZE{250};
const Vec2 PACKAGE_SIZE{225};

// Null without an event system or a pass, so callers test the result.
Ref<ZudOriv> SeasonPass() {
    const auto events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

// Goes from the pass to its UI controller and on to the panel, giving null as soon as one of them
// is missing. Rows come from a pool and use this to find the panel's scroll area.
Ref<ZudOrivLitePanel> LitePanel() {
    const Ref<ZudOriv> pass = SeasonPass();
    const Ref<ZudOrivUIController> controller = pass ? pass->GetUIController().As<ZudOrivUIController>() : nullptr;
    return controller ? controller->ZudOrivLitePanel().As<ZudOrivLitePanel>() : nullptr;
}

} // namespace

void LiteGiftContainer::StageLine::Describe(Fields& fields) {
    fields.Required("stageIndexIndicator", stageIndexIndicator);
    fields("line", line);
    fields("stageParticle", stageParticle);
}

void LiteGiftContainer::StageLine::SetStageText(int stageIndex) const {
    stageIndexIndicator->SetStageIndexText(stageIndex);
}

void LiteGiftContainer::StageLine::SetLineState(bool isActive) const {
    // Describe does not require the line or the particle, so a prefab may leave either out.
    if (line) {
        line->SetActive(isActive);
    }
}

void LiteGiftContainer::StageLine::SetStageParticleState(bool isActive) const {
    if (stageParticle) {
        stageParticle->SetActive(isActive);
    }
}

void LiteGiftContainer::Describe(Fields& fields) {
    fields.Required("line", line);
    fields.Required("tickImage", tickImage);
    fields("lockImage", lockImage);
    fields.Required("containerRectTransform", containerRectTransform);
    fields.Required("infoButton", infoButton);
    fields("defaultCollectionInfo", defaultCollectionInfo);
    fields.Operation("OnClick", [this] { OnClick(); });
}

// Looks at the free gift alone. With no pass or no record for the stage, the gift counts as not
// collected.
bool LiteGiftContainer::IsGiftCollected() const {
    const GiftCollectData* flags = zudOriv ? zudOriv->GetGiftCollectData(stageIndex) : nullptr;
    return flags && flags->isFreeGiftCollected;
}

bool LiteGiftContainer::IsLocked() const {
    if (!zudOriv) {
        return false;
    }
    const int current = zudOriv->CurrentStageIndex();
    // The current stage stays locked until it is completed. With current at 3 and unfinished, rows
    // 0 to 2 are open and 3 onwards locked; once 3 is completed it opens too, and 4 stays locked.
    return stageIndex > current || (stageIndex == current && !Stage::IsStageCompleted(*zudOriv, current));
}

void LiteGiftContainer::Initialize(int index) {
    if (!zudOriv) {
        zudOriv = SeasonPass();
    }
    // With no stages the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (!zudOriv || zudOriv->StageCount() == 0) {
        return;
    }
    // Set before the state checks below, since IsGiftCollected and IsLocked both read it. The
    // clamp on the next line guards only the lookup: with ten stages an index of 12 would read
    // stage 9, while stageIndex stays 12.
    stageIndex = index;
    stageInfo =
        std::make_shared<ZudOrivStageInfo>(zudOriv->StageAt(std::clamp(stageIndex, 0, zudOriv->StageCount() - 1)));
    // The scroll area serves twice: SetInfoButtonState tests the row against it, and the gift
    // details are shown with it.
    if (const Ref<ZudOrivLitePanel> panel = LitePanel()) {
        zudOrivLightPanelRectTransform = panel->ScrollRectTransform();
    }
    line.SetStageText(stageIndex);
    // The line leads on to the next row, so the last has none: of ten stages, index 8 still draws
    // it and index 9 does not.
    line.SetLineState(stageIndex < zudOriv->StageCount() - 1);
    line.SetStageParticleState(stageIndex == zudOriv->CurrentStageIndex());
    infoButton->SetOnClick(this, [this] { OnInfoButtonClicked(); });
    SetGifts();
    tickImage->SetActive(IsGiftCollected());
    if (lockImage) {
        lockImage->SetActive(IsLocked());
    }
}

void LiteGiftContainer::SetGifts() {
    // The old picture goes back first, or a row filled again would show two on top of each other.
    ResetContainer();
    const std::shared_ptr<ZudOrivGift>& gift = stageInfo->gifts.free;
    const Gifts::GiftItems items = gift ? gift->AllItems() : Gifts::GiftItems{};
    Ref<Node> picture;
    Vec2 size{0};
    // Several items share one picture, a chest or a package; a single item is shown as itself. A
    // stage with no free gift leaves the row empty.
    if (items.size() > 1) {
        const bool isChest = ZudOrivPictures::ComesInChest(*gift);
        picture = isChest ? ZudOrivPictures::MakeGiftChest(gift, {}, false)
                          : ZudOrivPictures::MakeGiftPackage(gift, defaultCollectionInfo, {}, false);
        size = isChest ? CHEST_SIZE : PACKAGE_SIZE;
    } else if (items.size() == 1) {
        picture =
            RewardPictures::Make(items.front(), GIFT_TEMPLATE,
                                 {.parent = containerRectTransform, .rectSize = CURRENCY_SIZE, .autoDisable = false});
        // Read from the picture that was made, not from the gift's type: one carrying a
        // CurrencyObject gets 220 a side, another single item 200.
        const bool isCurrency = picture && picture->Get<CurrencyObject>();
        size = isCurrency ? Vec2(CURRENCY_SIZE) : SINGLE_GIFT_SIZE;
    }
    if (!picture) {
        return;
    }
    // Parent first, since the local scale and position count from it. All are set each time
    // because the picture may have been used elsewhere with other values.
    picture->SetParent(containerRectTransform, false);
    picture->SetSize(size);
    picture->SetLocalScale(Vec2(1));
    picture->SetLocalPosition(Vec2(0));
    // Recorded so that ResetContainer can give it back.
    poolObjects.push_back(picture);
}

void LiteGiftContainer::SetInfoButtonState() {
    if (!zudOrivLightPanelRectTransform) {
        return;
    }
    // The button answers only while the row's centre lies inside the scroll area, so a row more
    // than half scrolled out at the top or bottom cannot be tapped for its info.
    infoButton->SetInteractable(zudOrivLightPanelRectTransform->WorldRect().Contains(node->WorldRect().Center()));
}

void LiteGiftContainer::OnClick() {
    if (IsLocked() && lockImage) {
        TweenFunctions::PlayLockAnimation(lockImage);
    }
}

void LiteGiftContainer::OnInfoButtonClicked() {
    if (!zudOriv) {
        return;
    }
    const std::shared_ptr<ZudOrivGift> gift = stageInfo ? stageInfo->gifts.free : nullptr;
    // Only a gift of two or more items has contents worth listing.
    const bool isBundle = gift && gift->AllItems().size() > 1;
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<GameUIController> ui = game ? game->gameUIController : nullptr;
    if (!ui) {
        return;
    }
    // Locked is asked first. A locked single gift passes null and so gets just the unlock message,
    // while a locked bundle shows its contents as well. An open, uncollected single gift matches
    // no branch, and the tap does nothing.
    if (IsLocked()) {
        if (lockImage) {
            TweenFunctions::PlayLockAnimation(lockImage);
        }
        ui->ShowGiftDetailsPanel(containerRectTransform, isBundle ? gift : nullptr,
                                 AlignableMessagePanel::Position::AutoVertical, zudOrivLightPanelRectTransform,
                                 Phrases::Get("InGameEvents/ZudOriv/UnlockThisStage"));
    } else if (IsGiftCollected()) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/ZudOriv/AlreadyCollected"));
    } else if (isBundle) {
        ui->ShowGiftDetailsPanel(containerRectTransform, gift, AlignableMessagePanel::Position::AutoVertical,
                                 zudOrivLightPanelRectTransform, "");
    }
}

// Used by SetGifts before a refill and by the panel's Close. It gives back the picture only; the
// row stays in the list.
void LiteGiftContainer::ResetContainer() {
    RewardPictures::GiveBack(poolObjects);
}

void ZudOrivLitePanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("targetIndicator", targetIndicator);
    fields.Required("progressBarSlider", progressBarSlider);
    fields.Required("collectedKeysCountText", collectedKeysCountText);
    fields.Required("scrollRect", scrollRect);
    fields.Required("scrollRectTransform", scrollRectTransform);
    fields.Required("containersParent", containersParent);
    fields.Operation("CheckGiftContainersInfoButtonStates", [this] { CheckGiftContainersInfoButtonStates(); });
}

void ZudOrivLitePanel::Awake() {
    FindEvent<InGameEvents::ZudOriv>();
}

Ref<ZudOriv> ZudOrivLitePanel::ZudOriv() const {
    return inGameEvent.As<InGameEvents::ZudOriv>();
}

Task ZudOrivLitePanel::Open(Action callback) {
    Panel::Open(std::move(callback));
    if (const Ref<InGameEvents::ZudOriv> pass = ZudOriv()) {
        pass->SetIsReadyToActivation(false);
    }
    const Ref<GameManager> game = GameManager::Instance();
    Initialize(game ? game->menuController : nullptr);
    co_return;
}

void ZudOrivLitePanel::Initialize(Ref<MenuController> menuController) {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    // Stops here with no stages, since the scroll step in InitializeGiftContainers needs at least
    // one row.
    if (!pass || pass->StageCount() == 0) {
        return;
    }
    // The handlers are bound on the first opening only. The flag is set later, inside
    // InitializeGiftContainers, so this block has to stay ahead of that call.
    if (!isInitialized) {
        if (cancelButton) {
            cancelButton->SetOnClick(this, [this] { Close(); });
        }
        if (actionButton) {
            // Looks the game up at the moment of the tap and captures nothing, so no stale menu
            // can be reached through it.
            actionButton->SetOnClick(this, [] {
                const Ref<GameManager> game = GameManager::Instance();
                if (game && game->menuController && game->menuController->menuUIController) {
                    game->menuController->menuUIController->InvokePlayButton();
                }
            });
        }
    }
    SetHeaderText();
    // What the panel shows now counts as seen: the bar's next collection starts from here.
    const int stage = pass->CurrentStageIndex();
    pass->SetLastShowedStageIndex(stage);
    pass->UpdateKeyCountAtLastShow();
    InitializeGiftContainers(*pass);
    // Score over requirement for the current stage: 7 keys towards a stage that asks for 20 read
    // as "7/20".
    collectedKeysCountText->SetText(std::to_string(Stage::GetEventScoreForTargetStage(*pass, stage)) + "/" +
                                    std::to_string(pass->GetRequiredScore(stage)));
    progressBarSlider->SetValue(Stage::GetStageCompleteRatio(*pass));
    targetIndicator->Initialize(stage);
}

void ZudOrivLitePanel::InitializeGiftContainers(const InGameEvents::ZudOriv& pass) {
    // Rows are taken from the pool once, as many as the pass has stages at that moment. Later
    // openings use the same rows and only fill them again.
    if (!isInitialized) {
        const auto& pools = ObjectPoolController::Instance();
        for (int index = 0; index < pass.StageCount(); ++index) {
            const Ref<LiteGiftContainer> row =
                pools->GetObject<LiteGiftContainer>(ObjectType::ZudOrivLiteGiftContainer);
            row->node->SetParent(containersParent, false);
            row->node->SetLocalScale(Vec2(1));
            giftContainers.push_back(row);
        }
        // The scroll step below reads the rows' positions and sizes in this same call, so the
        // layout cannot wait for a later pass.
        Layout::RebuildNow(containersParent);
        isInitialized = true;
    }
    // Runs on every opening: Close has emptied the rows, and stages may have been reached or
    // collected since.
    for (int index = 0; index < std::ssize(giftContainers); ++index) {
        giftContainers[index]->Initialize(index);
    }
    // The current stage's row at the top of the view, as far as the list reaches.
    const int current = std::clamp(pass.CurrentStageIndex(), 0, static_cast<int>(giftContainers.size()) - 1);
    const Ref<Node> row = giftContainers[current]->node;
    const Ref<Node> content = scrollRect->Content();
    // Movement left from an earlier scroll would carry the list away from the place set here.
    scrollRect->StopMovement();
    // Back to the top first, so that the shift below starts from a known place and does not add to
    // the last opening's.
    scrollRect->SetVerticalNormalizedPosition(1);
    // Rows lie at negative y below the content's top. For a centred row at y = -900 with a height
    // of 200 the shift is 900 - 100 = 800, which brings its upper edge to the top of the view.
    content->SetLocalPosition(content->LocalPosition() + Vec2(0, -row->LocalPosition().y - row->Size().y / 2));
    // For one of the last stages the shift can run past the end of the list; the clamp pulls it
    // back to the bottom.
    scrollRect->SetVerticalNormalizedPosition(std::clamp(scrollRect->VerticalNormalizedPosition(), 0.0f, 1.0f));
}

void ZudOrivLitePanel::Close(Action callback, bool ignoreCommand) {
    // Only the pictures are given back. The rows stay under containersParent, and the next opening
    // fills them again.
    for (const Ref<LiteGiftContainer>& row : giftContainers) {
        if (row) {
            row->ResetContainer();
        }
    }
    targetIndicator->ResetIndicator();
    InGameEventPanel::Close(std::move(callback), ignoreCommand);
}

void ZudOrivLitePanel::SetHeaderText() {
    if (const Ref<InGameEvents::ZudOriv> pass = ZudOriv()) {
        headerText->SetText(pass->HeaderText());
    }
}

// Each row checks itself against the scroll area, so the answers hold only until the list moves
// again.
void ZudOrivLitePanel::CheckGiftContainersInfoButtonStates() {
    for (const Ref<LiteGiftContainer>& row : giftContainers) {
        if (row) {
            row->SetInfoButtonState();
        }
    }
}

void ZudOrivAvatarRewardsField::Describe(Fields& fields) {
    fields.Required("userAvatarImages", userAvatarImages);
}

void ZudOrivAvatarRewardsField::Initialize() {
    const Ref<ZudOriv> pass = SeasonPass();
    // Filled once for each template: opening again under the same one returns early, and an unset
    // cache never counts as a match.
    if (!pass || (cachedTemplateID && cachedTemplateID == pass->TemplateID())) {
        return;
    }
    cachedTemplateID = pass->TemplateID();
    const std::vector<int> avatars = pass->GetPremiumAvatars();
    // A pass whose premium track holds no avatar says nothing of them.
    node->SetActive(!avatars.empty());
    // Slots without an avatar are hidden, and avatars beyond the last slot are left out. With
    // three slots and two avatars, slot 2 disappears.
    for (int slot = 0; slot < std::ssize(userAvatarImages); ++slot) {
        const bool isShown = slot < std::ssize(avatars);
        // The parent is switched rather than the picture, so whatever else stands in the slot goes
        // with it.
        userAvatarImages[slot]->node->Parent()->SetActive(isShown);
        if (isShown) {
            userAvatarImages[slot]->Initialize(avatars[slot]);
        }
    }
}

void ZudOrivInfoPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields("headerText", headerText);
    fields.Required("stageIndexIndicator", stageIndexIndicator);
    fields("avatarsField", avatarsField);
    fields("goldenNameText", goldenNameText);
    fields("goldenNamePlate", goldenNamePlate);
}

Task ZudOrivInfoPanel::Open(Action callback) {
    InfoPanel::Open(std::move(callback));
    const Ref<ZudOriv> pass = SeasonPass();
    // The heading is the name of the player's pass.
    if (headerText && pass && !pass->HeaderText().empty()) {
        // With no pass or an empty name, the heading keeps the text it already has.
        headerText->SetText(pass->HeaderText());
    }
    stageIndexIndicator->SetStageIndexText(EXAMPLE_STAGE);
    // The example is a stage still ahead, however far the player is.
    stageIndexIndicator->SetStylizedComponents(false);
    if (avatarsField) {
        avatarsField->Initialize();
    }
    SetGoldenName();
    co_return;
}

// Shows the player's own name as a sample in the catalog's style. Plate and text are both optional
// and handled apart, so a layout may have just one of them.
void ZudOrivInfoPanel::SetGoldenName() {
    using Menu::UI::LayoutItemCatalog;
    if (goldenNamePlate) {
        goldenNamePlate->SetSprite(LayoutItemCatalog::GetBackgroundImage(true));
    }
    if (!goldenNameText) {
        return;
    }
    const std::string name = LocalData::NickName();
    // A player without a nickname sees the phrase for "Player" instead of a blank plate.
    goldenNameText->SetText(name.empty() ? Phrases::Get("Player") : name);
    TextStyle style = TextStyle::Named(LayoutItemCatalog::GetMainTextOutlineMaterial(true));
    // SetStyle replaces the whole style, so the size is carried over from the text as laid out.
    // The gradient is cleared to leave the letters to the single colour set below.
    style.size = goldenNameText->Style().size;
    style.gradient.reset();
    style.letterSpacing = LayoutItemCatalog::GetMainTextCharacterSpacing(true);
    style.color = LayoutItemCatalog::GetMainTextColor(true, true);
    goldenNameText->SetStyle(style);
}
