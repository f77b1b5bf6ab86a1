/*
 * Draws a strip of numbered steps with a marker over the current one, and a small display of the
 * grand prize. Step indexes start at 0 while the items carry numbers from 1, so index 3 belongs to
 * the item numbered 4. Initialize must run first, since it measures the spacing that scrolling
 * relies on; IncreaseStep then either moves the marker or scrolls the items, reusing those that
 * drop off the front. The list stepItemUIs is kept in the same order as the items on screen.
 */
#include "game/events/duel_collection/lucky_draw/lucky_draw_step_indicator.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_full_screen_panel.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(InGameEvents::LuckDrawEvent::StepItemUI);
REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawStepIndicator);
REGISTER_TYPE(InGameEvents::LuckDrawEvent::GrandPrizeArea);

namespace InGameEvents::LuckDrawEvent {

namespace {

constexpr float MARKER_SECONDS = 0.5f;
// As long as the marker's half-second move, so a passed step is marked about when the marker
// reaches the next one.
constexpr int COMPLETED_DELAY_MS = 500;
/// The marker moves over the first items; from then on the strip scrolls under it.
constexpr int SCROLL_FROM = 4;
constexpr Color GREY{0.7f, 0.7f, 0.7f, 1};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color INK{0.169f, 0.102f, 0.369f, 1};

} // namespace

void StepItemUI::Describe(Fields& fields) {
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("stepIndexBackgroundImage", stepIndexBackgroundImage);
    fields.Required("stepIndexText", stepIndexText);
}

void StepItemUI::SetStepIndex(int number, bool isCompleted) {
    stepIndex = number;
    stepIndexText->SetText(std::to_string(number));
    SetCompletedBG(isCompleted);
}

void StepItemUI::SetCompletedBG(bool isActive) {
    stepIndexBackgroundImage->SetActive(isActive);
}

void StepItemUI::SetTextColor(Color color, bool isUnderlayColorActive) {
    stepIndexText->SetColor(color);
    stepIndexText->SetOutlineColor(isUnderlayColorActive ? INK : Color{0, 0, 0, 0});
}

void StepItemUI::SetBackgroundImage(const Sprite& sprite) {
    backgroundImage->SetSprite(sprite);
}

void LuckyDrawStepIndicator::Describe(Fields& fields) {
    fields.Required("indicator", indicator);
    fields.Required("stepItemUIs", stepItemUIs);
}

Ref<LuckyDraw> LuckyDrawStepIndicator::Draw() {
    if (!luckyDraw) {
        luckyDraw = InGameEventSystem::Instance()->GetInGameEvent<LuckyDraw>();
    }
    return luckyDraw;
}

Ref<LuckyDrawFullScreenPanel> LuckyDrawStepIndicator::Table() {
    const auto controller = Draw()->LuckyDrawUIController();
    return controller ? controller->LuckyDrawFullScreenPanel() : nullptr;
}

void LuckyDrawStepIndicator::SetStepItemUI(StepItemUI& item, int number) {
    // Numbers start at 1 and the run's step at 0: with step 3, numbers 1 to 3 are completed and 4
    // is not. Without a table the item still gets its number and completed mark, but keeps its
    // sprite and text colour.
    const bool completed = number - 1 < Draw()->step;
    item.SetStepIndex(number, completed);
    if (const Ref<LuckyDrawFullScreenPanel> table = Table()) {
        const auto [sprite, color] = table->GetStepItemUIProperties(number - 1);
        item.SetBackgroundImage(sprite);
        item.SetTextColor(completed ? WHITE : color, completed);
    }
}

void LuckyDrawStepIndicator::SetIndicatorPosition(int index, bool withAnimation) {
    // Looked up by number, because recycling changes which item carries it. If no item on the
    // strip has the number, the marker stays where it is.
    const auto target = std::ranges::find_if(
        stepItemUIs, [index](const Ref<StepItemUI>& item) { return item->StepIndex() == index + 1; });
    if (target == stepItemUIs.end()) {
        return;
    }
    const Ref<StepItemUI> item = *target;
    const float x = item->node->Position().x;
    if (!withAnimation) {
        indicator->SetPosition({x, indicator->Position().y});
        return;
    }
    const Ref<LuckyDrawStepIndicator> self(this);
    Tween::MoveX(indicator, x, MARKER_SECONDS).SetEase(Ease::OutBack).OnComplete([self, item] {
        // The item may have been renumbered while the marker was moving, so the redraw uses the
        // number it has on landing.
        if (self && item) {
            self->SetStepItemUI(*item, item->StepIndex());
        }
    });
}

void LuckyDrawStepIndicator::Initialize(int index) {
    // The slots are recorded once, on the first call. Later calls put the items back into them in
    // their present list order, which recycling may have rotated, and first stop tweens that would
    // pull them away again.
    if (stepItemPositions.empty()) {
        for (const Ref<StepItemUI>& item : stepItemUIs) {
            stepItemPositions.push_back(item->node->LocalPosition());
        }
        // Measured with Position(), unlike the saved slots, because scrolling adds it to
        // Position().
        distanceX =
            stepItemUIs.size() > 2 ? stepItemUIs[2]->node->Position().x - stepItemUIs[1]->node->Position().x : 0;
    } else {
        for (std::size_t k = 0; k < stepItemUIs.size(); ++k) {
            Tween::KillTarget(stepItemUIs[k]->node);
            stepItemUIs[k]->node->SetLocalPosition(stepItemPositions[k]);
        }
    }
    stepIndex = index;
    // Index 6 gives first 4, so number 7 lands in the fourth slot; indexes 0 to 3 all give first
    // 1. This agrees with IncreaseStep, where the marker walks to the fourth slot before the strip
    // starts to scroll.
    const int first = std::max(index - 2, 1);
    for (std::size_t k = 0; k < stepItemUIs.size(); ++k) {
        SetStepItemUI(*stepItemUIs[k], first + static_cast<int>(k));
    }
    SetIndicatorPosition(index, false);
}

Task LuckyDrawStepIndicator::MarkCompleted(int number) {
    const Ref<LuckyDrawStepIndicator> self(this);
    co_await Delay(COMPLETED_DELAY_MS, Lifetime());
    // MoveToLastStep passes through steps that the run has not reached; this check leaves those
    // unmarked.
    if (!self || !(number - 1 < Draw()->step)) {
        co_return;
    }
    for (const Ref<StepItemUI>& item : stepItemUIs) {
        if (item->StepIndex() == number) {
            SetStepItemUI(*item, number);
        }
    }
}

// Must run after the shift has finished, since the new place is measured from the last item. With
// seven items, a first one numbered 2 goes to the end of the strip and the list and becomes 9.
void LuckyDrawStepIndicator::Recycle() {
    const Ref<StepItemUI> first = stepItemUIs.front();
    const Ref<StepItemUI> last = stepItemUIs.back();
    first->node->SetPosition({last->node->Position().x + distanceX, first->node->Position().y});
    stepItemUIs.erase(stepItemUIs.begin());
    stepItemUIs.push_back(first);
    SetStepItemUI(*first, first->StepIndex() + static_cast<int>(stepItemUIs.size()));
}

void LuckyDrawStepIndicator::IncreaseStep(float tweenDuration) {
    const int i = ++stepIndex;
    const int count = Draw()->StepCount();
    const int n = static_cast<int>(stepItemUIs.size());
    // With ten steps, indexes 1 to 3 and 8 to 9 move the marker, while 4 to 7 scroll the strip.
    if (i < SCROLL_FROM || i >= count - 2) {
        SetIndicatorPosition(i, true);
        MarkCompleted(i);
        return;
    }
    const int firstNumber = stepItemUIs.front()->StepIndex();
    // The first item's next number would be firstNumber + n and must not pass the step count: with
    // ten steps and seven items, 3 may become 10, but 4 stays as it is.
    const bool recycles = count >= n + firstNumber;
    const bool isLastScroll = count == i + 3;
    const float shift = isLastScroll ? distanceX / 2 : distanceX;
    // On the last scroll the strip moves only half a space and the marker covers the other half,
    // so they meet. The item's position has to be read here, before the loop below moves it, which
    // happens at once when the duration is 0.
    if (isLastScroll) {
        for (const Ref<StepItemUI>& item : stepItemUIs) {
            if (item->StepIndex() == i + 1) {
                Tween::MoveX(indicator, item->node->Position().x - distanceX / 2, tweenDuration).SetEase(Ease::OutBack);
            }
        }
    }
    MarkCompleted(i);
    for (const Ref<StepItemUI>& item : stepItemUIs) {
        const float x = item->node->Position().x - shift;
        if (tweenDuration > 0) {
            Tween::MoveX(item->node, x, tweenDuration).SetEase(tweenDuration == 0.5f ? Ease::OutBack : Ease::Linear);
        } else {
            item->node->SetPosition({x, item->node->Position().y});
        }
    }
    if (recycles) {
        if (tweenDuration > 0) {
            const Ref<LuckyDrawStepIndicator> self(this);
            Tween::DelayedCall(this, tweenDuration, [self] {
                if (self) {
                    self->Recycle();
                }
            });
        } else {
            Recycle();
        }
    }
}

void LuckyDrawStepIndicator::DecreaseStep() {
    --stepIndex;
    // Going down from the last step, this skips the moves that had no scroll on the way up. With
    // ten steps, indexes 4 to 7 scrolled forward, and 8 down to 5 shift back, four times each.
    if (stepIndex < SCROLL_FROM + 1) {
        return;
    }
    const int n = static_cast<int>(stepItemUIs.size());
    const float shift = n == stepIndex + 1 ? distanceX / 2 : distanceX;
    for (const Ref<StepItemUI>& item : stepItemUIs) {
        item->node->SetPosition({item->node->Position().x + shift, item->node->Position().y});
    }
    SetStepItemUI(*stepItemUIs.front(), stepItemUIs.front()->StepIndex());
    const Ref<StepItemUI> last = stepItemUIs.back();
    // The reverse of Recycle: with seven items, a last one numbered 9 goes before the first and
    // becomes 2. Numbers below 1 do not exist, so a last item numbered 7 stays.
    if (last->StepIndex() - n > 0) {
        last->node->SetPosition({stepItemUIs.front()->node->Position().x - distanceX, last->node->Position().y});
        stepItemUIs.pop_back();
        stepItemUIs.insert(stepItemUIs.begin(), last);
        SetStepItemUI(*last, last->StepIndex() - n);
    }
}

Task LuckyDrawStepIndicator::MoveToLastStep() {
    const Ref<LuckyDrawStepIndicator> self(this);
    // The index is changed for real during the walk, so it is kept here and counted back down to
    // at the end.
    const int remembered = stepIndex;
    while (self && stepIndex < Draw()->StepCount() - 1) {
        IncreaseStep(0);
        co_await Delay(15, Lifetime());
    }
    if (!self) {
        co_return;
    }
    // Two half-second loops, out and back, fill the one-second wait below.
    Tween::Scale(stepItemUIs.back()->node, 1.15f, 0.5f).SetLoops(2, LoopType::Yoyo);
    co_await Delay(1000, Lifetime());
    while (self && stepIndex != remembered) {
        DecreaseStep();
        co_await Delay(15, Lifetime());
    }
    if (self) {
        // DecreaseStep moves only the items, so the marker is brought back here, once the strip is
        // in place.
        SetIndicatorPosition(remembered, true);
    }
}

void GrandPrizeArea::Describe(Fields& fields) {
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("goldAmountText", goldAmountText);
    fields.Required("crossIcon", crossIcon);
    fields.Required("goldIcon", goldIcon);
}

Ref<LuckyDraw> GrandPrizeArea::Draw() {
    if (!luckyDraw) {
        luckyDraw = InGameEventSystem::Instance()->GetInGameEvent<LuckyDraw>();
    }
    return luckyDraw;
}

void GrandPrizeArea::CheckFields() {
    const Ref<LuckyDraw> draw = Draw();
    if (!draw) {
        return;
    }
    const std::shared_ptr<Gifts::Gift> prize = draw->GetGrandPrize();
    const Ref<Node> avatarPart = userAvatarImage->node->Parent();
    // The image's parent is switched, so whatever surrounds the avatar goes with it when the prize
    // has none. Only the first avatar and the first consumable are shown.
    avatarPart->SetActive(!prize->avatars.empty());
    if (!prize->avatars.empty()) {
        userAvatarImage->Initialize(prize->avatars.front()->id);
    }
    goldAmountText->SetText(prize->consumableItems.empty() ? "" : "+" + prize->consumableItems.front()->AmountString());
}

Task GrandPrizeArea::AnimateImages() {
    // Everything returns to its uncrossed look first, with running tweens stopped, so that a
    // repeated call plays from the start.
    Tween::KillTarget(crossIcon);
    crossIcon->SetLocalScale(Vec2(0));
    Tween::KillTarget(goldIcon);
    Tween::KillTarget(goldAmountText);
    const Ref<Image> avatar = userAvatarImage->node->Get<Image>();
    for (const Ref<Renderer>& shown : std::initializer_list<Ref<Renderer>>{goldAmountText, goldIcon, avatar}) {
        if (shown) {
            Tween::KillTarget(shown);
            shown->SetColor(WHITE);
        }
    }
    const Ref<GrandPrizeArea> self(this);
    co_await Delay(250, Lifetime());
    if (!self) {
        co_return;
    }
    Tween::Scale(crossIcon, 1, 0.5f).SetEase(Ease::OutBack);
    Tween::Tint(goldIcon, GREY, 0.5f).SetEase(Ease::OutBack);
    Tween::Tint(goldAmountText, GREY, 0.5f).SetEase(Ease::OutBack);
    // The avatar is tinted only while it shows; CheckFields hides it when the prize has none.
    if (avatar && avatar->node->IsActiveInHierarchy()) {
        Tween::Tint(avatar, GREY, 0.5f).SetEase(Ease::OutBack);
    }
}

void GrandPrizeArea::HighlightGoldAmount() {
    Tween::Fade(goldAmountText, 1, 1);
}

} // namespace InGameEvents::LuckDrawEvent
