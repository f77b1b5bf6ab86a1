#include "game/ui/messages/alignable_message_panel.h"

#include "engine/core/fields.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/pools/pool_object.h"
#include "game/ui/controls/input_handler.h"

REGISTER_TYPE(AlignableMessagePanel);

namespace {

using Position = AlignableMessagePanel::Position;

constexpr float GROW_SECONDS = 0.25f;
constexpr float SHRINK_SECONDS = 0.15f;
/// A target this near to the middle of the view, in world units, gets a centred panel.
constexpr Vec2 CENTRAL_REACH{2, 3};
constexpr Vec2 MARGINS{AlignableMessagePanel::MARGIN_X, AlignableMessagePanel::MARGIN_Y};
// How much of each pin's length keeps the panel off its target.
constexpr float PIN_UP_SHARE = 0.42f;
constexpr float PIN_DOWN_SHARE = 0.2f;
constexpr float PIN_SIDE_SHARE = 0.23f;

Position ChooseSide(Position wanted, Vec2 target, const AnyNode& referencePanel) {
    const auto center = [&] { return referencePanel->WorldRect().Center(); };
    switch (wanted) {
    case Position::AutoVertical:
        return !referencePanel || target.y > center().y ? Position::Below : Position::Above;
    case Position::AutoHorizontal:
        return referencePanel && target.x > center().x ? Position::Left : Position::Right;
    default:
        return wanted;
    }
}

bool IsSideways(Position side) {
    return side == Position::Left || side == Position::Right;
}

} // namespace

void AlignableMessagePanel::PanelTemplate::Describe(Fields& fields) {
    fields("templateType", templateType);
    fields("background", background);
    fields("pinUp", pinUp);
    fields("pinSide", pinSide);
    fields("pinDown", pinDown);
    fields("textColor", textColor);
}

void AlignableMessagePanel::Describe(Fields& fields) {
    fields.Required("panel", panel);
    fields.Required("messageText", messageText);
    fields.Required("bgImage", bgImage);
    fields.Required("pinUp", pinUp);
    fields.Required("pinSide", pinSide);
    fields.Required("pinDown", pinDown);
    fields.Required("templates", templates);
}

bool AlignableMessagePanel::IsPoolObject() const {
    return bool(node->Get<PoolObject>());
}

void AlignableMessagePanel::Show(const AnyNode& target, std::string_view message, Position position,
                                 const AnyNode& referencePanel, const AnyNode& parent, CloseOption closeOption,
                                 std::optional<float> displayTime, bool pinActive, TemplateType templateType) {
    if (parent) {
        node->SetParent(parent, false);
        node->SetLocalScale(1);
    }
    resetTween.Kill();
    SetTemplate(templateType);
    const bool isShown = AlignPanel(target, position, referencePanel, closeOption, pinActive);
    SetMessageText(message);
    if (isShown && closeOption == CloseOption::Time && displayTime) {
        resetTween = Tween::DelayedCall(this, *displayTime, [this] { ResetPanel(true, false); }).Unscaled();
    }
}

void AlignableMessagePanel::SetTemplate(TemplateType templateType) {
    const auto look = std::ranges::find(templates, templateType, &PanelTemplate::templateType);
    if (look == templates.end()) {
        throw std::logic_error("The tooltip has no template " + EnumName(templateType));
    }
    bgImage->SetSprite(look->background);
    pinUp->SetSprite(look->pinUp);
    pinSide->SetSprite(look->pinSide);
    pinDown->SetSprite(look->pinDown);
    messageText->SetColor(look->textColor);
}

void AlignableMessagePanel::SetMessageText(std::string_view text) {
    messageText->node->SetActive(!text.empty());
    messageText->SetText(text);
    SetTextPreferredWidth();
}

void AlignableMessagePanel::SetTextPreferredWidth() {
    if (const Ref<LayoutElement> element = messageText->node->Get<LayoutElement>()) {
        element->SetPreferredWidth(Screen::Width() / 2);
    }
}

bool AlignableMessagePanel::AlignPanel(const AnyNode& target, Position position, const AnyNode& referencePanel,
                                       CloseOption closeOption, bool pinActive) {
    if (cachedTransform == target) {
        cachedTransform = nullptr;
        DisablePanel();
        return false;
    }
    if (closeOption == CloseOption::Input) {
        CloseAtNextTouch();
    }
    PlaceBeside(*target, ChooseSide(position, target->Position(), referencePanel), pinActive);
    SetState(true, true);
    cachedTransform = target;
    return true;
}

void AlignableMessagePanel::CloseAtNextTouch() {
    const Ref<InputHandler> input = InputHandler::Instance();
    if (!input) {
        return;
    }
    const auto hide = [this, input](Vec2) {
        // A tooltip that was hidden some other way since has nothing left to close.
        const Ref<Node> shown = cachedTransform;
        if (!shown) {
            return;
        }
        Hide(false);
        // The target is remembered until the finger lifts, so that tapping it again only closes the tooltip.
        cachedTransform = shown;
        const auto forgetTarget = [this, shown](Vec2) {
            if (cachedTransform == shown) {
                cachedTransform = nullptr;
            }
        };
        // Waiting from now on would hear the lift of the very tap that opened the tooltip.
        input->EnableInputUp(forgetTarget, true, false, this);
    };
    input->EnableInputDown(hide, true, false, this);
}

void AlignableMessagePanel::PlaceBeside(const Node& target, Position side, bool pinActive) {
    const Axis away = IsSideways(side) ? HORIZONTAL : VERTICAL;
    const Axis along = IsSideways(side) ? VERTICAL : HORIZONTAL;
    const float direction = side == Position::Above || side == Position::Right ? 1 : -1;
    const float offCenter = (target.Position() - Camera::View().Center())[along];
    // Near an edge of the screen the panel extends towards the middle, and the pin stays on the target.
    const float edge = std::abs(offCenter) <= CENTRAL_REACH[along] ? 0 : std::copysign(1.0f, offCenter);

    Vec2 pivot;
    pivot[away] = 0.5f - direction / 2;
    pivot[along] = 0.5f + edge / 2;
    Vec2 shift;
    shift[away] = direction * (target.Size()[away] / 2 + PinOffset(side));
    shift[along] = edge * MARGINS[along];

    panel->SetPivot(pivot);
    panel->SetPosition(target.Position());
    panel->SetAnchoredPosition(panel->AnchoredPosition() + shift);
    SetPinState(pinActive ? side : Position::AutoVertical);
    LocatePin(side, pivot[along], -shift[along]);
}

float AlignableMessagePanel::PinOffset(Position side) const {
    switch (side) {
    case Position::Below:
        return pinUp->GetSprite().Size().y * PIN_UP_SHARE;
    case Position::Above:
        return pinDown->GetSprite().Size().y * PIN_DOWN_SHARE;
    default:
        return pinSide->GetSprite().Size().x * PIN_SIDE_SHARE;
    }
}

void AlignableMessagePanel::SetPinState(Position side) {
    pinUp->node->SetActive(side == Position::Below);
    pinDown->node->SetActive(side == Position::Above);
    pinSide->node->SetActive(IsSideways(side));
}

void AlignableMessagePanel::LocatePin(Position side, float anchor, float pinPosition) {
    if (IsSideways(side)) {
        const Ref<Node> pin = pinSide->node;
        const bool isMirrored = side == Position::Right;
        const Vec2 place(isMirrored ? 0 : 1, anchor);
        pin->SetAnchors(place, place);
        // The pin's pivot is its foot, on the panel's edge: mirrored it points the other way.
        pin->SetAnchoredPosition({std::copysign(pin->AnchoredPosition().x, isMirrored ? 1.0f : -1.0f), pinPosition});
        pin->SetLocalScale({isMirrored ? -1 : 1, 1});
        return;
    }
    const Ref<Node> pin = (side == Position::Above ? pinDown : pinUp)->node;
    const Vec2 place(anchor, side == Position::Above ? 0 : 1);
    pin->SetAnchors(place, place);
    pin->SetAnchoredPosition({pinPosition, pin->AnchoredPosition().y});
}

void AlignableMessagePanel::SetState(bool isActive, bool withAnimation) {
    Tween::KillTarget(panel);
    if (isActive) {
        panel->SetLocalScale(withAnimation ? 0 : 1);
        panel->SetActive(true);
        if (withAnimation) {
            Tween::Scale(panel, 1, GROW_SECONDS).SetEase(Ease::OutBack);
        }
    } else if (withAnimation) {
        Tween::Scale(panel, 0, SHRINK_SECONDS).SetEase(Ease::InBack).OnComplete([this] { DisablePanel(); });
    } else {
        DisablePanel();
    }
}

void AlignableMessagePanel::DisablePanel() {
    if (const Ref<PoolObject> marker = node->Get<PoolObject>()) {
        // One that is back in its pool already is not given back again.
        if (!marker->IsFree()) {
            ObjectPoolController::Instance()->ResetObject(node);
        }
    } else {
        panel->SetActive(false);
    }
}

void AlignableMessagePanel::OnDisable() {
    // Back in its pool, however it got there, it shows for nothing and waits for no touch. A touch that closed it
    // remembers the target again once this has run, until the finger lifts.
    if (!IsPoolObject()) {
        return;
    }
    cachedTransform = nullptr;
    resetTween.Kill();
    if (const Ref<InputHandler> input = InputHandler::Instance()) {
        input->DisableFor(this);
    }
}

void AlignableMessagePanel::Hide(bool withAnimation) {
    // Hidden, it shows for nothing: the next show of the same target opens it again.
    cachedTransform = nullptr;
    resetTween.Kill();
    SetState(false, withAnimation);
}

void AlignableMessagePanel::ResetPanel(bool withAnimation, bool disableInputHandler) {
    if (const Ref<InputHandler> input = InputHandler::Instance(); input && disableInputHandler) {
        input->DisableInputDown();
        input->DisableInputUp();
    }
    Hide(withAnimation);
}
