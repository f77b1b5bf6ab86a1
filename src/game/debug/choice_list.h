#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

class Text;

namespace Debugger {

/// A list of names that shows one at a time and steps through them with its two arrows. The panel's lists hold
/// enumeration names, which its commands read back.
class ChoiceList : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsEmpty() const { return options.empty(); }
    const std::vector<std::string>& Options() const { return options; }
    /// Selects the first entry, without telling the listeners.
    void SetOptions(std::vector<std::string> names);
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
    std::vector<std::string> options;
    int value = 0;
    bool isInteractable = true;
};

} // namespace Debugger
