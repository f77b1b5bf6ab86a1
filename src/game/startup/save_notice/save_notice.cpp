#include "game/startup/save_notice/save_notice.h"

#include <mutex>

#include "engine/assets/phrases.h"
#include "engine/core/fields.h"
#include "engine/core/per_run.h"
#include "engine/platform/preferences.h"
#include "engine/text/text.h"
#include "game/ui/panels/panel.h"

REGISTER_TYPE(SaveNotice);

namespace {

/// What the server told of its data, until the notice tells of it.
struct ServerNews {
    std::mutex mutex;
    /// Where the server set its damaged data aside.
    std::optional<std::filesystem::path> aside;
    /// Why the server cannot keep its data, while that lasts.
    std::string storageFailure;
    /// Whether the saved game was found behind the server's copy.
    bool saveWentBack = false;
} serverNews;

bool TakeSaveThatWentBack() {
    const std::scoped_lock lock(serverNews.mutex);
    return std::exchange(serverNews.saveWentBack, false);
}

std::optional<std::filesystem::path> TakeDamagedServerData() {
    const std::scoped_lock lock(serverNews.mutex);
    return std::exchange(serverNews.aside, std::nullopt);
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
};

/// What the notice has told in this run. A restart of the game makes the notice anew, on a store that has kept all it
/// found; the new notice goes on from here, so that nothing the player has closed comes back for the same cause, and
/// nothing they have not closed yet is lost.
struct Told {
    bool ofSetAsideFile = false;
    /// What the player was last told of; a failure that loses more is news again.
    Unsaved unsaved = Unsaved::No;
    /// On show until the player closes it.
    std::optional<Shown> shown;
};

PerRun<Told> told;

bool IsShowingFailure() {
    return told->shown && told->shown->isFailure;
}

} // namespace

void SaveNotice::TellOfDamagedServerData(const std::filesystem::path& aside) {
    const std::scoped_lock lock(serverNews.mutex);
    serverNews.aside = aside;
}

void SaveNotice::TellOfServerStorageFailure(const std::string& failure) {
    const std::scoped_lock lock(serverNews.mutex);
    serverNews.storageFailure = failure;
}

void SaveNotice::TellOfSaveThatWentBack() {
    const std::scoped_lock lock(serverNews.mutex);
    serverNews.saveWentBack = true;
}

void SaveNotice::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("panel", panel);
    fields.Required("titleText", titleText);
    fields.Required("messageText", messageText);
}

void SaveNotice::Start() {
    // Ok and the cross both take the notice away; saving goes on being tried either way.
    for (const Ref<CustomButton>& button : {panel->ActionButton(), panel->CancelButton()}) {
        button->SetOnClick(this, [this] { Hide(); });
    }
    if (told->shown) {
        Open();
    }
    if (const std::filesystem::path aside = Preferences::SetAsideFile();
        !aside.empty() && !std::exchange(told->ofSetAsideFile, true)) {
        Show("SaveNotice/Damaged/Title",
             fmt::format(fmt::runtime(Phrases::Get("SaveNotice/Damaged/Message")), aside.filename().string()));
    }
}

void SaveNotice::LateUpdate() {
    if (const auto aside = TakeDamagedServerData()) {
        Show("SaveNotice/ServerDamaged/Title",
             fmt::format(fmt::runtime(Phrases::Get("SaveNotice/ServerDamaged/Message")), aside->filename().string()));
    }
    if (TakeSaveThatWentBack()) {
        Show("SaveNotice/WentBack/Title", Phrases::Get("SaveNotice/WentBack/Message"));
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
    told->shown.reset();
    if (panel->IsActiveInHierarchy()) {
        panel->Close();
    }
}
