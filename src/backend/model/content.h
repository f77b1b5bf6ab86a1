#pragma once

#include "backend/core/instant.h"
#include "backend/core/json.h"
#include "backend/options.h"

#include <optional>
#include <string>

namespace backend {

/// A run of avatar ids.
struct AvatarSet {
    int firstId = 0;
    int count = 0;

    bool Contains(int id) const { return id >= firstId && id < firstId + count; }
    std::vector<int> Ids() const;
};

/// The server's own assets, each read when it is first needed.
class Content {
public:
    explicit Content(const Options& options) : options(options) {}

    /// config/backend/NAME.yaml, to whose lists those of the files in the folder config/backend/NAME/ are appended, in
    /// the order of their names. A map under a key that ends in "SpecificData" becomes JSON text, as the game expects.
    const Json& Document(const std::string& name);

    /// The event calendar that the game is served, with the windows that have been opened.
    Json EventCalendar();
    /// From now on the calendar gives the event type one window, which opened at the last 08:00 UTC before `now` and
    /// lasts so many days, in place of its own. The window keeps the text of the type's first one.
    void OpenEventWindow(int eventType, Instant now, int days);
    /// From now on the game is served this text as its special-offer calendar, as it stands.
    void ReplaceSpecialOffers(std::string text) { specialOffers = std::move(text); }
    const std::optional<std::string>& ReplacedSpecialOffers() const { return specialOffers; }

    AvatarSet TeamAvatars() { return Avatars("team"); }
    /// Those that ship with the game and that every player owns.
    AvatarSet BuiltInAvatars() { return Avatars("builtIn"); }
    AvatarSet RewardAvatars() { return Avatars("reward"); }
    /// The PNG file; nothing for an id that no avatar has.
    std::optional<std::string> AvatarPicture(int id);
    /// A picture of a special offer's template, by "TEMPLATE/FIELD.png"; nothing for what no template has.
    std::optional<std::string> OfferPicture(std::string_view path);

private:
    AvatarSet Avatars(const char* set);

    const Options& options;
    std::map<std::string, Json> documents;
    std::map<int, Json> openedWindows;
    std::optional<std::string> specialOffers;
};

} // namespace backend
