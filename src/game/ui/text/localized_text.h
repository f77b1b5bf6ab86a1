#pragma once

#include "engine/scene/node.h"

class LocalizedTextData;
class Text;

/// A label that shows one of the texts of a downloaded template.
struct LocalizedText {
    void Describe(Fields& fields);
    /// Without data the related node hides. Without one of those, or with an empty text, the fallback phrase shows.
    void SetText(const LocalizedTextData* localizedTextData) const;

    /// Which of the template's texts it wants.
    std::string key;
    std::string fallbackKey;
    Ref<Text> text;
    Ref<Node> relatedGameObject;
};
