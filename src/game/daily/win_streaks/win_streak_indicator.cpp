/*
 * Draws a streak's progress bar and moves it from one count to another. Initialize settles the
 * start and target counts and hands them to the kind's InitializeProgressBar, which leads into
 * ShowAndAnimate. That first draws the complete start state, then lets a tween fill the bar, and
 * the number and badge follow once the bar arrives. The classic and golden kinds share this path
 * and differ in their maximum, their badge and how the badge is animated. The cached count links
 * one call to the next.
 */
#include "game/daily/win_streaks/win_streak_indicator.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/tweens.h"

REGISTER_TYPE(ClassicWinStreakIndicator);
REGISTER_TYPE(GoldenWinStreakIndicator);

namespace {

constexpr float SECONDS_PER_WIN = 0.25f;
/// An emptying bar takes no longer than three wins would.
constexpr int LONGEST_EMPTYING = 3;
constexpr float BAR_VOLUME = 0.5f;
constexpr float ICON_SHRINK_SECONDS = 0.25f;

void PlayBarLoop(bool isPlaying) {
    if (const Ref<SoundAndMusic>& audio = SoundAndMusic::Instance()) {
        if (isPlaying) {
            audio->PlayLoopSoundEffect(SoundEffectType::WinStreakBar, BAR_VOLUME);
        } else {
            audio->PauseLoopSoundEffect(SoundEffectType::WinStreakBar);
        }
    }
}

// Stops any tween on the icon, then restores full size, since an icon caught halfway through
// shrinking would otherwise stay small.
void ResetIconScale(const Ref<Node>& icon) {
    Tween::KillTarget(icon);
    icon->SetLocalScale(1);
}

} // namespace

void WinStreakIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("type", type);
    fields.Required("filledImage", filledImage);
    fields.Required("winStreakIcon", winStreakIcon);
    fields("rateText", rateText);
}

void WinStreakIndicator::Initialize(int initialCount, int targetCount, float delay, bool playProgressAnimation) {
    const int target = std::clamp(targetCount, 0, MaxStreakLevel());
    // The target is remembered even when nothing is animated, so the next call knows what was last
    // shown.
    const int previous = std::exchange(cachedCount, target);
    const int initial = std::clamp(initialCount, 0, MaxStreakLevel());
    // The bar does not start behind what it already showed: with 2 shown before, an initial 1 and
    // a target of 3, it runs from 2 to 3. A repeated call with the target 3 starts at 3 and stands
    // still. A lost streak, from 3 to 0, runs downwards. Without animation the bar starts at its
    // target.
    const int start = playProgressAnimation ? std::max(initial, previous) : target;
    InitializeProgressBar(start, target, delay, playProgressAnimation);
    InventorySystem& inventory = *InventorySystem::Instance();
    if (inventory.GetInventoryItemData(InventoryItemType::StreakVoucher).lastSeenMode) {
        inventory.SetInventoryItemLastSeenMode(InventoryItemType::StreakVoucher, false);
    }
}

void WinStreakIndicator::ShowAndAnimate(int start, int target, float delay, bool playProgressAnimation, bool playIcon) {
    // The start state is drawn without animation or sound. If the tween below is not started, this
    // is what stays on screen.
    SetWinStreakGiftsIcon(start, false, {});
    SetRateText(start);
    filledImage->SetFillAmount(static_cast<float>(start) / static_cast<float>(MaxStreakLevel()));
    TryToPlayProgressBarAnimation(start, target, delay, playProgressAnimation, playIcon);
}

void WinStreakIndicator::TryToPlayProgressBarAnimation(int initial, int target, float delay, bool playProgressAnimation,
                                                       bool playIcon) {
    if (!WinStreakSystem::Instance()->PrimaryWinStreak() || initial == target || !playProgressAnimation) {
        return;
    }
    PlayBarLoop(true);
    // Going from 1 to 3 is two steps and takes 0.5 seconds. Emptying a bar of ten counts as three
    // steps, 0.75 seconds. A fall to a target above 0 gives a negative number, hence the absolute
    // value below.
    const int steps = target != 0 ? target - initial : std::min(initial, LONGEST_EMPTYING);
    const float seconds = static_cast<float>(std::abs(steps)) * SECONDS_PER_WIN;
    Tween::Fill(filledImage, static_cast<float>(target) / static_cast<float>(MaxStreakLevel()), seconds)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .OnComplete([this, initial, target, playIcon] {
            // The loop has to be stopped here, as it does not end with the tween. The text and
            // badge wait for this moment so that they do not run ahead of the bar.
            PlayBarLoop(false);
            SetRateText(target);
            SetWinStreakGiftsIcon(target, playIcon, [initial, target] {
                PlaySound(initial < target ? SoundEffectType::WinStreakHatUpgrade
                                           : SoundEffectType::WinStreakHatDowngrade);
            });
        });
}

void WinStreakIndicator::SetRateText(int count) {
    if (!rateText) {
        return;
    }
    const Ref<WinStreakBase> streak = WinStreak();
    // A locked kind shows the level that unlocks it in place of a count. With a MinRequiredLevel
    // of 22, the phrase's asterisk becomes 24.
    if (streak && streak->IsReadyToIntroduce()) {
        rateText->SetText(Strings::Replace(Phrases::Get("WinStreak/Classic/Unlock"), "*",
                                           std::to_string(streak->MinRequiredLevel() + 2)));
    } else {
        rateText->SetText(fmt::format("{}/{}", count, MaxStreakLevel()));
    }
}

void ClassicWinStreakIndicator::Describe(Fields& fields) {
    WinStreakIndicator::Describe(fields);
    fields.Required("winStreakItems", winStreakItems);
}

void ClassicWinStreakIndicator::InitializeProgressBar(int initial, int target, float delay,
                                                      bool playProgressAnimation) {
    ShowAndAnimate(initial, target, delay, playProgressAnimation, true);
}

void ClassicWinStreakIndicator::ShowAssets(int count) {
    const Ref<::ClassicStreak>& classic = WinStreakSystem::Instance()->ClassicStreak();
    const auto [badge, items] = classic->GetStreakAssets(count);
    winStreakIcon->SetSprite(badge);
    // Some counts may come without an items sprite, and the image is then hidden so that it does
    // not keep the previous one.
    winStreakItems->node->SetActive(bool(items));
    if (items) {
        winStreakItems->SetSprite(items);
    }
}

void ClassicWinStreakIndicator::SetWinStreakGiftsIcon(int count, bool withAnimation, Action callback) {
    if (!winStreakIcon) {
        return;
    }
    // The parent is reset, not the icon, because PlayIconAnimation scales the parent.
    ResetIconScale(winStreakIcon->node->Parent());
    if (withAnimation) {
        PlayIconAnimation(count, std::move(callback));
        return;
    }
    const Ref<WinStreakBase> streak = WinStreak();
    // While the kind is locked, the badge previews the full streak, whatever the count is.
    ShowAssets(streak && streak->IsReadyToIntroduce() ? MaxStreakLevel() : count);
}

void ClassicWinStreakIndicator::PlayIconAnimation(int count, Action callback) {
    const Ref<Node> holder = winStreakIcon->node->Parent();
    // The sprites are swapped while the holder is at scale 0, so the change itself is not seen.
    // Shrinking and growing take 0.25 seconds each, and the callback runs after both.
    Tween::Sequence(this)
        .Append(Tween::Scale(holder, 0, ICON_SHRINK_SECONDS).SetEase(Ease::InBack))
        .AppendCallback([this, count] { ShowAssets(count); })
        .Append(Tween::Scale(holder, 1, ICON_SHRINK_SECONDS).SetEase(Ease::OutBack))
        .OnComplete([callback] {
            if (callback) {
                callback();
            }
        });
}

void GoldenWinStreakIndicator::Describe(Fields& fields) {
    WinStreakIndicator::Describe(fields);
    fields.Required("pieceLayout", pieceLayout);
}

void GoldenWinStreakIndicator::InitializeProgressBar(int initial, int target, float delay, bool playProgressAnimation) {
    // Fills the layout up to one piece for each win. Each copy adds a child, so two existing
    // pieces need eight turns to make ten, and a later call finds ten and adds none. The layout
    // must hold at least one piece to copy from.
    for (int model = 0; pieceLayout->ChildCount() < MaxStreakLevel(); ++model) {
        Instantiate(AnyNode(pieceLayout->Child(model)), pieceLayout);
    }
    const Ref<::GoldenStreak>& golden = WinStreakSystem::Instance()->GoldenStreak();
    // Whether the badge is animated depends on the streak's own record at this moment, not on the
    // target passed in.
    ShowAndAnimate(initial, target, delay, playProgressAnimation, golden && golden->HasMaxStreakLevelReached());
}

void GoldenWinStreakIndicator::SetWinStreakGiftsIcon(int count, bool withAnimation, Action callback) {
    // The punch acts on the icon's own node, so that node is reset here and not its parent as in
    // the classic kind.
    ResetIconScale(winStreakIcon->node);
    if (withAnimation) {
        PlayIconAnimation(count, std::move(callback));
        return;
    }
    winStreakIcon->SetSprite(WinStreakSystem::Instance()->GoldenStreak()->GetMainIcon(count));
}

void GoldenWinStreakIndicator::PlayIconAnimation(int count, Action callback) {
    Extensions::Punch(winStreakIcon->node, true, 0);
}
