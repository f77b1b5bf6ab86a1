/*
 * Shows a title, an optional badge and a description one after another, with confetti on request.
 * Prepare has to come before Show: it sets the texts and leaves the badge node active or not,
 * which Show reads to decide on the badge step.
 */
#include "game/economy/presentation/gift_heading.h"

#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/flight/reward_motion.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(GiftHeading);

namespace {

constexpr float FADE_SECONDS = 0.5f;
constexpr int TITLE_LEAD_MILLISECONDS = 150;
constexpr int BADGE_LEAD_MILLISECONDS = 100;

} // namespace

void GiftHeading::Describe(Fields& fields) {
    fields.Required("topField", topField);
    fields.Required("titleTextAnimator", titleTextAnimator);
    fields.Required("descriptionText", descriptionText);
    fields.Required("levelRewardBadge", levelRewardBadge);
    fields.Required("levelRewardBadgeText", levelRewardBadgeText);
    fields.Required("confetti", confetti);
}

void GiftHeading::Prepare(const std::string& title, const std::string& description, std::optional<int> level) {
    Hide(0);
    titleTextAnimator->Initialize({title});
    descriptionText->SetText(description);
    levelRewardBadge->SetActive(level.has_value());
    levelRewardBadgeText->SetText(std::to_string(level.value_or(0)));
}

Task GiftHeading::Show(bool withConfetti) {
    // Badge and description start at scale zero, or they would be seen as the whole field fades
    // in, before their own turn to pop.
    levelRewardBadge->SetLocalScale(0);
    descriptionText->node->SetLocalScale(0);
    // The steps are gathered and awaited together at the end, so they overlap. With a badge it
    // starts after 150 ms and the description after 250 ms; without one the description starts
    // after 150 ms.
    std::vector<Task> steps{Tween::Fade(topField, 1, FADE_SECONDS).From(0.0f).Await(),
                            RewardMotion::PopIn(titleTextAnimator).Await()};
    titleTextAnimator->AnimateTexts();
    co_await Delay(TITLE_LEAD_MILLISECONDS, Lifetime());

    if (levelRewardBadge->IsActiveSelf()) {
        steps.push_back(RewardMotion::PopIn(levelRewardBadge).Await());
        co_await Delay(BADGE_LEAD_MILLISECONDS, Lifetime());
    }
    if (withConfetti) {
        PlayConfetti();
    }
    if (!descriptionText->GetText().empty()) {
        steps.push_back(RewardMotion::PopIn(descriptionText).Await());
    }
    co_await WhenAll(steps);
}

void GiftHeading::Hide(float fadeSeconds) {
    confetti->Stop();
    // A fade still running would go on changing the alpha that is set below.
    Tween::KillTarget(topField);
    if (fadeSeconds > 0) {
        Tween::Fade(topField, 0, fadeSeconds);
    } else {
        topField->SetAlpha(0);
    }
}

void GiftHeading::PlayConfetti() {
    confetti->Play();
}
