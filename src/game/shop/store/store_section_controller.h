#pragma once

#include "engine/scene/component.h"
#include "game/shop/store/store_types.h"

class ScrollView;
class StoreSection;

/// Switches the store's sections on and off, scrolls to one, and follows the player's scrolling to tell which has the
/// focus.
class StoreSectionController : public Component {
public:
    using SectionType = InAppStore::SectionType;

    void Describe(Fields& fields) override;

    /// No `activeSections` means all of them.
    void Initialize(SectionType focus, const std::vector<SectionType>& activeSections);
    void InitializeSections(const std::vector<SectionType>& activeSections);
    /// In place of a section that is not there, the first one is taken.
    void FocusOnSection(SectionType sectionType, bool withAnimation);
    void FocusOnSection(Ref<StoreSection> section, bool withAnimation);

    bool IsSectionFocused(const Ref<StoreSection>& section) const { return section == focusedSection; }
    std::optional<SectionType> FocusedSectionType() const;
    /// From the top.
    const std::vector<Ref<StoreSection>>& Sections() const { return sections; }

private:
    void LateUpdate() override;
    void ChangeFocusedSection(const Ref<StoreSection>& section);
    void ScrollTo(float contentY);
    /// Fades the sections that are out of view; after the player's scrolling it also moves the focus.
    void CheckSections(bool checkSectionsOnScroll);

    Ref<ScrollView> scrollRect;
    std::vector<Ref<StoreSection>> sections;
    Ref<StoreSection> focusedSection;
    /// A hidden page has no layout, and so cannot scroll until it is shown.
    bool isScrollPending = false;
};
