/*
 * Plays a session through a win, the Facebook and Apple sign-ins, the support screen, an error
 * report and a restart, then searches what the game has written for secrets. The fixture signs in
 * and gathers the texts, each paired with the file name, preference key or label it came from. The
 * test lists the secrets and looks for each one in each text. The order matters: the secrets and
 * texts are read last, once the sign-ins have stored their tokens and the report has been logged.
 */
#include "engine/platform/config.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "engine/services/crash_reports.h"
#include "engine/services/service.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/ui/panels/connection_mask.h"
#include "support/journey.h"

namespace {

/// The keys that hold a secret because keeping it is their job.
constexpr std::string_view KEEPERS[] = {
    PlayerprefKeys::token,
    PlayerprefKeys::pushToken,
    PlayerprefKeys::facebookLoginData,
    PlayerprefKeys::appleLoginData,
    PlayerprefKeys::facebookCachedTokenString,
};

/// Every salted cipher text, and so every login password, starts so in Base64.
constexpr std::string_view SALTED_BASE64 = "U2FsdGVkX1";

class Secrets : public Journey {
protected:
    void SignInEverywhere() {
        const auto mask = GameManager::Instance()->gameUIController->connectionMask;
        // The mask is the signal for the wait below, which would end at once if the mask were not
        // up beforehand.
        mask->SetState(true);
        ZubZorphServices::Instance()->FacebookLoginWithReadPermissions();
        WaitUntilTrue("the linking to end", [&] { return !mask->IsActive(); });
        WaitForScene("Menu");
        WaitSeconds(4);
        ZubZorphServices::Instance()->AppleLogin();
        WaitSeconds(4);
    }

    /// What the game has written where a secret does not belong: the stand-ins' files, every stored key but the
    /// keepers, and what the server has tracked.
    std::vector<std::pair<std::string, std::string>> Written() {
        std::vector<std::pair<std::string, std::string>> written;
        for (const auto& file : std::filesystem::recursive_directory_iterator(Paths::Data())) {
            const std::string name = file.path().filename().string();
            // A prefix match also leaves out SQLite's side files, such as preferences.sqlite-wal.
            // The preferences are read key by key below instead, where the keepers can be skipped.
            if (file.is_regular_file() && !name.starts_with("preferences.sqlite") &&
                !name.starts_with("backend.sqlite")) {
                written.emplace_back(name, Files::Read(file.path()));
            }
        }
        for (const std::string& key : Preferences::Keys()) {
            if (std::ranges::find(KEEPERS, key) == std::end(KEEPERS)) {
                written.emplace_back(key, Preferences::Show(key));
            }
        }
        for (const std::string& event : Backend().TrackedEvents()) {
            written.emplace_back("tracked event", event);
        }
        return written;
    }
};

TEST_F(Secrets, NoTokenPasswordOrKeyIsInALogAHistoryOrAReport) {
    StartAtLevel(14);
    DismissPopUps();
    WinAndReturnToMenu();
    SignInEverywhere();
    Tap("SettingsButton");
    Tap("Support");
    WaitFor("SupportScreen/Faq111");
    Tap("SupportScreen/Close");
    Service<CrashReports>().LogException("A report with all that goes with one");
    Restart();
    DismissPopUps();

    const std::vector<std::string> secrets = {
        LocalData::Token().value(),
        LocalData::PushToken(),
        std::string(SALTED_BASE64),
        Config::Get("server.clientKey"),
        Config::Get("cipher.passPhrase"),
        Config::Get("tracking.token"),
        Config::Get("geolocation.key"),
        Config::Get("ads.key"),
        // A social sign-in's token.
        "standin-",
    };
    const auto written = Written();
    // Without the report's file among the texts, the loops below could pass without having
    // searched a report.
    ASSERT_THAT(written, testing::Contains(testing::Key("crash-reports.log")));
    for (const auto& [where, text] : written) {
        for (const std::string& secret : secrets) {
            // An empty string is found at position 0 of any text, so an unset secret would be
            // reported as a leak everywhere. Stopping here names the real cause.
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(text.find(secret), std::string::npos) << where << " holds " << secret;
        }
    }
}

} // namespace
