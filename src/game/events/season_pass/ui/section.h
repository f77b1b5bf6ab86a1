#pragma once

#include "engine/render/sprite.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"

class CanvasGroup;
class Image;
class Panel;

namespace ZudOrivScreens {

/// One of the pass screen's sections: its tab button, its top bar and its content, shown or hidden by the content's
/// canvas group so that nothing in it is rebuilt on a switch.
class Section : public Component {
public:
    void Describe(Fields& fields) override;

    virtual ZudOrivFullScreenPanel::Section SectionType() const = 0;
    virtual void SetActive(bool isActive);

    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    bool IsActive() const;
    /// How this section is played, from the pass's controller.
    Ref<Panel> InfoPanel() const;
    void SetSectionButtonActive(bool isActive);
    Ref<CustomButton> SectionButton() const { return sectionButton; }
    /// The info panel first; the pass screen opens again on this section after it.
    void ShowInfoPanel();

protected:
    Ref<ZudOrivFullScreenPanel> fullScreenPanel;
    Ref<CustomButton> sectionButton;
    Ref<Image> topBarBackgroundImage;
    Sprite topBarBackgroundSprite;
    Ref<Image> backgroundImage;
    Color backgroundColor;
    Ref<Node> topBarParent;
    Ref<Node> sectionParent;
    Ref<CanvasGroup> canvasGroup;
};

} // namespace ZudOrivScreens
