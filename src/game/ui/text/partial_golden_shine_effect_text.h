#pragma once

#include "engine/scene/component.h"

class Text;

namespace UI {

/// A sentence with a golden word in it. Two labels of the same size lie over each other and hold the same letters; each
/// leaves the other's share transparent.
class PartialGoldenShineEffectText : public Component {
public:
    void Describe(Fields& fields) override;

    void SetText(std::string_view defaultMessage);
    /// The golden word takes the place of each separator.
    void SetText(std::string_view defaultMessage, std::string_view goldenMessage, std::string_view separator);

private:
    Ref<Text> defaultText;
    Ref<Text> goldenText;
};

} // namespace UI
