/*
 * Finds avatar pictures in memory, in cache files or on the server, and tracks which avatars the
 * player has claimed, selected and seen. A picture request answers at once from memory or starts a
 * load that ends in a signal. Claims and selections are written to the device first and sent
 * afterwards, so a failed request loses nothing and the sync after login can send them again. New
 * claims also wait in memory until the menu panel presents one. The random pickers draw from the
 * pictures and ids gathered this way.
 */
#include "game/server/services/avatar_service.h"

#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/event_face/season.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_claim_panel.h"
#include "game/social/avatars/avatar_indicator.h"

namespace ZubZorphAPI {

namespace {

constexpr std::string_view BUILT_IN_FOLDER = "avatars/built_in/";
constexpr int LAST_TEAM_AVATAR_ID = 100;

std::filesystem::path CacheFileOf(int id) {
    return Paths::Data() / "Avatars" / fmt::format("{}.txt", id);
}

Ref<MenuUIController> MenuUI() {
    const auto menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return menu ? menu->menuUIController : nullptr;
}

// Changes the device only. `SelectAvatar` adds the server call; the login sync uses this alone to
// adopt the server's choice.
void StoreSelection(int id) {
    QZPlayerPrefs::SetInt(PlayerprefKeys::selectedAvatar, id);
    if (MenuUI() && MenuUI()->AvatarIndicator()) {
        MenuUI()->AvatarIndicator()->SetAvatarImage();
    }
}

// Avatars won or bought that the server has not confirmed yet are kept only here.
const Preferences::TextRule claimsRule(PlayerprefKeys::claimedAvatars, QZPlayerPrefs::ReadsAsRecord<std::vector<int>>);

std::vector<int> UnconfirmedClaims() {
    return QZPlayerPrefs::GetRecord<std::vector<int>>(PlayerprefKeys::claimedAvatars).value_or(std::vector<int>());
}

bool Holds(const std::vector<int>& ids, int id) {
    return std::ranges::count(ids, id) > 0;
}

// Reads the stored list afresh, so claims added while a request was under way survive. With 105
// and 107 stored and 105 confirmed, 107 stays; once none is left the key goes too.
void ConfirmClaims(const std::vector<int>& confirmed) {
    std::vector<int> ids = UnconfirmedClaims();
    std::erase_if(ids, [&](int id) { return Holds(confirmed, id); });
    ids.empty() ? QZPlayerPrefs::DeleteKey(PlayerprefKeys::claimedAvatars)
                : QZPlayerPrefs::SetRecord(PlayerprefKeys::claimedAvatars, ids);
}

int AnyOf(const std::vector<int>& ids) {
    // The list must not be empty, as `at` throws for an index out of range.
    return ids.at(Random::Range(0, static_cast<int>(ids.size())));
}

} // namespace

void AvatarService::SeenAvatarsData::Describe(Fields& fields) {
    fields("userAvatars", userAvatars);
    fields("teamAvatars", teamAvatars);
}

AvatarService::AvatarService()
    : seenAvatarsData(
          QZPlayerPrefs::GetRecord<SeenAvatarsData>(PlayerprefKeys::seenAvatarsData).value_or(SeenAvatarsData())),
      freeDownloadSlots(Constants::MAX_NUMBER_OF_SYNC_AVATAR_LOAD_REQUESTS) {
    // The seen lists are restored before this loop because it appends to them. The id is the rest
    // of the name: "avatars/built_in/101" gives 101. Built-in pictures thus count as user avatars,
    // seen and available from the start.
    for (const std::string& name : Sprite::BakedNames()) {
        if (name.starts_with(BUILT_IN_FOLDER)) {
            const int id = Numbers::ParseInt(name.substr(BUILT_IN_FOLDER.size()));
            AddAvatarOnRuntimeList(AvatarType::User, id, Sprite::Named(name));
            availableUserAvatarIds.insert(id);
        }
    }
}

Sprite AvatarService::DefaultAvatar(AvatarType type) {
    return Sprite::Named(type == AvatarType::Team ? "avatars/default_team" : "avatars/default_user");
}

Sprite AvatarService::GetAvatar(std::optional<int> avatarId, AvatarType fallbackAvatarType) {
    if (!avatarId) {
        return DefaultAvatar(fallbackAvatarType);
    }
    if (const auto known = avatars.find(*avatarId); known != avatars.end()) {
        return known->second;
    }
    // `insert` reports whether the id is new, so repeated requests for one picture share a single
    // load and its signal.
    if (loadingIds.insert(*avatarId).second) {
        LoadAvatar(*avatarId, fallbackAvatarType);
    }
    return {};
}

void AvatarService::AddAvatarOnRuntimeList(AvatarType type, int id, Sprite picture) {
    avatars[id] = std::move(picture);
    // Preferences are written only for an id not seen before; adding a known one again just
    // replaces the picture in memory.
    if (auto& seen = type == AvatarType::Team ? seenAvatarsData.teamAvatars : seenAvatarsData.userAvatars;
        !Holds(seen, id)) {
        seen.push_back(id);
        QZPlayerPrefs::SetRecord(PlayerprefKeys::seenAvatarsData, seenAvatarsData);
    }
}

// False means that the image data gave no picture. `LoadAvatar` then turns from the cache to the
// server, and `Download` reports a failure.
bool AvatarService::TryToAdd(AvatarType type, int id, const AvatarInfo& info) {
    const Sprite picture = Sprite::FromImage(info.avatarImage.data);
    if (picture) {
        AddAvatarOnRuntimeList(type, id, picture);
    }
    return bool(picture);
}

Task AvatarService::LoadAvatar(int id, AvatarType type) {
    // The caller has yet to subscribe to the signal.
    co_await NextFrame();
    const auto cached = Json::TryRead<AvatarInfo>(Files::TryRead(CacheFileOf(id)).value_or(""));
    // A default result stands for success here. The download is awaited only if the cached record
    // is unreadable or its image cannot be used.
    const GetAvatarInfoResult result =
        cached && TryToAdd(type, id, *cached) ? GetAvatarInfoResult() : co_await Download(id, type);
    // Comes before the signal, so that a listener asking again after a failure can start a new
    // load.
    loadingIds.erase(id);
    CommonSignals::OnLoadAvatarOperationCompleted(id, result);
}

TaskOf<GetAvatarInfoResult> AvatarService::Download(int id, AvatarType type) {
    // The counter goes below zero by the number of waiting downloads. With 2 slots, the third call
    // sees 0, leaves -1 and waits; the first answer raises it to 0, which shows that someone is
    // waiting and hands the slot on.
    if (freeDownloadSlots-- <= 0) {
        co_await waitingDownloads.emplace_back().GetTask();
    }
    const GetAvatarInfoResult answer = co_await GetAvatarInfo({{"AvatarId", id}});
    // The slot is released before the answer is examined, so a failed download frees it as well.
    if (++freeDownloadSlots <= 0) {
        const TaskCompletion<> next = waitingDownloads.front();
        // The entry leaves the queue before it is completed, so the queue is already in order
        // should the waiter resume at once.
        waitingDownloads.pop_front();
        next.Complete();
    }
    if (!answer.Success()) {
        co_return answer;
    }

    auto infos = Json::TryRead<std::vector<AvatarInfo>>(answer.customData);
    // Only a record whose image gave a picture gets past this point, which keeps unusable images
    // out of the cache files.
    if (!infos || infos->empty() || !TryToAdd(type, id, infos->front())) {
        co_return Failed<GetAvatarInfoResult>();
    }
    infos->front().downloadDate = ZubZorphServices::TimeService().SystemTime();
    Files::TryWrite(CacheFileOf(id), Json::Write(infos->front(), JsonMode::WriteNulls));
    co_return GetAvatarInfoResult();
}

TaskOf<std::optional<std::vector<int>>> AvatarService::GetAvailableUserAvatars() {
    if (IsWaiting()) {
        co_return std::nullopt;
    }
    const auto result = co_await Exchange(GetUserAvatars({}), [this](const GetUserAvatarsResult& owned) {
        availableUserAvatarIds.insert(owned.availableAvatars.begin(), owned.availableAvatars.end());
        // The device's selection counts as available even if the server's list lacks it. The
        // caller still receives the server's list alone.
        if (QZPlayerPrefs::HasKey(PlayerprefKeys::selectedAvatar)) {
            availableUserAvatarIds.insert(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar));
        }
    });
    co_return result.Success() ? std::optional(result.availableAvatars) : std::nullopt;
}

TaskOf<std::optional<std::set<int>>> AvatarService::GetTeamAvatarDetails() {
    // A readable answer is kept and never asked for again. After a failure the set stays empty, so
    // a later call retries.
    if (!IsWaiting() && !teamAvatarIds) {
        const Query query{{"AvatarType", AvatarType::Team}, {"AvatarCategory", AvatarCategory::Default}};
        co_await Exchange(GetAvatarIdsByAvatarType(query), [this](const ZubZorphResultCommon& answer) {
            if (const auto details = Json::TryRead<std::vector<AvatarDetail>>(answer.customData)) {
                auto& ids = teamAvatarIds.emplace();
                std::ranges::transform(*details, std::inserter(ids, ids.end()), &AvatarDetail::Id);
            }
        });
    }
    co_return teamAvatarIds;
}

Task AvatarService::ClaimAvatar(std::vector<Claim> claims) {
    return SendClaims(std::move(claims), {});
}

Task AvatarService::SendClaims(std::vector<Claim> claims, std::vector<int> alreadyOwned) {
    ClaimAvatarRequest request{.userId = ZubZorphServices::UserID()};
    std::vector<int> unconfirmed = UnconfirmedClaims();
    for (const Claim& claim : claims) {
        request.avatarIds.push_back(claim.avatarId);
        // Every claim goes into the request, but only an id not yet stored can be presented.
        // `Unknown` marks claims resent by the login sync, which must not show the panel again.
        if (!Holds(unconfirmed, claim.avatarId)) {
            unconfirmed.push_back(claim.avatarId);
            if (claim.source != CurrencyChangeSource::Unknown) {
                newlyClaimedAvatars.push_back(claim);
            }
        }
    }
    // Stored before the request goes out, so that a failure or a closed app leaves the ids for the
    // next sync.
    QZPlayerPrefs::SetRecord(PlayerprefKeys::claimedAvatars, unconfirmed);
    TryToPushAvatarPanel(true);

    if ((co_await ZubZorphAPI::ClaimAvatar(request)).Success()) {
        for (const int id : request.avatarIds) {
            EventLogger::LogAvatarClaimed(AvatarType::User, id);
        }
        alreadyOwned.insert(alreadyOwned.end(), request.avatarIds.begin(), request.avatarIds.end());
        ConfirmClaims(alreadyOwned);
    }
}

Task AvatarService::SelectAvatar(int avatarID) {
    // The choice shows at once and is not undone on failure; the login sync sends it again while
    // the player holds the avatar.
    StoreSelection(avatarID);
    if ((co_await ZubZorphAPI::SelectAvatar({.userId = ZubZorphServices::UserID(), .avatarId = avatarID})).Success()) {
        EventLogger::LogAvatarSelected(AvatarType::User, avatarID);
    }
}

Task AvatarService::CheckIfClaimedAndSelectedAvatarInfosSynced() {
    const GetUserAvatarsResult server = co_await GetUserAvatars({});
    if (!server.Success()) {
        co_return;
    }
    // This snapshot also serves the selection check below, whatever `SendClaims` does to the
    // stored list meanwhile.
    const std::vector<int> claimedHere = UnconfirmedClaims();
    if (claimedHere.empty()) {
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::claimedAvatars);
    } else {
        std::vector<Claim> claims;
        std::vector<int> owned;
        // With 105, 107 and 107 stored and 105 owned on the server, `owned` becomes 105 and
        // `claims` a single 107. Success then clears both ids.
        for (const int id : claimedHere) {
            const bool isListed =
                std::ranges::any_of(claims, [id](const Claim& claim) { return claim.avatarId == id; });
            if (Holds(server.availableAvatars, id)) {
                owned.push_back(id);
            } else if (!isListed) {
                claims.push_back({id, CurrencyChangeSource::Unknown, 0});
            }
        }
        // Sent even when the server owns them all: its answer clears what is cached.
        SendClaims(std::move(claims), std::move(owned));
    }

    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::selectedAvatar)) {
        if (server.selectedAvatar > 0) {
            StoreSelection(server.selectedAvatar);
        }
        co_return;
    }
    const int selected = QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar);
    if (selected == server.selectedAvatar) {
        co_return;
    }
    // The device's choice wins if the server lists the avatar or its claim was still pending here.
    // Otherwise the server's choice, if it has one, replaces it.
    if (Holds(server.availableAvatars, selected) || Holds(claimedHere, selected)) {
        SelectAvatar(selected);
    } else if (server.selectedAvatar > 0) {
        StoreSelection(server.selectedAvatar);
    }
}

void AvatarService::TryToPushAvatarPanel(bool prepend) {
    // Claims stay in the list when the panel cannot be queued, so a later call can still present
    // them.
    if (!MenuUI() || !canAvatarClaimPanelBePushedToFlow || newlyClaimedAvatars.empty()) {
        return;
    }
    if (const auto panel = MenuUI()->AvatarClaimPanel().As<AvatarClaimPanel>()) {
        const auto present = [this, panel] {
            // Chosen when the callback runs, not when it is queued, so claims added in between
            // compete too.
            panel->SetAvatarImage(TakeAvatarToPresent());
            return Task();
        };
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel, present), false, prepend);
    }
}

// Pairs compare by source first and by priority only within the same source: of priorities 1 and 3
// from one source, 3 wins. The exchange empties the list, so the other claims are not presented
// later. The list must hold at least one claim.
int AvatarService::TakeAvatarToPresent() {
    const auto rank = [](const Claim& claim) { return std::pair(claim.source, claim.displayingPriority); };
    return std::ranges::max(std::exchange(newlyClaimedAvatars, {}), {}, rank).avatarId;
}

int AvatarService::RandomTeamAvatarID() const {
    std::vector<int> ids;
    // The map is sorted by id, so everything before `upper_bound(100)` is a team id: of 3, 100 and
    // 101 it takes 3 and 100.
    std::transform(avatars.begin(), avatars.upper_bound(LAST_TEAM_AVATAR_ID), std::back_inserter(ids),
                   [](const auto& avatar) { return avatar.first; });
    return ids.empty() ? Random::Range(1, LAST_TEAM_AVATAR_ID) : AnyOf(ids);
}

int AvatarService::RandomAvailableUserAvatarID() const {
    std::vector<int> ids;
    std::ranges::copy_if(availableUserAvatarIds, std::back_inserter(ids),
                         [this](int id) { return avatars.contains(id); });
    return AnyOf(ids);
}

int AvatarService::RandomSeenUserAvatarID() {
    if (const std::optional<int> prize = InGameEvents::Season::PrizeAvatarID()) {
        // Prizes accumulate in this set, so one found earlier stays excluded after the season's
        // prize changes.
        unavailableSeenUserAvatarIDs.insert(*prize);
    }
    std::vector<int> ids = seenAvatarsData.userAvatars;
    std::erase_if(ids, [this](int id) { return unavailableSeenUserAvatarIDs.contains(id); });
    return AnyOf(ids);
}

std::vector<int> AvatarService::GetRandomSeenUserAvatarIDs(int count) {
    std::vector<int> ids(count);
    // Each id is drawn independently, so the list can contain repeats.
    std::ranges::generate(ids, [this] { return RandomSeenUserAvatarID(); });
    Extensions::Shuffle(ids, 0);
    return ids;
}

} // namespace ZubZorphAPI
