#pragma once

#include "game/ui/widgets/downloadable_image.h"

/// A part of an offer's screens that a skin can change.
enum class SpecialOfferField {};

struct StylizedSpecialOfferColor {
    Color color;
    std::vector<SpecialOfferField> keys;
};

class StylizedSpecialOfferDownloadableImage : public DownloadableImage {
public:
    std::vector<SpecialOfferField> keys;
};

struct StylizedSpecialOfferData {
    std::string SourceURL() const { return ""; }

    std::vector<std::shared_ptr<StylizedSpecialOfferDownloadableImage>> assets;
    std::vector<StylizedSpecialOfferColor> colors;
};

// NOT BUILT YET
/// A special offer with a downloaded skin.
class StylizedSpecialOffer : public Object {
public:
    std::string SourceFilePath() const { return ""; }

    StylizedSpecialOfferData styleData;
};
