#include "game/startup/save_notice/save_notice.h"

#include <mutex>

#include "engine/assets/phrases.h"
#include "engine/core/fields.h"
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
} serverNews;

std::optional<std::filesystem::path> TakeDamagedServerData() {
    const std::scoped_lock lock(serverNews.mutex);
    return std::exchange(serverNews.aside, std::nullopt);
}

std::string ServerStorageFailure() {
    const std::scoped_lock lock(serverNews.mutex);
    return serverNews.storageFailure;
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
    if (const std::filesystem::path aside = Preferences::SetAsideFile(); !aside.empty()) {
        Show("SaveNotice/Damaged/Title",
             fmt::format(fmt::runtime(Phrases::Get("SaveNotice/Damaged/Message")), aside.filename().string()));
    }
}

void SaveNotice::LateUpdate() {
    if (const auto aside = TakeDamagedServerData()) {
        Show("SaveNotice/ServerDamaged/Title",
             fmt::format(fmt::runtime(Phrases::Get("SaveNotice/ServerDamaged/Message")), aside->filename().string()));
    }
    const std::string failure = Preferences::SaveFailure();
    const std::string serverFailure = failure.empty() ? ServerStorageFailure() : "";
    const Unsaved unsaved = !failure.empty()        ? Unsaved::OnDevice
                            : serverFailure.empty() ? Unsaved::No
                                                    : Unsaved::OnServer;
    if (unsaved == toldUnsaved || (unsaved < toldUnsaved && unsaved != Unsaved::No && !isShowingFailure)) {
        toldUnsaved = unsaved;
        return;
    }
    toldUnsaved = unsaved;
    if (unsaved == Unsaved::No) {
        // Saving works again: a later failure is news again.
        if (isShowingFailure) {
            Hide();
        }
        return;
    }
    const std::string folder = Preferences::Folder().string();
    if (unsaved == Unsaved::OnServer) {
        Show("SaveNotice/Unsaved/Title",
             fmt::format(fmt::runtime(Phrases::Get("SaveNotice/Unsaved/OnServer")), serverFailure, folder));
    } else {
        // Once the game has given up on its file, it says so, instead of promising a save that will not come.
        const char* message = Preferences::TriesAgain() ? "SaveNotice/Unsaved/Message" : "SaveNotice/Unsaved/Stopped";
        Show("SaveNotice/Unsaved/Title", fmt::format(fmt::runtime(Phrases::Get(message)), failure, folder));
    }
    isShowingFailure = true;
}

void SaveNotice::Show(const std::string& titlePhrase, const std::string& message) {
    titleText->SetPhrase(titlePhrase);
    // A reason or a folder may hold what markup would read as tags.
    messageText->SetRichText(false);
    messageText->SetText(message);
    isShowingFailure = false;
    panel->Open();
}

void SaveNotice::Hide() {
    isShowingFailure = false;
    if (panel->IsActiveInHierarchy()) {
        panel->Close();
    }
}
