/*
 * Keeps one section in focus and moves the list to it. A request takes the focus at once and
 * scrolls to the section, while the player's own scrolling picks the focus from what is in view.
 * Both end in the same step, which tells the store's listeners. A request made while the page is
 * hidden takes the focus too, but its scroll waits for a late update after the page is shown.
 */
#include "game/shop/store/store_section_controller.h"

#include "engine/animation/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/extensions/rects.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_sections.h"

REGISTER_TYPE(StoreSectionController);

namespace {

constexpr float SCROLL_SECONDS = 0.25f;
/// A section takes the focus when it fills this share of the view, or shows that share of itself.
constexpr float FOCUS_SHARE_OF_VIEW = 0.5f;
constexpr float FOCUS_SHARE_OF_SECTION = 0.75f;

} // namespace

void StoreSectionController::Describe(Fields& fields) {
    fields.Required("scrollRect", scrollRect);
    fields.Required("sections", sections);
    fields.Operation("OnScrollRect", [this] { CheckSections(true); });
}

void StoreSectionController::Initialize(SectionType focus, const std::vector<SectionType>& activeSections) {
    // Forgets the last focus, so that listeners are told even when the same section is chosen
    // again.
    focusedSection = nullptr;
    InitializeSections(activeSections);
    FocusOnSection(focus, false);
}

void StoreSectionController::InitializeSections(const std::vector<SectionType>& activeSections) {
    for (const Ref<StoreSection>& section : sections) {
        const bool isWanted = activeSections.empty() || std::ranges::count(activeSections, section->Type()) > 0;
        // Switching on must come before `Initialize`, in which a section may hide itself again, as
        // the special offers do when there are none.
        section->SetActiveSection(isWanted);
        if (isWanted) {
            section->Initialize();
        }
    }
    Layout::RebuildNow(scrollRect->Content());
}

std::optional<InAppStore::SectionType> StoreSectionController::FocusedSectionType() const {
    return focusedSection ? std::optional(focusedSection->Type()) : std::nullopt;
}

void StoreSectionController::FocusOnSection(SectionType sectionType, bool withAnimation) {
    const auto found = std::ranges::find(sections, sectionType, [](const auto& section) { return section->Type(); });
    FocusOnSection(found != sections.end() ? *found : nullptr, withAnimation);
}

void StoreSectionController::FocusOnSection(Ref<StoreSection> section, bool withAnimation) {
    if (!section || !section->IsAvailable()) {
        const auto first = std::ranges::find_if(sections, [](const auto& other) { return other->IsAvailable(); });
        if (first == sections.end()) {
            return;
        }
        section = *first;
    }
    const Ref<Node> content = scrollRect->Content();
    scrollRect->StopMovement();
    Tween::KillTarget(content);
    // A tween killed half way has not run its completion step, so the list is switched on again
    // here.
    scrollRect->SetEnabled(true);
    ChangeFocusedSection(section);
    isScrollPending = !node->IsActiveInHierarchy();
    if (isScrollPending) {
        return;
    }

    Layout::RebuildNow(content);
    // With the view's node at height 900 and the section at 300, the content has to rise by 600,
    // say from 200 to 800.
    const float distance = scrollRect->node->Position().y - section->SectionParent()->Position().y;
    if (!withAnimation) {
        ScrollTo(content->Position().y + distance);
        return;
    }
    scrollRect->SetEnabled(false);
    const float start = content->Position().y;
    Tween::Value(this, start, start + distance, SCROLL_SECONDS, [this](float contentY) { ScrollTo(contentY); })
        .SetTarget(content)
        .OnComplete(this, [this] { scrollRect->SetEnabled(true); });
}

void StoreSectionController::LateUpdate() {
    if (isScrollPending) {
        FocusOnSection(focusedSection, false);
    }
}

void StoreSectionController::ScrollTo(float contentY) {
    Extensions::SetPositionY(scrollRect->Content(), contentY);
    // A section near the end may not reach the top; the clamp stops the list at its end.
    scrollRect->SetVerticalNormalizedPosition(Clamp01(scrollRect->VerticalNormalizedPosition()));
    // Fading alone: the sections passed on the way must not take the focus from the chosen one.
    CheckSections(false);
}

void StoreSectionController::ChangeFocusedSection(const Ref<StoreSection>& section) {
    if (std::exchange(focusedSection, section) != section) {
        StoreController::Instance()->OnSectionFocused(section);
    }
}

void StoreSectionController::CheckSections(bool checkSectionsOnScroll) {
    // The search starts from the nearer end, and the first section that shows enough wins. So the
    // last sections can take the focus although they may never reach the top.
    const bool isNearTop = scrollRect->VerticalNormalizedPosition() >= 0.5f;
    const Rect view = scrollRect->Viewport()->WorldRect();
    bool seeksFocus = checkSectionsOnScroll && !isScrollPending;
    for (std::size_t step = 0; step < sections.size(); ++step) {
        const Ref<StoreSection>& section = sections[isNearTop ? step : sections.size() - 1 - step];
        if (!section->IsAvailable()) {
            continue;
        }
        const Rect area = section->SectionParent()->WorldRect();
        const bool isInView = area.max.y > view.min.y && area.min.y < view.max.y;
        section->FadeSectionOut(!isInView);
        if (!isInView || !seeksFocus) {
            continue;
        }
        if (const auto noAds = section.As<NoAdsSection>()) {
            noAds->CompleteDisappearingAnimation();
        }
        // Measured from the edge of the view where the search starts. Near the top, in a view from
        // 0 to 1000, a section from 900 to 1300 shows 100, short of both 500 and 300. The next,
        // from 300 to 900, counts 700 and takes the focus.
        const float visibleHeight =
            isNearTop ? view.max.y - std::max(view.min.y, area.min.y) : std::min(view.max.y, area.max.y) - view.min.y;
        if (visibleHeight > FOCUS_SHARE_OF_VIEW * view.Size().y ||
            visibleHeight > FOCUS_SHARE_OF_SECTION * area.Size().y) {
            ChangeFocusedSection(section);
            seeksFocus = false;
        }
    }
}
