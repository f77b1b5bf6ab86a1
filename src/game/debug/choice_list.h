#pragma once

#include "engine/core/signal.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class Text;

namespace Debugger {

/// A list of names that shows one at a time and steps through them with its two arrows. The panel's lists hold
/// enumeration names, which its commands read back.
class ChoiceList : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsEmpty() const { return options.empty(); }
    const std::vector<std::string>& Options() const { return options; }
    /// Selects the first entry, without telling the listeners. The icons, when given, go with the names in order.
    void SetOptions(std::vector<std::string> names, std::vector<Sprite> pictures = {});
    /// -1 while empty.
    int Value() const { return options.empty() ? -1 : value; }
    /// Empty while empty.
    std::string Selected() const;
    /// Wraps around; tells the listeners when the entry changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void Step(int by);
    void SetInteractable(bool interactable) { isInteractable = interactable; }
    bool IsInteractable() const { return isInteractable; }

    Signal<int> onValueChanged;

private:
    void Show();

    Ref<Text> label;
    /// Optional: shows the selected entry's icon, and hides while it has none.
    Ref<Image> icon;
    std::vector<std::string> options;
    std::vector<Sprite> icons;
    int value = 0;
    bool isInteractable = true;
};

} // namespace Debugger
