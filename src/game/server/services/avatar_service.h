#pragma once

#include "engine/render/sprite.h"
#include "game/economy/currency_change_source.h"
#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/avatar_models.h"
#include "game/server/transport/zub_zorph_services.h"

#include <deque>
#include <set>

namespace ZubZorphAPI {

/// The pictures of players and teams, built in or downloaded and kept as files, and which of them the player owns, has
/// chosen and has seen. Teams have the ids up to 100, players those above.
class AvatarService : public DataController {
public:
    struct Claim {
        int avatarId;
        CurrencyChangeSource source;
        int displayingPriority;
    };

    AvatarService();

    /// The default picture for no id. Empty for a picture that is not in memory: it is then loaded, and
    /// `OnLoadAvatarOperationCompleted` tells on a later frame how that went.
    Sprite GetAvatar(std::optional<int> avatarId, Models::AvatarType fallbackAvatarType);
    static Sprite DefaultAvatar(Models::AvatarType type);

    /// Nothing on failure, and while the other of the two is under way.
    TaskOf<std::optional<std::vector<int>>> GetAvailableUserAvatars();
    TaskOf<std::optional<std::set<int>>> GetTeamAvatarDetails();
    /// Nothing until `GetTeamAvatarDetails` has had an answer.
    const std::optional<std::set<int>>& TeamAvatarIds() const { return teamAvatarIds; }

    /// Records won avatars. Their ids stay stored until the server has them.
    Task ClaimAvatar(std::vector<Claim> claims);
    Task SelectAvatar(int avatarID);
    /// After a login: claims what the server has not heard of, and settles whose selection holds.
    Task CheckIfClaimedAndSelectedAvatarInfosSynced();
    /// In the menu, queues the panel that presents the best newly won avatar.
    void TryToPushAvatarPanel(bool prepend);

    int RandomTeamAvatarID() const;
    int RandomAvailableUserAvatarID() const;
    /// For bots: one that the player has seen, and that is no prize.
    int RandomSeenUserAvatarID();
    std::vector<int> GetRandomSeenUserAvatarIDs(int count);

    bool canAvatarClaimPanelBePushedToFlow = true;

private:
    struct SeenAvatarsData {
        void Describe(Fields& fields);

        std::vector<int> userAvatars;
        std::vector<int> teamAvatars;
    };

    void AddAvatarOnRuntimeList(Models::AvatarType type, int id, Sprite picture);
    bool TryToAdd(Models::AvatarType type, int id, const Models::AvatarInfo& info);
    /// A claim whose success also forgets the cached ids that the server was found to own already.
    Task SendClaims(std::vector<Claim> claims, std::vector<int> alreadyOwned);
    Task LoadAvatar(int id, Models::AvatarType type);
    TaskOf<Models::GetAvatarInfoResult> Download(int id, Models::AvatarType type);
    int TakeAvatarToPresent();

    std::map<int, Sprite> avatars;
    std::set<int> availableUserAvatarIds;
    std::optional<std::set<int>> teamAvatarIds;
    SeenAvatarsData seenAvatarsData;
    std::set<int> unavailableSeenUserAvatarIDs{223};
    std::vector<Claim> newlyClaimedAvatars;

    std::set<int> loadingIds;
    std::deque<TaskCompletion<>> waitingDownloads;
    int freeDownloadSlots;
};

} // namespace ZubZorphAPI
