#include "engine/assets/phrases.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "support/journey.h"

#include <regex>

namespace {

/// Where the menu puts what a button opens: a child of one of these that shows has been opened. So has one of the
/// page of the tab, as the pages hold their own introductions.
const char* const HOLDERS[] = {"MainMenu/PopUps/Panels", "MainMenu/PopUps/EventPanels", "GameManager/Hud/MainCanvas",
                               "GameManager/Hud/MainCanvas/Notices"};
constexpr char PAGES[] = "MainMenu/PageView/Pages/";
/// A short note that leaves by itself, or at a tap beside it.
const std::set<std::string> NOTES = {"Notices", "WarningMessage", "GiftDetailsPanel", "Tooltip"};
/// What a button opens when its name does not say it: a button "XButton" opens a panel whose name begins with "X".
const std::map<std::string, std::vector<std::string>> OPENS = {
    {"PlayButton", {"LevelDetailsPanel"}},
    // The scenery's next piece is built with the pass's rewards, which levels earn: the brush leads to the pass once
    // it is open, and the next piece's button to the next level.
    {"BrushButton", {"LevelDetailsPanel", "ZudOriv"}},
    {"TaskIconButton", {"LevelDetailsPanel"}},
    {"ZudOrivBar", {"ZudOriv"}},
    {"LifeIndicator", {"UserLifePanel"}},
    {"AvatarButton", {"UserInfoPanel"}},
    {"GoldIndicator", {"StorePage"}},
};
constexpr int MOST_STEPS_OUT = 6;
/// Long enough for a panel to open and a note to show.
constexpr float SETTLE_SECONDS = 1.5f;
constexpr float WAY_OUT_PATIENCE_SECONDS = 5;
constexpr Vec2 EMPTY_SPOT{40, 400};

/// A phrase's key where its text belongs: "FreeLives/Title", or a key of one word such as "HardLevel".
bool IsPhraseKey(const std::string& text) {
    static const std::regex PATH_KEY("[A-Za-z][A-Za-z0-9_]*(/[A-Za-z][A-Za-z0-9_]*)+");
    static const std::regex WORD_KEY("[A-Z][a-z0-9]+([A-Z][a-z0-9]*)+");
    return std::regex_match(text, PATH_KEY) ||
           (std::regex_match(text, WORD_KEY) && Phrases::Has(text) && Phrases::Get(text) != text);
}

/// Walks every button of the menu's pages, each from a calm menu, as a player with everything switched on meets them,
/// and notes each fault instead of stopping at the first.
class Census : public Journey {
protected:
    void LaunchAsAPlayer(Options options) {
        options.ShowAllThatAPlayerMeets();
        Launch(options);
    }

    /// Every tab, and every button of its page. A button that an earlier one put away, as a race that starts puts the
    /// other races away, is tried on a new start of the profile where there is one.
    void TakeCensus(const std::string& profile, const std::function<void()>& startAgain = {}) {
        this->profile = profile;
        DismissPopUps();
        std::vector<std::pair<MenuTabType, std::string>> putAway;
        for (const MenuTabType tab : EnumValues<MenuTabType>()) {
            OpenTab(tab);
            Seen seen;
            Look(seen);
            NoteWhatIsWrong(EnumName(tab) + "Tab", seen);
            for (const std::string& button : ButtonsOfThePage(tab)) {
                if (!TryButton(tab, button)) {
                    putAway.emplace_back(tab, button);
                }
            }
        }
        for (const auto& [tab, button] : startAgain ? putAway : decltype(putAway)()) {
            startAgain();
            DismissPopUps();
            OpenTab(tab);
            TryButton(tab, button);
        }
    }

    std::vector<std::string> faults;

private:
    static Ref<MenuUIController> Menu() {
        const Ref<GameManager> game = GameManager::Instance();
        return game && game->menuController ? game->menuController->menuUIController : nullptr;
    }

    static bool IsOnTab(MenuTabType tab) {
        return SceneLoader::ActiveName() == "Menu" && Menu() && Menu()->activeTabType == tab &&
               !Menu()->TabChangeAnimationActive();
    }

    void OpenTab(MenuTabType tab) {
        Tap(EnumName(tab) + "Tab");
        WaitUntilTrue("the tab", [tab] { return IsOnTab(tab); });
        WaitSeconds(1);
        tabUnderCensus = tab;
        calm = Opened(tab);
    }

    /// The paths of the buttons that a player can tap on the tab's page. Those that move about the page come last,
    /// so that what they move away has been tried.
    static std::vector<std::string> ButtonsOfThePage(MenuTabType tab) {
        std::vector<std::string> paths;
        for (const Ref<Node>& button : Sight().TappableButtons()) {
            const std::string path = button->Path();
            const bool isOnThePage = Strings::Contains(path, "/Pages/" + EnumName(tab) + "Page/");
            if (isOnThePage && button->Get<Button>()->IsInteractable()) {
                paths.push_back(path);
            }
        }
        std::ranges::stable_partition(paths, [](const std::string& path) {
            return !Strings::Contains(path, "/TitleBar/") && !Strings::Contains(path, "/Tabs/");
        });
        return paths;
    }

    /// The names of what shows in the places where the menu opens things, and of the scene's roots that show.
    static std::set<std::string> Opened(MenuTabType tab) {
        const Sight sight;
        std::set<std::string> opened;
        const auto addShowing = [&](const Ref<Node>& node) {
            if (sight.IsShowing(*node)) {
                opened.insert(node->Name());
            }
        };
        for (const auto& root : Scene::Roots()) {
            addShowing(Ref<Node>(root));
        }
        std::vector<Ref<Node>> holders;
        for (const char* holder : HOLDERS) {
            holders.push_back(Scene::Find(holder));
        }
        holders.push_back(Scene::Find(PAGES + EnumName(tab) + "Page"));
        for (const Ref<Node>& holder : holders) {
            for (const Ref<Node>& child : holder ? holder->Children() : std::vector<Ref<Node>>()) {
                addShowing(child);
            }
        }
        return opened;
    }

    std::set<std::string> OpenedSinceCalm() const {
        std::set<std::string> opened = Opened(tabUnderCensus);
        std::erase_if(opened, [this](const std::string& name) { return calm.contains(name); });
        return opened;
    }

    void Fault(const std::string& what) { faults.push_back(fmt::format("{}: {}", profile, what)); }

    /// What a button showed, from its tap until the menu was back.
    struct Seen {
        std::set<std::string> opened;
        bool hasWarnedOfTheConnection = false;
        /// A note that is not the connection's warning: a locked feature says when it opens.
        bool hasSaidWhyNot = false;
        bool hasShownTheStore = false;
        std::set<std::string> phraseKeys;
    };

    void Look(Seen& seen) const {
        seen.opened.merge(OpenedSinceCalm());
        const bool warns = ShowsText(Phrases::Get("CheckYourConnection"));
        seen.hasWarnedOfTheConnection |= warns;
        seen.hasSaidWhyNot |= !warns && IsVisible("Notices/WarningMessage");
        seen.hasShownTheStore |= IsOnTab(MenuTabType::Store);
        for (const std::string& text : Sight().Texts()) {
            if (IsPhraseKey(text)) {
                seen.phraseKeys.insert(text);
            }
        }
    }

    void NoteWhatIsWrong(const std::string& what, const Seen& seen) {
        if (seen.hasWarnedOfTheConnection) {
            Fault(what + " shows the connection warning");
        }
        for (const std::string& key : seen.phraseKeys) {
            Fault(fmt::format("{} shows a phrase's key: \"{}\"", what, key));
        }
    }

    static std::vector<std::string> NamedByButton(const std::string& button) {
        if (const auto named = OPENS.find(button); named != OPENS.end()) {
            return named->second;
        }
        constexpr std::string_view SUFFIX = "Button";
        return {button.ends_with(SUFFIX) ? button.substr(0, button.size() - SUFFIX.size()) : button};
    }

    static bool OpensWhatItNames(const std::string& button, const Seen& seen) {
        const std::vector<std::string> named = NamedByButton(button);
        const bool hasOpenedIt = std::ranges::any_of(seen.opened, [&](const std::string& shown) {
            return std::ranges::any_of(named, [&](const std::string& start) { return shown.starts_with(start); });
        });
        return hasOpenedIt || seen.hasSaidWhyNot || (named.front() == "StorePage" && seen.hasShownTheStore);
    }

    /// False when the button is gone, with what an earlier button did.
    bool TryButton(MenuTabType tab, const std::string& path) {
        const std::vector<Ref<Node>> found = Sight().FindAll(path);
        if (found.empty() || !Sight::TapPointOf(*found.front())) {
            return false;
        }
        const Ref<Node> button = found.front();
        const std::string what = fmt::format("{} ({})", button->Name(), EnumName(tab));
        const std::vector<std::string> calmButtons = Sight().TappableNames();
        TapNode(button);
        WaitSeconds(SETTLE_SECONDS);
        Seen seen;
        Look(seen);
        const bool isLeft = LeaveTo(tab, seen);
        NoteWhatIsWrong(what, seen);
        if (tab == MenuTabType::Home && !seen.hasWarnedOfTheConnection && !OpensWhatItNames(button->Name(), seen)) {
            Fault(fmt::format("{} opens {}", what,
                              seen.opened.empty() ? "nothing" : fmt::to_string(fmt::join(seen.opened, ", "))));
        }
        if (!isLeft) {
            Fault(fmt::format("{} opens {}, which cannot be left by its red button", what,
                              fmt::join(OpenedSinceCalm(), ", ")));
            Recover(tab);
            return true;
        }
        // A button that still shows takes a tap again; one may have gone with what this one started. The other
        // pages change with what their buttons do, as the store scrolls to a section.
        const Sight sight;
        const auto isHeldBack = [&](const std::string& calmButton) {
            const std::vector<Ref<Node>> shown = sight.FindAll(calmButton);
            return !shown.empty() && !Sight::TapPointOf(*shown.front());
        };
        if (const auto heldBack = std::ranges::find_if(calmButtons, isHeldBack);
            tab == MenuTabType::Home && heldBack != calmButtons.end()) {
            Fault(fmt::format("after {}, {} shows but cannot be tapped", what, *heldBack));
            Recover(tab);
        }
        return true;
    }

    /// Closes what the button opened, by its red button, the cancel of the store's sheet, a tap where an
    /// introduction asks for one, or the tab's own button; notes leave by themselves or at a tap beside them. The back
    /// key is no way out here: on the menu it closes the game, with whatever shows.
    bool LeaveTo(MenuTabType tab, Seen& seen) {
        for (int step = 0; step < MOST_STEPS_OUT; ++step) {
            // What slides in takes touches once it stands.
            for (float waited = 0;
                 waited < WAY_OUT_PATIENCE_SECONDS && !ShowsAWayOut() && !IsOnlyNotes(OpenedSinceCalm());
                 waited += FRAME_SECONDS) {
                Step();
            }
            Look(seen);
            const std::set<std::string> opened = OpenedSinceCalm();
            if (opened.empty() && IsOnTab(tab)) {
                return true;
            }
            const Sight sight;
            if (const auto close = sight.TapPointOf("Close")) {
                TapAt(*close);
            } else if (const auto cancel = sight.TapPointOf("StoreSheet/Cancel")) {
                TapAt(*cancel);
            } else if (const auto hints = sight.FindAll("Hint"); !hints.empty()) {
                TapAt(Camera::WorldToScreen(hints.front()->WorldRect().Center()));
            } else if (!opened.empty() && IsOnlyNotes(opened)) {
                TapAt(EMPTY_SPOT);
            } else if (opened.empty() && SceneLoader::ActiveName() == "Menu") {
                Tap(EnumName(tab) + "Tab");
            } else {
                return false;
            }
            WaitSeconds(SETTLE_SECONDS);
        }
        return false;
    }

    static bool IsOnlyNotes(const std::set<std::string>& opened) {
        return std::ranges::all_of(opened, [](const std::string& name) { return NOTES.contains(name); });
    }

    static bool ShowsAWayOut() {
        const Sight sight;
        return sight.TapPointOf("Close") || sight.TapPointOf("StoreSheet/Cancel") || !sight.FindAll("Hint").empty();
    }

    /// After a fault, starts the game again and comes back to the tab, so that the census goes on.
    void Recover(MenuTabType tab) {
        Restart();
        DismissPopUps();
        OpenTab(tab);
    }

    std::string profile;
    /// What shows on the tab under census while it is calm.
    MenuTabType tabUnderCensus = MenuTabType::Home;
    std::set<std::string> calm;
};

TEST_F(Census, EveryButtonOfTheMenuOpensWhatItNamesAndLetsThePlayerBackToTheMenu) {
    for (const int level : {30, 45, 60}) {
        const auto start = [this, level] { LaunchAsAPlayer({.level = level}); };
        start();
        TakeCensus(fmt::format("level {}", level), start);
    }
    ClimbFromTheFirstStart(30);
    TakeCensus("climbed to level 30");
    EXPECT_THAT(faults, testing::IsEmpty());
}

} // namespace
