/*
 * Keeps one picture in memory as a sprite and on disk as a file. `LoadContent` reads the file
 * found by `FullPath` and hands its bytes to `Decode`; `SetDownloadedTexture` decodes new bytes
 * first and passes them to `SaveImage` only when they are a picture. A picture that decodes leaves
 * `state` as it was, so whoever drives the download must still call `ChangeState`.
 */
#include "game/ui/widgets/downloadable_image.h"

#include "engine/core/fields.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"

namespace {

constexpr const char* CACHE_FOLDER = "images";

} // namespace

void DownloadableImage::Describe(Fields& fields) {
    fields("sourceURL", sourceURL);
    fields("sourceFilePath", sourceFilePath);
}

void DownloadableImage::ChangeState(DynamicContentState value) {
    // Stored before the signal, so a listener that calls `State` sees the new value. Setting the
    // same value again signals again.
    state = value;
    OnStateChanged(state);
}

std::string DownloadableImage::ImageName() const {
    return Strings::Split(sourceURL, '/').back();
}

std::optional<std::filesystem::path> DownloadableImage::FullPath() const {
    std::optional<std::filesystem::path> folder = Paths::Data() / CACHE_FOLDER;
    for (const std::string& name : Strings::Split(sourceFilePath, '/')) {
        folder = folder ? Files::Under(*folder, {name}) : std::nullopt;
    }
    return folder ? Files::Under(*folder, {ImageName()}) : std::nullopt;
}

bool DownloadableImage::LoadContent() {
    // Also true while a download is running, so a true result does not promise a filled sprite.
    if (state != DynamicContentState::Unavailable) {
        return true;
    }
    const auto file = FullPath();
    const auto bytes = file ? Files::TryRead(*file) : std::nullopt;
    return bytes && Decode(*bytes);
}

bool DownloadableImage::SetDownloadedTexture(const std::string& bytes) {
    if (!Decode(bytes)) {
        ChangeState(DynamicContentState::Unavailable);
        return false;
    }
    SaveImage(bytes);
    return true;
}

bool DownloadableImage::Decode(std::string_view bytes) {
    std::optional<Picture> picture = Picture::Decode(bytes);
    if (picture) {
        sprite = Sprite::FromPicture(std::move(*picture), borders);
    }
    // Moving the picture out does not empty the optional, so this still holds true after a
    // success. After a failure the earlier sprite stays.
    return picture.has_value();
}

void DownloadableImage::SaveImage(const std::string& bytes) const {
    const auto file = FullPath();
    // Its log lines part the folders of the file with backslashes.
    const std::string shown = Strings::Replace(file ? file->string() : sourceFilePath + "/" + ImageName(), "/", "\\");
    std::string failure = "the name leads out of the image cache";
    if (file) {
        try {
            Files::Write(*file, bytes);
            Log::Info("Saved Data to: {}", shown);
            return;
        } catch (const std::system_error& error) {
            failure = error.what();
        }
    }
    Log::Warning("Failed To Save Data to: {}", shown);
    Log::Warning("Error: {}", failure);
}
