/*
 * Joins the listener, the outages and the router into one server. A request comes in on a listener
 * thread, is assigned to a service by its path, passes through that service's outage and reaches
 * the router. The other operations change or read the state directly in a router transaction, so
 * they take turns with the requests but meet no outage. What their work throws is not turned into
 * a status, as it is for a request, but reaches the caller.
 */
#include "backend/server.h"

#include "backend/core/listener.h"
#include "backend/core/outages.h"
#include "backend/endpoints/groups.h"
#include "backend/model/chat.h"
#include "backend/model/gifts.h"
#include "backend/model/progress.h"
#include "backend/model/teams.h"
#include "backend/router.h"
#include "backend/simulation/team_life.h"

namespace backend {
namespace {

// Paths are compared whole. Whatever matches none of the three outside services counts as the
// game's, even a path that no endpoint has, so an outage of the game covers it too.
Service ServiceOf(const Request& request) {
    if (request.path == TRACKING_PATH) {
        return Service::Tracking;
    }
    if (request.path == GEOLOCATION_PATH) {
        return Service::Geolocation;
    }
    return request.path == SOCIAL_PATH ? Service::Social : Service::Game;
}

Player KnownPlayer(const World& world, const std::string& userId) {
    const std::optional<Player> player = FindPlayer(world, userId);
    Require(player.has_value(), Status::NotFound, "The backend knows no such player.");
    return *player;
}

// Members come best first, so this is the best one other than the player. A player without a team
// is already refused by TeamIdOf; the exception below is for one who is alone in a team.
Player TeamMateOf(const World& world, const Player& player) {
    for (const Player& member : Members(world, TeamIdOf(player))) {
        if (member.id != player.id) {
            return member;
        }
    }
    throw std::invalid_argument("The player has no team mate.");
}

Account AccountOf(const World& world, const Player& player) {
    Account account = {
        .nickName = player.nickName,
        .level = player.level,
        .avatarId = player.avatar,
        .teamId = player.teamId,
        .pushToken = player.pushToken,
        .currencies = Balances(world, player.id),
        .unclaimedPrizes = static_cast<int>(Prizes(world, player.id).size()),
        .passExpiry = player.passExpiry,
    };
    const std::map<int, int> scores = Scores(world, player.id);
    // Goes by the known names, so a type that the player has no score for is left out of the
    // account rather than shown as 0.
    for (const auto& [name, type] : SCORE_TYPES) {
        if (scores.contains(type)) {
            account.scores[name] = scores.at(type);
        }
    }
    // Sorted by the stored number, before it is turned into a date text.
    account.passesBought =
        world.db.Select("SELECT expires_at FROM pass_purchases WHERE player_id = ? ORDER BY expires_at", {player.id},
                        [](const Row& row) { return DateText(row.Long("expires_at")); });
    for (const UserRecord& record : UserRecords(world, player.id)) {
        if (record.value) {
            account.userData[record.type] = *record.value;
        }
    }
    return account;
}

} // namespace

// The listener is built last because its threads may call the function as soon as they run, and
// that uses the router and the outages. The function holds `this`, so the parts must stay at one
// address, which the server's unique_ptr sees to.
struct Server::Parts {
    explicit Parts(const Options& options)
        : router(options), outages(options.slowAnswerDelay),
          listener(options.port, options.threads, [this](const Request& request) {
              return outages.Apply(ServiceOf(request), [&] { return router.Answer(request); });
          }) {}

    // A destructor's body runs before the members are destroyed, so this is called while listener
    // threads may still be inside Outages::Apply.
    ~Parts() { outages.EndAll(); }

    Router router;
    Outages outages;
    /// Last, so that its threads end before what they use.
    Listener listener;
};

Server::Server(Options options) : parts(std::make_unique<Parts>(options)) {}

// Defined here because unique_ptr can only delete Parts where the type is complete.
Server::~Server() = default;

int Server::Port() const {
    return parts->listener.Port();
}

std::string Server::ApiUrl() const {
    return BaseUrl() + "/api";
}

std::string Server::TrackingUrl() const {
    return BaseUrl() + TRACKING_PATH;
}

// Asks the listener for its port instead of reading the options, where 0 stands for any free one.
std::string Server::BaseUrl() const {
    return fmt::format("http://{}:{}", Listener::HOST, Port());
}

void Server::SetClockOffset(std::chrono::milliseconds offset) {
    parts->router.SetClockOffset(offset);
}

void Server::SetOutage(Service service, Outage outage) {
    parts->outages.Set(service, outage);
}

void Server::GrantPrize(const std::string& userId, const std::string& package, int currencyId, int amount) {
    parts->router.InTransaction([&](const World& world) {
        // The qualified name is needed: inside this method a plain GrantPrize would find the
        // method itself.
        backend::GrantPrize(world, KnownPlayer(world, userId).id,
                            {.package = package, .currency = currencyId, .amount = amount});
    });
}

void Server::OpenEventWindow(int eventType, int days) {
    parts->router.InTransaction([&](const World& world) { world.content.OpenEventWindow(eventType, world.now, days); });
}

void Server::ReplaceSpecialOffers(const std::string& text) {
    parts->router.InTransaction([&](const World& world) { world.content.ReplaceSpecialOffers(text); });
}

void Server::SetWonAvatar(const std::string& userId, int avatar, bool isOwned) {
    parts->router.InTransaction([&](const World& world) {
        const Player player = KnownPlayer(world, userId);
        if (isOwned) {
            // With OR IGNORE, a row that would break a uniqueness rule is passed over instead of
            // failing. Taking back an avatar that the player does not have deletes nothing.
            world.db.Run("INSERT OR IGNORE INTO won_avatars VALUES (?, ?)", {player.id, avatar});
        } else {
            world.db.Run("DELETE FROM won_avatars WHERE player_id = ? AND avatar = ?", {player.id, avatar});
        }
    });
}

void Server::KickFromTeam(const std::string& userId) {
    parts->router.InTransaction([&](const World& world) {
        const Player player = KnownPlayer(world, userId);
        // This has to come before Expel, as the team's id is read from a player who is still a
        // member.
        CatchUpTeam(world, TeamIdOf(player));
        Expel(world, player);
    });
}

void Server::SayInTeam(const std::string& userId, const std::string& text) {
    parts->router.InTransaction([&](const World& world) {
        Post(world, TeamMateOf(world, KnownPlayer(world, userId)), {.kind = ChatKind::Talk, .text = text});
    });
}

void Server::BuyPassInTeam(const std::string& userId, std::chrono::milliseconds passLength) {
    parts->router.InTransaction([&](const World& world) {
        const Player player = KnownPlayer(world, userId);
        for (const Player& member : Members(world, TeamIdOf(player))) {
            if (member.id != player.id) {
                // Time is in milliseconds, so the length is added as it is: one hour adds
                // 3,600,000. Only the first mate found buys, and the return leaves just this
                // function, so the transaction ends normally.
                BuyPassAsSimulated(world, member, world.now + passLength.count());
                return;
            }
        }
        throw std::invalid_argument("The player has no team mate.");
    });
}

// Unlike the operations that go through KnownPlayer, this gives an empty result for an unknown
// player instead of throwing.
std::optional<Account> Server::FindAccount(const std::string& userId) {
    std::optional<Account> account;
    parts->router.InTransaction([&](const World& world) {
        if (const std::optional<Player> player = FindPlayer(world, userId)) {
            account = AccountOf(world, *player);
        }
    });
    return account;
}

std::vector<std::string> Server::TrackedEvents() {
    std::vector<std::string> events;
    parts->router.InTransaction([&](const World& world) {
        events = world.db.Select("SELECT json FROM tracked_events ORDER BY id", {},
                                 [](const Row& row) { return row.Text("json"); });
    });
    return events;
}

} // namespace backend
