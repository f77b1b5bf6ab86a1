#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

class Text;

namespace DailyBonus {

/// The pop-up's title, in the words of the template in use.
class DailyBonusHeaderText : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;

private:
    Ref<Text> headerText;
};

/// Gives the texts of a field the underlay of the template's look.
class DailyBonusFieldCustomizer : public Component {
public:
    struct TextFieldProperties {
        void Describe(Fields& fields);

        Ref<Text> text;
        Color textColor;
    };

    void Describe(Fields& fields) override;

protected:
    void Awake() override;

private:
    std::vector<TextFieldProperties> textFieldProperties;
};

/// A day's field, whose label names its day.
class DailyBonusDayCustomizer : public DailyBonusFieldCustomizer {
public:
    void Describe(Fields& fields) override;

    Ref<Text> dayIndicatorText;
};

} // namespace DailyBonus
