#pragma once

#include "app/game_run.h"
#include "backend/server.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/platform/input.h"
#include "engine/scene/node.h"
#include "game/event_face/in_game_event_type.h"

#include <atomic>

/// The game did not do what a player was waiting for, or something could not be tapped.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs the real game without a window, on virtual time, and acts as a player does: through touches on what is on
/// screen. Time stands still while a request to the stand-in server is under way. Both `tools/drive` and the journey
/// tests are made of this.
///
/// A `name` is a node's name, or several joined by "/", each somewhere below the one before. It means the frontmost
/// such node that shows on screen.
class Driver {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60;
    /// How long a player waits for anything, in game time.
    static constexpr float PATIENCE_SECONDS = 60;
    /// A Wednesday noon, on which the clock of a new data folder starts.
    static const DateTime FIRST_MORNING;

    struct Options {
        std::int64_t seed = 1;
        /// A temporary one when empty. A folder that an earlier run played on holds the clock that run stopped at.
        std::filesystem::path dataFolder;
        /// Starts with a new profile that has won the levels before this one.
        std::optional<int> level;
        /// A scene of the game or of the tests' fixtures.
        std::string scene = GameRun::FIRST_SCENE;
        /// When empty, the clock goes on from where the last run on the data folder stopped it, as it does for a
        /// player who starts the game again; on a new folder it starts at `FIRST_MORNING`.
        std::optional<DateTime> utcNow;
        std::string timeZone = "UTC";
        Vec2 display{9, 16};
        /// The daily bonus greets a player on each new day. Off, so that what a journey waits for comes first.
        bool dailyBonus = false;
        /// The server's calendar of special offers, whose pop-ups come after levels. Off, for the same reason: the
        /// server then sends an empty calendar.
        bool specialOffers = false;
        /// The lucky draw's first run, which the draw's tutorial plays through. Off, for the same reason: the first
        /// run then starts as later runs do.
        bool luckyDrawTutorial = false;
        /// The team journey's weekly window. A running journey invites a player without a team after the first win of
        /// each run, and the invitation leads to the team tab. Off, for the same reason: the server's calendar then
        /// leaves the journey out unless a window is opened for it.
        bool teamJourney = false;
        /// The first calendar pass's tutorial, which comes before every other after the win that unlocks the pass.
        bool seasonPassTutorial = false;
        /// The match-3 opening boards that a new player meets before the first level. Off, so that a new profile
        /// starts on the first level: the profile then counts the opening as seen.
        bool match3Opening = false;
        /// The server's made-up players, who fill its teams and come to talk, ask and help in the player's. Off, for a
        /// journey that needs a team's chat to itself: the only teams then are those that players found.
        bool simulatedPlayers = true;
        /// How unevenly frames come, as a share of a frame's length either way, drawn from the seed. At 0 every
        /// frame is as long as the next, and a level settles the same way whatever the seed: the fill of its field
        /// and the spawns that follow are fixed by the moments at which frames fall.
        float frameJitter = 0;
        /// A player who follows a link that the game opens leaves for it and comes straight back, as a window sees
        /// its focus go and return. Off, the page opens where the player does not go (a desktop without a browser),
        /// and the game stays in front.
        bool leavesForOpenedLinks = true;
        /// Runs before the first scene of the first launch, to store preferences or write files.
        std::function<void()> prepare;

        /// Switches on what the game shows a player by itself and the journeys leave out: the daily bonus, the
        /// special offers and the team journey.
        void ShowWhatComesUnasked();
        /// All that, and the tutorials and the opening that a player meets first: the game as `./play` starts it.
        /// The journeys start from the defaults above, which leave all of it out, and switch on what they test; the
        /// commands of `tools/drive` start from this, and switch off what they are told to.
        void ShowAllThatAPlayerMeets();
    };

    Driver() = default;
    Driver(const Driver&) = delete;
    ~Driver();

    /// Starts the game on a new device and server, and runs its first frame.
    void Launch(Options launchOptions);
    /// Closes the window, lets time pass and starts the game again. What is given runs while the game is down.
    void Restart(TimeSpan away = {}, const std::function<void()>& whileDown = {});
    /// The same after the process was killed: no pause, no quit, nothing more saved.
    void KillAndRestart(TimeSpan away = {}, const std::function<void()>& whileDown = {});
    /// Closes the game and starts it on another device, with the same server. A level makes a new profile there.
    void SwitchDevice(const std::string& device, std::optional<int> level = {});
    /// Minimises the window and restores it later.
    void Minimise(TimeSpan away);
    /// Moves the device's and the server's clock while the game runs.
    void JumpClock(TimeSpan span);
    /// Switches an outage: "network", "server", "tracking", "geolocation", or the name of a stand-in's `Fault`.
    void SetFailing(const std::string& service, bool isFailing);
    backend::Server& Backend() { return *server; }
    /// Opens a window of the event type in the server's calendar, which lasts so many days from now, and restarts the
    /// game so that it signs in and reads it.
    void PutEventOn(InGameEvents::InGameEventType type, int days = 2);

    void Step();
    void WaitSeconds(float seconds);
    /// Runs frames until the condition holds; throws when it does not in time. `what` is for the message.
    void WaitUntilTrue(const std::string& what, const std::function<bool()>& condition,
                       float patience = PATIENCE_SECONDS);
    Ref<Node> WaitFor(const std::string& name);
    void WaitUntilGone(const std::string& name);
    void WaitForScene(const std::string& scene);

    /// Waits until the node stands still and a touch on it would reach it, then taps it.
    void Tap(const std::string& name);
    void TapNode(const AnyNode& node);
    /// These take screen pixels, y up, and wait for nothing.
    void TapAt(Vec2 point, float holdSeconds = 0);
    void Drag(Vec2 from, Vec2 to, float seconds = 0.25f);
    void TapWorld(Vec2 position, float holdSeconds = 0);
    /// Types into the field that has the focus; a line feed is the Enter key.
    void Type(const std::string& text);
    void Back();
    void PressKey(KeyCode key);
    /// Lays `fingers` fingers side by side about `from`, moves them all by `by` and lifts them, in screen pixels.
    void SwipeFingers(int fingers, Vec2 from, Vec2 by, float seconds = 0.25f);

    /// Waits for the menu, and closes or claims whatever it shows until the play button stays free.
    void DismissPopUps();
    /// Once the game has loaded, goes straight to a scene, without the taps that lead there.
    void EnterScene(const std::string& scene);
    /// The same for the player's current level, and waits until it is playing.
    void EnterLevel();
    /// Opens the player's current level as a player does, and waits until it is playing: the first levels follow the
    /// loading by themselves, later ones open from the menu's play button and the level's details.
    void OpenLevelFromMenu();
    /// The level's details may explain a booster or a voucher first, pointing at what to tap. Follows them until the
    /// play button takes a tap.
    void FollowTheDetailsGuides();
    /// Waits for a level that is on its way, and closes its guides, until the field takes taps. The four after this
    /// one begin with it.
    void WaitUntilPlaying();
    /// The bot makes one move, or plays to the end and answers whether it won.
    void PlayTurn();
    /// The bot makes the least useful move it sees, to lose a level by touches.
    void WasteTurn();
    bool PlayLevel();
    /// Fills the goals outright, and by default taps the celebration away as soon as it begins.
    void WinLevel(bool skipsCelebration = true);
    /// Uses the moves up outright. The continue offer follows.
    void LoseLevel();
    /// Refuses the continue offer, and each event's warning of what would be lost, until the level's details show.
    void GiveUpLevel();

    /// Empty when no such node shows.
    Ref<Node> FindVisible(const std::string& name) const;
    bool IsVisible(const std::string& name) const { return bool(FindVisible(name)); }
    /// Whether a touch would reach the node, whatever the control under it then does with it.
    bool CanTap(const std::string& name) const;
    /// Whether the player can use it: a touch reaches it and the control under it would act on the tap.
    bool CanPress(const std::string& name) const;
    /// The first text in or below the node, once it shows.
    std::string TextOf(const std::string& name);
    /// The number that the node's text shows, as the counters write it, with separators between the thousands.
    int NumberOf(const std::string& name);
    /// Whether any text on screen contains this one.
    bool ShowsText(const std::string& fragment) const;
    /// What shows, a node a line, with texts and screen rectangles.
    std::string Tree() const;
    void Shot(const std::filesystem::path& file, int height = 1024) const;

    /// When set, it is handed each frame to run: for measuring.
    std::function<void(const std::function<void()>& runFrame)> aroundFrame;

private:
    /// Uses up the options' level and preparation.
    void StartRun();
    /// Writes the daily bonus's settings into the remote configuration, unless a preparation has.
    void ConfigureDailyBonus() const;
    /// Closes the game and its server. A data folder that outlives the driver keeps the clock, for the next run on it.
    void Shutdown();
    void ShareTimeWithServer();
    void TapWhenStill(const std::string& what, const std::function<std::optional<Vec2>()>& findPoint);
    /// Leaves the game for each link that it opened since the last frame, and returns to it.
    void ComeBackFromOpenedLinks();

    Options options;
    /// Empty for the first device; the others have a folder of this name inside its own.
    std::string device;
    std::filesystem::path temporaryFolder;
    std::atomic<std::int64_t> serverMilliseconds = 0;
    std::optional<backend::Server> server;
    std::optional<GameRun> run;
    bool isOffline = false;
    /// The links of this run that the player has followed and come back from.
    std::size_t linksFollowed = 0;
    /// Levels the bot has played through in this driver: each play thinks afresh, so a retry is not a replay.
    std::int64_t levelPlays = 0;
    /// Draws the lengths of the frames when they are uneven.
    std::optional<SeededRandom> frameLengths;
};
