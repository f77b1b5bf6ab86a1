#include "game/startup/save_notice/save_notice.h"

#include <mutex>

#include "engine/assets/phrases.h"
#include "engine/core/fields.h"
#include "engine/platform/preferences.h"
#include "engine/text/text.h"
#include "game/ui/panels/panel.h"

REGISTER_TYPE(SaveNotice);

namespace {

/// Where the server set its damaged data aside, until the notice tells of it.
struct DamagedServerData {
    std::mutex mutex;
    std::optional<std::filesystem::path> aside;
} damagedServerData;

std::optional<std::filesystem::path> TakeDamagedServerData() {
    const std::scoped_lock lock(damagedServerData.mutex);
    return std::exchange(damagedServerData.aside, std::nullopt);
}

} // namespace

void SaveNotice::TellOfDamagedServerData(const std::filesystem::path& aside) {
    const std::scoped_lock lock(damagedServerData.mutex);
    damagedServerData.aside = aside;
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
    if (!failure.empty() && !hasToldOfFailure) {
        hasToldOfFailure = true;
        Show("SaveNotice/Unsaved/Title", fmt::format(fmt::runtime(Phrases::Get("SaveNotice/Unsaved/Message")), failure,
                                                     Preferences::Folder().string()));
        isShowingFailure = true;
    } else if (failure.empty() && hasToldOfFailure) {
        // Saving works again: a later failure is news again.
        hasToldOfFailure = false;
        if (isShowingFailure) {
            Hide();
        }
    }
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
