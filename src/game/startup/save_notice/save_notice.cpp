#include "game/startup/save_notice/save_notice.h"

#include <mutex>

#include "engine/assets/phrases.h"
#include "engine/core/fields.h"
#include "engine/core/per_run.h"
#include "engine/platform/files.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/text/text.h"
#include "engine/ui/ui_events.h"
#include "game/ui/panels/panel.h"

REGISTER_TYPE(SaveNotice);

namespace {

/// What the server told of its data, until the notice tells of it.
struct ServerNews {
    std::mutex mutex;
    /// The built-in server's file, if there is one.
    std::filesystem::path file;
    /// Where the server set its damaged data aside, the oldest first.
    std::vector<std::filesystem::path> asides;
    /// Why the server cannot keep its data, while that lasts.
    std::string storageFailure;
} serverNews;

/// Stands beside the save for the progress it lost, so that a mark keeps the notice of the loss due as it does for a
/// damaged file set aside.
std::filesystem::path LostProgress() {
    return Preferences::Folder() / (std::string(PreferenceStore::FILE_NAME) + ".went-back");
}

std::vector<std::filesystem::path> TakeDamagedServerData() {
    const std::scoped_lock lock(serverNews.mutex);
    return std::exchange(serverNews.asides, {});
}

std::filesystem::path ServerFile() {
    const std::scoped_lock lock(serverNews.mutex);
    return serverNews.file;
}

std::string ServerStorageFailure() {
    const std::scoped_lock lock(serverNews.mutex);
    return serverNews.storageFailure;
}

/// Where saving fails, in rising order of what the player loses.
enum class Unsaved { No, OnServer, OnDevice };

struct Shown {
    std::string titlePhrase;
    std::string message;
    /// Whether it tells of saves that fail, so that a good save takes exactly this one away.
    bool isFailure = false;
    /// The damaged file that it tells of, whose notice is due until the player closes it.
    std::filesystem::path aside;
};

/// What a notice that stays due tells of.
enum class Cause { DamagedOnDevice, DamagedOnServer, WentBack };

/// A damaged file set aside, on the device or on the built-in server, or the progress that the save lost.
struct Damage {
    std::filesystem::path aside;
    Cause cause = Cause::DamagedOnDevice;
};

/// What the notice has told in this run. A restart of the game makes the notice anew, on a store that has kept all it
/// found; the new notice goes on from here, so that nothing the player has closed comes back for the same cause, and
/// nothing they have not closed yet is lost.
struct Told {
    /// Whether the damaged file that this run set aside at opening is among the damages, or was closed since.
    bool ofSetAsideFile = false;
    /// What is due, the oldest first: each is shown in turn, a failure to save before them.
    std::vector<Damage> damages;
    /// What the player was last told of; a failure that loses more is news again.
    Unsaved unsaved = Unsaved::No;
    /// On show until the player closes it.
    std::optional<Shown> shown;
    /// Whether the login found the saved game behind the server's copy, until the notice takes it.
    bool saveWentBack = false;
    /// Whether this run knows of that loss already, from the mark a killed run left or from the login, so that the
    /// login finding it again, before the server's copy is taken, neither tells of it twice nor brings back the mark
    /// of a notice closed since. A later run whose save went back again is told again.
    bool wentBackKnown = false;
};

PerRun<Told> told;

bool IsShowingFailure() {
    return told->shown && told->shown->isFailure;
}

void Due(const Damage& damage) {
    if (std::ranges::find(told->damages, damage.aside, &Damage::aside) == told->damages.end()) {
        told->damages.push_back(damage);
    }
}

} // namespace

void SaveNotice::TellOfDamagedServerData(const std::filesystem::path& aside) {
    const std::scoped_lock lock(serverNews.mutex);
    if (std::ranges::find(serverNews.asides, aside) == serverNews.asides.end()) {
        serverNews.asides.push_back(aside);
    }
}

void SaveNotice::WatchServerData(const std::filesystem::path& file) {
    const std::scoped_lock lock(serverNews.mutex);
    serverNews.file = file;
}

void SaveNotice::TellOfServerStorageFailure(const std::string& failure) {
    const std::scoped_lock lock(serverNews.mutex);
    serverNews.storageFailure = failure;
}

void SaveNotice::TellOfSaveThatWentBack() {
    if (!std::exchange(told->wentBackKnown, true)) {
        // Before the server's copy is taken: a kill at any later moment leaves the notice due.
        Files::MarkUntold(LostProgress());
        told->saveWentBack = true;
    }
}

void SaveNotice::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("panel", panel);
    fields.Required("titleText", titleText);
    fields.Required("messageText", messageText);
}

void SaveNotice::Start() {
    // Over everything, it takes the touches even while the game below has them off, as a gift on the menu has while
    // it waits for its claim: the notice is closed first, and the gift is then claimed in sight.
    UiEvents::KeepOnWhileActive(panel->node);
    // Ok and the cross both take the notice away; saving goes on being tried either way.
    for (const Ref<CustomButton>& button : {panel->ActionButton(), panel->CancelButton()}) {
        button->SetOnClick(this, [this] { Hide(); });
    }
    // What this run found, and what earlier ones found and a kill kept the player from closing.
    if (const std::filesystem::path aside = Preferences::SetAsideFile();
        !aside.empty() && !std::exchange(told->ofSetAsideFile, true)) {
        Due({.aside = aside});
    }
    for (const std::filesystem::path& aside : Files::Untold(Preferences::Folder() / PreferenceStore::FILE_NAME)) {
        Due({.aside = aside});
    }
    if (const std::filesystem::path server = ServerFile(); !server.empty()) {
        for (const std::filesystem::path& aside : Files::Untold(server)) {
            Due({.aside = aside, .cause = Cause::DamagedOnServer});
        }
    }
    if (const std::filesystem::path lost = LostProgress(); Files::IsUntold(lost)) {
        told->wentBackKnown = true;
        Due({.aside = lost, .cause = Cause::WentBack});
    }
    if (told->shown) {
        Open();
    } else {
        ShowNextDamage();
    }
}

void SaveNotice::LateUpdate() {
    for (const std::filesystem::path& aside : TakeDamagedServerData()) {
        Due({.aside = aside, .cause = Cause::DamagedOnServer});
    }
    if (std::exchange(told->saveWentBack, false)) {
        Due({.aside = LostProgress(), .cause = Cause::WentBack});
    }
    if (!told->shown) {
        ShowNextDamage();
    }
    const std::string failure = Preferences::SaveFailure();
    const std::string serverFailure = failure.empty() ? ServerStorageFailure() : "";
    const Unsaved unsaved = !failure.empty()        ? Unsaved::OnDevice
                            : serverFailure.empty() ? Unsaved::No
                                                    : Unsaved::OnServer;
    if (unsaved == told->unsaved || (unsaved < told->unsaved && unsaved != Unsaved::No && !IsShowingFailure())) {
        told->unsaved = unsaved;
        return;
    }
    told->unsaved = unsaved;
    if (unsaved == Unsaved::No) {
        // Saving works again: a later failure is news again.
        if (IsShowingFailure()) {
            Hide();
        }
        return;
    }
    const std::string folder = Preferences::Folder().string();
    if (unsaved == Unsaved::OnServer) {
        Show("SaveNotice/Unsaved/Title",
             fmt::format(fmt::runtime(Phrases::Get("SaveNotice/Unsaved/OnServer")), serverFailure, folder), true);
    } else {
        // Once the game has given up on its file, it says so, instead of promising a save that will not come.
        const char* message = Preferences::TriesAgain() ? "SaveNotice/Unsaved/Message" : "SaveNotice/Unsaved/Stopped";
        Show("SaveNotice/Unsaved/Title", fmt::format(fmt::runtime(Phrases::Get(message)), failure, folder), true);
    }
}

void SaveNotice::ShowNextDamage() {
    if (told->damages.empty()) {
        return;
    }
    const Damage& damage = told->damages.front();
    const char* kind = damage.cause == Cause::DamagedOnServer ? "ServerDamaged"
                       : damage.cause == Cause::WentBack      ? "WentBack"
                                                              : "Damaged";
    told->shown = {.titlePhrase = fmt::format("SaveNotice/{}/Title", kind),
                   .message = fmt::format(fmt::runtime(Phrases::Get(fmt::format("SaveNotice/{}/Message", kind))),
                                          damage.aside.filename().string()),
                   .aside = damage.aside};
    Open();
}

void SaveNotice::Show(const std::string& titlePhrase, const std::string& message, bool isFailure) {
    told->shown = {.titlePhrase = titlePhrase, .message = message, .isFailure = isFailure};
    Open();
}

void SaveNotice::Open() {
    titleText->SetPhrase(told->shown->titlePhrase);
    // A reason or a folder may hold what markup would read as tags.
    messageText->SetRichText(false);
    messageText->SetText(told->shown->message);
    panel->Open();
}

void SaveNotice::Hide() {
    if (const std::filesystem::path closed = told->shown ? told->shown->aside : ""; !closed.empty()) {
        Files::MarkTold(closed);
        std::erase_if(told->damages, [&closed](const Damage& damage) { return damage.aside == closed; });
    }
    told->shown.reset();
    if (panel->IsActiveInHierarchy()) {
        panel->Close();
    }
}
