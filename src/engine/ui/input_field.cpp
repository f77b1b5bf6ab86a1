#include "engine/ui/input_field.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_events.h"

REGISTER_TYPE(InputField);

namespace {

constexpr float BLINK_PERIOD = 1;
constexpr float CARET_WIDTH = 4;
constexpr char32_t DELETE_CHARACTER = 0x7f;

Ref<InputField> focused;

/// Where the caret stands in a label, and how high it is.
Rect CaretRect(const Text& label, std::size_t position) {
    const auto& glyphs = label.Layout().glyphs;
    if (glyphs.empty()) {
        const Rect area = label.node->LocalRect();
        const float across = static_cast<float>(label.Options().align) / 2;
        const float down = static_cast<float>(label.Options().verticalAlign) / 2;
        const float half = label.FontSize() / 2;
        const Vec2 center(Lerp(area.min.x, area.max.x, across), Lerp(area.max.y - half, area.min.y + half, down));
        return Rect::FromCenter(center, {CARET_WIDTH, label.FontSize()});
    }
    const auto next = std::ranges::lower_bound(glyphs, static_cast<int>(position), {}, &TextGlyph::index);
    const TextGlyph& glyph = next == glyphs.end() ? glyphs.back() : *next;
    const Rect cell = glyph.Cell();
    return Rect::FromCenter({next == glyphs.end() ? cell.max.x : cell.min.x, cell.Center().y},
                            {CARET_WIDTH, glyph.size});
}

} // namespace

void InputField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Required("label", label);
    fields("placeholder", placeholder);
    fields("text", text);
    fields("characterLimit", characterLimit);
    fields("clearOnFocus", clearOnFocus);
    fields("onChange", onChange);
    fields("onEditEnd", onEditEnd);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Deselect();
}

void InputField::SetText(std::string_view value) {
    const std::string oldText = text;
    SetTextWithoutNotify(value);
    ReportChangeFrom(oldText);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text = characterLimit > 0 ? Strings::Left(value, characterLimit) : std::string(value);
    caretIndex = Strings::ToCodePoints(text).size();
    ShowText();
}

void InputField::ReportChangeFrom(const std::string& oldText) {
    if (text != oldText) {
        onChange();
        onValueChanged(std::string(text));
    }
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = limit;
    SetText(text);
}

Ref<InputField> InputField::Focused() {
    return focused;
}

void InputField::Select() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (focused) {
        focused->Deselect();
    }
    focused = this;
    focusFrame = Time::FrameCount();
    if (clearOnFocus) {
        textBeforeFocus = std::exchange(text, {});
        ShowText();
    }
    caretIndex = Strings::ToCodePoints(text).size();
    blinkSeconds = 0;
    onKeyboardStatusChanged(KeyboardStatus::Visible);
}

void InputField::EndEditing(KeyboardStatus status) {
    if (!IsFocused()) {
        return;
    }
    focused = nullptr;
    Destroy(std::exchange(caret, nullptr));
    if (clearOnFocus && text.empty()) {
        SetTextWithoutNotify(textBeforeFocus);
    }
    onKeyboardStatusChanged(status);
    if (status == KeyboardStatus::Done) {
        onSubmit(std::string(text));
    }
    onEditEnd();
    onEndEdit(std::string(text));
}

void InputField::Update() {
    if (!IsFocused()) {
        return;
    }
    if (!IsInteractable() || IsTouchedElsewhere()) {
        return Deselect();
    }
    Type(Input::TypedText());
    for (const KeyCode key : Input::Keys()) {
        if (IsFocused()) {
            Press(key);
        }
    }
    if (IsFocused()) {
        ShowCaret();
    }
}

bool InputField::IsTouchedElsewhere() const {
    // Not the touch that made the game select this field.
    if (!Input::TouchBegan() || focusFrame == Time::FrameCount()) {
        return false;
    }
    const Ref<Node> hit = UiEvents::Raycast(Input::Position());
    return !hit || !hit->IsInside(node);
}

void InputField::Type(std::string_view typed) {
    std::u32string characters = Strings::ToCodePoints(typed);
    std::erase_if(characters, [](char32_t character) { return character < U' ' || character == DELETE_CHARACTER; });
    if (characters.empty()) {
        return;
    }
    if (characterLimit > 0) {
        const int room = std::max(0, characterLimit - Strings::Length(text));
        characters = Strings::ToCodePoints(Strings::Left(Strings::FromCodePoints(characters), room));
    }
    Replace(caretIndex, 0, characters);
}

void InputField::Replace(std::size_t start, std::size_t count, const std::u32string& characters) {
    const std::string oldText = text;
    text = Strings::FromCodePoints(Strings::ToCodePoints(text).replace(start, count, characters));
    caretIndex = start + characters.size();
    blinkSeconds = 0;
    ShowText();
    ReportChangeFrom(oldText);
}

void InputField::Press(KeyCode key) {
    const std::size_t length = Strings::ToCodePoints(text).size();
    const std::size_t previous = caretIndex == 0 ? 0 : caretIndex - 1;
    blinkSeconds = 0;
    switch (key) {
    case KeyCode::Enter:
        return EndEditing(KeyboardStatus::Done);
    case KeyCode::Back:
        return EndEditing(KeyboardStatus::Canceled);
    case KeyCode::Paste:
        return Type(Device::Clipboard());
    case KeyCode::Backspace:
        return Replace(previous, caretIndex - previous, {});
    case KeyCode::Delete:
        return Replace(caretIndex, 1, {});
    case KeyCode::Left:
        caretIndex = previous;
        break;
    case KeyCode::Right:
        caretIndex = std::min(caretIndex + 1, length);
        break;
    case KeyCode::Home:
        caretIndex = 0;
        break;
    case KeyCode::End:
        caretIndex = length;
        break;
    case KeyCode::Developer:
        break;
    }
}

void InputField::ShowText() {
    label->SetRichText(false);
    label->SetText(text);
    if (placeholder) {
        placeholder->SetActive(text.empty());
    }
}

void InputField::ShowCaret() {
    if (!caret) {
        caret = Node::Create("Caret", label)->Add<Image>();
        caret->SetRaycastTarget(false);
        caret->SetColor(label->GetColor());
    }
    const Rect rect = CaretRect(*label, caretIndex);
    caret->node->SetSize(rect.Size());
    caret->node->SetLocalPosition(rect.Center());
    blinkSeconds += Time::UnscaledDelta();
    caret->SetEnabled(Repeat(blinkSeconds, BLINK_PERIOD) < BLINK_PERIOD / 2);
}
