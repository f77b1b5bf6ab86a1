/*
 * Fills the rows of a ranking, one kind for players and one for teams, on top of shared code for
 * score, bonus, rank and background. Initialize stores the item first, because the setters that
 * follow read it back to tell whether the row is the player's own, which changes its colours and,
 * for a player, the source of its data. Initialize also leaves the main button dead, so a click
 * action has to be registered after it. Since a row can be filled again with another item, the
 * setters write both the on and the off state of what they show.
 */
#include "game/social/leaderboards/leaderboard_item_ui.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/event_face/season.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/alignable_message_panel.h"

#include <fmt/format.h>

REGISTER_TYPE(Social::Leaderboards::PlayerItemUI);
REGISTER_TYPE(Social::Leaderboards::TeamItemUI);

namespace Social::Leaderboards {

using namespace ZubZorphAPI::Models;
using Menu::UI::LayoutItemCatalog;

// For example, 1234567 gives "1234567" and 12.5 gives "12.5", while 1e15, with its sixteen digits,
// turns into "1e+15".
std::string ItemUI::ScoreText(double score) {
    // Up to fifteen digits a whole score stays in plain digits; the shortest form would write a seventh as an exponent.
    return fmt::format("{:.15g}", score);
}

// Of the fields bound without Required, the score label, the bonus background, the bonus button
// and the team avatar may be missing: each is tested before use.
void ItemUI::Describe(Fields& fields) {
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("button", button);
    fields("scoreLabelText", scoreLabelText);
    fields.Required("scoreText", scoreText);
    fields.Required("bonusScoreField", bonusScoreField);
    fields.Required("bonusScoreText", bonusScoreText);
    fields("bonusScoreBackgroundImage", bonusScoreBackgroundImage);
    fields("bonusScoreButton", bonusScoreButton);
    fields.Required("rankText", rankText);
    fields.Required("rankTextBackgroundImage", rankTextBackgroundImage);
    fields("teamAvatarImage", teamAvatarImage);
    fields("teamNameText", teamNameText);
}

void ItemUI::Start() {
    if (bonusScoreButton) {
        bonusScoreButton->SetOnClick(this, [this] { ShowBonusTooltip(); });
    }
}

// Outside bonus mode the phrase carries a "*", which is replaced by the player's level count plus
// BONUS_LEVELS_OFFSET. Being a free function, it needs no row, only the node to point at and a
// reference node.
void ShowBonusScoreTooltip(const Ref<Node>& bonusScoreField, const Ref<Node>& reference) {
    const UserDataController& progress = *UserDataController::Instance();
    const std::string text = progress.IsBonusModeActive()
                                 ? Phrases::Get("UltimateMode/BeatLevels")
                                 : Strings::Replace(Phrases::Get("UltimateMode/ReachLevel"), "*",
                                                    std::to_string(progress.levelCount + ItemUI::BONUS_LEVELS_OFFSET));
    const Ref<AlignableMessagePanel> tooltip =
        ObjectPoolController::Instance()->GetObject<AlignableMessagePanel>(ObjectType::AlignableMessagePanel);
    tooltip->Show(bonusScoreField, text, AlignableMessagePanel::Position::AutoVertical, reference, reference,
                  AlignableMessagePanel::CloseOption::Input, std::nullopt, true,
                  AlignableMessagePanel::TemplateType::Gold);
}

void ItemUI::ShowBonusTooltip() {
    // The reference is the node two levels above the row, or null for a row without a parent.
    ShowBonusScoreTooltip(bonusScoreField, node->Parent() ? node->Parent()->Parent() : nullptr);
}

// Switches the background's node only; the row's own node keeps its active state. Nothing is
// called when the state already matches.
void ItemUI::SetState(bool isActive) {
    if (backgroundImage->node->IsActiveSelf() != isActive) {
        backgroundImage->node->SetActive(isActive);
    }
}

void ItemUI::SetScore(double score, bool highlighted) {
    scoreText->SetRichText(false);
    scoreText->SetText(ScoreText(score));
    scoreText->SetOutlineColor(LayoutItemCatalog::GetTextOutlineColor(highlighted));
    if (scoreLabelText) {
        scoreLabelText->SetColor(LayoutItemCatalog::GetInnerTextColor(highlighted));
    }
}

void ItemUI::SetBonusScore(double score, bool highlighted) {
    const bool hasBonus = score > 0;
    // Runs before the early return, so a row that showed a bonus earlier hides it for a score of
    // zero or less. The old text stays in the hidden field.
    bonusScoreField->SetActive(hasBonus);
    if (!hasBonus) {
        return;
    }
    bonusScoreText->SetText(ScoreText(score));
    bonusScoreText->SetColor(LayoutItemCatalog::GetMainTextColor(highlighted, false));
    if (bonusScoreBackgroundImage) {
        bonusScoreBackgroundImage->SetSprite(LayoutItemCatalog::GetInnerBackgroundImage(highlighted));
    }
}

// Relies on the item being stored already, since IsCurrent is answered from it by the derived row.
// Only the own row is capped: beyond MAX_RANK_ON_LEADERBOARD it shows that limit with a "+", while
// a rank equal to the limit is still written out.
void ItemUI::SetRank(int rank) {
    LayoutItemCatalog::SetRankText(rankText, rank,
                                   IsCurrent() && rank > MAX_RANK_ON_LEADERBOARD
                                       ? std::to_string(MAX_RANK_ON_LEADERBOARD) + "+"
                                       : std::to_string(rank));
    // The badge is chosen by the true rank, not by the capped text. A rank without a badge hides
    // the image, which also clears the badge of a row used before for a better rank.
    const Sprite& badge = LayoutItemCatalog::GetRankBackgroundImage(rank);
    rankTextBackgroundImage->node->SetActive(bool(badge));
    if (badge) {
        rankTextBackgroundImage->SetSprite(badge);
    }
}

void ItemUI::SetTeamAvatar(std::optional<int> avatarId) {
    if (teamAvatarImage) {
        teamAvatarImage->Initialize(avatarId);
    }
}

void ItemUI::SetBackgroundImage(bool highlighted) {
    backgroundImage->SetSprite(LayoutItemCatalog::GetBackgroundImage(highlighted));
}

// Call this after Initialize, which makes the button non-interactable again. Earlier listeners are
// removed first, so a refilled row does not also run the action of the item it showed before.
void ItemUI::RegisterButtonClick(Action action, bool disableClickPunch) {
    button->SetInteractable(true);
    button->SetDisableClickPunch(disableClickPunch);
    button->RemoveAllListeners();
    button->SetOnClick(this, std::move(action));
}

// Sets the enabled flag, which is separate from the interactable flag that Initialize and
// RegisterButtonClick change.
void ItemUI::SetButtonState(bool isEnabled) {
    button->SetEnabled(isEnabled);
}

// Measured in the parent's anchored space, without the row's scale. With an anchored y of -300 and
// a local rect from -50 to 50, the top is -250 and the bottom -350.
float ItemUI::TopPosition() const {
    return node->AnchoredPosition().y + node->LocalRect().max.y;
}

float ItemUI::BottomPosition() const {
    return node->AnchoredPosition().y + node->LocalRect().min.y;
}

void PlayerItemUI::Describe(Fields& fields) {
    ItemUI::Describe(fields);
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("userNameText", userNameText);
    fields.Required("teamField", teamField);
}

// Null while no item is stored or when the item is not a player's.
std::shared_ptr<LeaderboardUserItem> PlayerItemUI::Player() const {
    return std::dynamic_pointer_cast<LeaderboardUserItem>(item);
}

bool PlayerItemUI::IsCurrent() const {
    const auto player = Player();
    return player && player->userId == QZPlayerPrefs::GetString(PlayerprefKeys::userID);
}

// Needs both the own row and a team id in the team service; the team cached in LocalData is not
// looked at here.
bool PlayerItemUI::IsCurrentTeam() const {
    return IsCurrent() && ZubZorphServices::TeamService().TeamID().has_value();
}

void PlayerItemUI::Initialize(const std::shared_ptr<LeaderboardItem>& shown, int rank) {
    // An item of another kind, or null, leaves the row as it was, with its previous item and
    // texts.
    if (!std::dynamic_pointer_cast<LeaderboardUserItem>(shown)) {
        return;
    }
    // Must come before the setters: they take no player but fetch it through Player() and
    // IsCurrent(), and would otherwise show the previous one.
    item = shown;
    const auto player = Player();
    const bool isCurrent = IsCurrent();
    SetUserName();
    SetUserAvatar();
    SetScore(player->userScore, isCurrent);
    SetBonusScore(player->bonusScore, isCurrent);
    SetRank(rank);
    SetBackgroundImage(isCurrent);
    SetTeam();
    button->SetInteractable(false);
}

void PlayerItemUI::SetUserName() {
    const auto player = Player();
    const bool isCurrent = IsCurrent();
    // Names are free text, so rich text is off and any markup in them shows as plain characters.
    userNameText->SetRichText(false);
    // The own row takes its name from local data, so it follows the local name even where the
    // fetched row still holds another.
    userNameText->SetText(isCurrent ? LocalData::NickName() : player->nickName);
    const bool isGolden = (isCurrent && InGameEvents::Season::HasOwnGoldenName()) || player->HasZudOriv();
    userNameText->SetColor(LayoutItemCatalog::GetMainTextColor(isCurrent, isGolden));
    LayoutItemCatalog::SetNameOutlineMaterial(userNameText, isGolden);
    // The plain outline colour is applied after the material and only to names that are not
    // golden, so it does not override the golden look.
    if (!isGolden) {
        userNameText->SetOutlineColor(LayoutItemCatalog::GetTextOutlineColor(isCurrent));
    }
    // Called for both kinds of name, so that a row reused after a golden name is set back to
    // plain.
    LayoutItemCatalog::SetNameSpacingAndShine(userNameText, isGolden);
}

void PlayerItemUI::SetUserAvatar() {
    // The own avatar comes from the stored selection, with 0 when none is stored; the others use
    // the id in the fetched row.
    userAvatarImage->Initialize(IsCurrent() ? std::optional(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                                            : Player()->avatarId);
}

void PlayerItemUI::SetTeam() {
    const auto player = Player();
    const auto ownTeam = LocalData::CachedTeamDetailInfo();
    // For the own row the cached team decides, not the fetched row: without cached details the
    // team field is hidden even if the row names a team.
    const bool hasTeam = IsCurrent() ? bool(ownTeam) : player->HasTeam();
    if (teamField->IsActiveSelf() != hasTeam) {
        teamField->SetActive(hasTeam);
    }
    if (!hasTeam) {
        return;
    }
    // The own row can still reach the else branch, when team details are cached but the team
    // service has no team id; it then shows the team from the fetched row.
    if (IsCurrentTeam() && ownTeam) {
        SetTeamAvatar(ownTeam->teamAvatar);
        SetTeamName(ownTeam->teamName);
    } else {
        SetTeamAvatar(player->teamAvatarId);
        SetTeamName(player->teamName);
    }
}

void PlayerItemUI::SetTeamName(const std::string& name) {
    if (teamNameText) {
        teamNameText->SetRichText(false);
        teamNameText->SetText(name);
        teamNameText->SetColor(LayoutItemCatalog::GetInnerTextColor(IsCurrent()));
    }
}

void TeamItemUI::Describe(Fields& fields) {
    ItemUI::Describe(fields);
    fields.Required("capacityText", capacityText);
    fields("capacityBackgroundImage", capacityBackgroundImage);
}

std::shared_ptr<LeaderboardTeamItem> TeamItemUI::Team() const {
    return std::dynamic_pointer_cast<LeaderboardTeamItem>(item);
}

// A team is the own one only if the team service has an id, the team's details are cached and
// their id matches this row's. Before the details are cached, the own team is drawn like any
// other.
bool TeamItemUI::IsCurrent() const {
    const auto team = Team();
    const auto ownTeam = LocalData::CachedTeamDetailInfo();
    return team && ZubZorphServices::TeamService().TeamID() && ownTeam && ownTeam->teamId == team->teamId;
}

void TeamItemUI::Initialize(const std::shared_ptr<LeaderboardItem>& shown, int rank) {
    if (!std::dynamic_pointer_cast<LeaderboardTeamItem>(shown)) {
        return;
    }
    // Stored before the setters run, because SetTeamName, SetRank and SetCapacity each call
    // IsCurrent, which reads it.
    item = shown;
    const auto team = Team();
    const bool isCurrent = IsCurrent();
    SetTeamName(team->teamName);
    SetScore(team->score, isCurrent);
    SetBonusScore(team->bonusScore, isCurrent);
    SetTeamAvatar(team->teamAvatar);
    SetRank(rank);
    SetBackgroundImage(isCurrent);
    SetCapacity(team->capacity);
    // A tap does nothing until RegisterButtonClick makes the button interactable again.
    button->SetInteractable(false);
}

// Uses the main text colour, as the team's name is the title of this row; a player's row gives it
// the inner colour.
void TeamItemUI::SetTeamName(const std::string& name) {
    teamNameText->SetRichText(false);
    teamNameText->SetText(name);
    teamNameText->SetColor(LayoutItemCatalog::GetMainTextColor(IsCurrent(), false));
}

void TeamItemUI::SetCapacity(int capacity) {
    const bool isCurrent = IsCurrent();
    // The team's own number stands before the slash and the fixed TEAM_CAPACITY after it, so a
    // capacity of 7 starts the text with "7/".
    capacityText->SetText(fmt::format("{}/{}", capacity, TEAM_CAPACITY));
    capacityText->SetColor(LayoutItemCatalog::GetMainTextColor(isCurrent, false));
    if (capacityBackgroundImage) {
        capacityBackgroundImage->SetSprite(LayoutItemCatalog::GetInnerBackgroundImage(isCurrent));
    }
}

} // namespace Social::Leaderboards
