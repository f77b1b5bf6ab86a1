#pragma once

#include "backend/options.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace backend {

/// The outside services that one Server stands in for.
enum class Service { Game, Tracking, Geolocation, Social };

enum class Outage {
    None,
    /// Hangs up without an answer.
    Down,
    /// Answers after Options::slowAnswerDelay.
    Slow,
    /// Answers 500 and changes nothing.
    ServerError,
    /// Does what was asked, and sends the first half of the answer under 200.
    CutJson,
    /// Does what was asked, and answers 200 with every value of another type.
    WrongTypes,
};

/// What the server holds of one player.
struct Account {
    std::string nickName;
    /// The level shown on boards: the one after the last that was won.
    int level = 0;
    int avatarId = 0;
    std::optional<int> teamId;
    /// None until a device sends one.
    std::optional<std::string> pushToken;
    /// By name, such as "LastSubmittedLevel".
    std::map<std::string, int> scores;
    /// By currency id; gold is 1.
    std::map<int, int> currencies;
    /// By data type; a record without a value is left out.
    std::map<int, std::string> userData;
    int unclaimedPrizes = 0;
    /// When the player's season pass ends, as the game sent it; none before it has.
    std::optional<std::string> passExpiry;
    /// The ends of the passes whose purchase the server took, earliest first.
    std::vector<std::string> passesBought;
};

/// The stand-in for the game server and the tracking, geolocation and social services. It listens on loopback from its
/// construction to its destruction. Every operation may be called from any thread.
class Server {
public:
    /// Throws when the port is taken. The database is opened by the first call that needs it.
    explicit Server(Options options);
    /// Cuts the open connections and returns at once.
    ~Server();

    int Port() const;
    /// The game server's base address, which ends in "/api".
    std::string ApiUrl() const;
    /// Where events are posted.
    std::string TrackingUrl() const;
    /// The base address of the geolocation query "/json" and of the social query "/me".
    std::string BaseUrl() const;

    /// Puts the server's time ahead of Options::clock, or behind it.
    void SetClockOffset(std::chrono::milliseconds offset);
    void SetOutage(Service service, Outage outage);

    /// Puts a prize into the player's inventory, for the next login. `package` groups prizes and picks the texts of the
    /// prize panel ("event", "bug"). Throws for an unknown player or currency, or an empty package.
    void GrantPrize(const std::string& userId, const std::string& package, int currencyId, int amount);
    /// Gives the event type a window in the calendar from now on that is open now and lasts so many days, in place of
    /// its own; the game sees it when it next signs in.
    void OpenEventWindow(int eventType, int days = 2);
    /// Serves this text, as it stands, as the calendar of special offers, also where Options::servesSpecialOffers is
    /// off; the game reads it when it next signs in.
    void ReplaceSpecialOffers(const std::string& text);
    /// Gives the player a won avatar, or takes it back, as a prize or a withdrawal would.
    void SetWonAvatar(const std::string& userId, int avatar, bool isOwned);
    /// Has the player thrown out of their team. Throws when they have none.
    void KickFromTeam(const std::string& userId);
    /// Has another member of the player's team say this in its chat. Throws when the player has no team mate.
    void SayInTeam(const std::string& userId, const std::string& text);
    /// Has another member of the player's team buy a season pass that runs for so long from now, which leaves the
    /// team a reward in its chat. Throws when the player has no team mate.
    void BuyPassInTeam(const std::string& userId, std::chrono::milliseconds passLength);

    std::optional<Account> FindAccount(const std::string& userId);
    /// The JSON text of each of the latest tracked events, oldest first.
    std::vector<std::string> TrackedEvents();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace backend
