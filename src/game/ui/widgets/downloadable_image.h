#pragma once

#include "engine/core/named_enum.h"
#include "engine/core/signal.h"
#include "engine/render/sprite.h"

#include <filesystem>

NAMED_ENUM(DynamicContentState, Unavailable, Downloading, Available);

/// A picture that is fetched from an address and kept as a file. Its downloader sets the state.
class DownloadableImage : public Object {
public:
    void Describe(Fields& fields) override;

    DynamicContentState State() const { return state; }
    bool IsAvailable() const { return state == DynamicContentState::Available; }
    void ChangeState(DynamicContentState value);
    /// Empty until a picture is loaded or downloaded.
    const Sprite& GetSprite() const { return sprite; }

    /// The last part of the address.
    virtual std::string ImageName() const;
    /// Nothing when the folder or the name, which come from outside, would lead out of the cache.
    std::optional<std::filesystem::path> FullPath() const;

    /// Reads the stored copy, unless the picture is there or on its way. False when there is none.
    bool LoadContent();
    /// Takes and stores a downloaded file. One that is no picture leaves the image unavailable, and gives false.
    bool SetDownloadedTexture(const std::string& bytes);

    std::string sourceURL;
    /// The folder of the stored copy, as plain names joined by "/", under the cache in the data folder.
    std::string sourceFilePath;
    SpriteBorder borders;
    Signal<DynamicContentState> OnStateChanged;

private:
    bool Decode(std::string_view bytes);
    void SaveImage(const std::string& bytes) const;

    DynamicContentState state = DynamicContentState::Unavailable;
    Sprite sprite;
};
