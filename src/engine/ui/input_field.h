#pragma once

#include "engine/platform/input.h"
#include "engine/scene/binding.h"
#include "engine/ui/selectable.h"

class Text;

/// How typing ended: by Enter, by the back key, or by a touch elsewhere.
NAMED_ENUM(KeyboardStatus, Visible, Done, Canceled, LostFocus);

/// A text that the player types, shown in `label`; the `placeholder` node shows while it is empty. A tap gives it the
/// keyboard. Tags in it are never interpreted.
class InputField : public Selectable, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(const PointerEvent& event) override { Select(); }

    const std::string& GetText() const { return text; }
    /// Cuts the text to the limit, and tells the listeners if it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    /// In UTF-16 units; 0 for none.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    Ref<Text> Label() const { return label; }

    /// Whether the platform has a keyboard that types into fields and says how typing ended. The desktop's own does.
    static bool IsKeyboardSupported() { return true; }
    /// The field that has the keyboard, if any.
    static Ref<InputField> Focused();
    bool IsFocused() const { return Focused() == this; }
    void Select();
    void Deselect() { EndEditing(KeyboardStatus::LostFocus); }
    /// Ends the typing as Enter does, for a button on screen that stands for the keyboard's own send key. A field that
    /// has no keyboard is left alone.
    void Submit() { EndEditing(KeyboardStatus::Done); }

    Signal<const std::string&> onValueChanged;
    /// However the typing ended.
    Signal<const std::string&> onEndEdit;
    /// Only for Enter, before `onEndEdit`.
    Signal<const std::string&> onSubmit;
    Signal<KeyboardStatus> onKeyboardStatusChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Type(std::string_view typed);
    void Press(KeyCode key);
    /// Counts in code points, and leaves the caret after the new characters.
    void Replace(std::size_t start, std::size_t count, const std::u32string& characters);
    void ReportChangeFrom(const std::string& oldText);
    bool IsTouchedElsewhere() const;
    void EndEditing(KeyboardStatus status);
    void ShowText();
    void ShowCaret();

    std::string text;
    int characterLimit = 0;
    Ref<Text> label;
    Ref<Node> placeholder;
    Binding onChange;
    Binding onEditEnd;

    Ref<Image> caret;
    std::size_t caretIndex = 0;
    std::int64_t focusFrame = 0;
    float blinkSeconds = 0;
};
