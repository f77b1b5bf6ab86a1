#pragma once

#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"
#include "game/level_ui/styles/stylized_component.h"

class ParticleSystem;
class ProgressionTargetIndicator;
class Text;

/// One face of the pass bar: the stages, or the league. The bar shows one at a time, each in the pass's look.
class MenuBarField : public Component, public IStylizedComponentInitializer {
public:
    void Describe(Fields& fields) override;

    const std::vector<Ref<StylizedComponent>>& StylizedComponents() const override { return stylizedComponents; }
    void SetStylizedComponents(std::vector<Ref<StylizedComponent>> components) override {
        stylizedComponents = std::move(components);
    }
    /// The title, then every styled part in the look of the pass's template.
    void InitializeStylizedComponents() override;
    virtual void SetTitleText();

    ZudOrivMenuBar::MenuBarType Type() const { return menuBarType; }
    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    /// The bar this field belongs to, or null when the pass's button is of another kind.
    Ref<::ZudOrivMenuBar> ZudOrivMenuBar() const;

protected:
    Ref<Text> titleText;

private:
    ZudOrivMenuBar::MenuBarType menuBarType = ZudOrivMenuBar::MenuBarType::Classic;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
};

/// The bar's stages: the progress, and the next stage in small, with the gift that the introductory pass hands out.
class ProgressionField : public MenuBarField {
public:
    void Describe(Fields& fields) override;

    /// The preview of that stage, and the lock of a pass still locked.
    Task Initialize(int stageIndex);
    /// Where the previewed gift sits.
    Ref<Node> GiftParent() const;
    Ref<ProgressionTargetIndicator> TargetIndicator() const { return targetIndicator; }
    /// The shine goes along with what leaves the preview.
    void SetShineEffect(const Ref<Node>& targetTransform);
    /// The shine comes home once its last glints have faded; it does not wait for them itself.
    void ResetShineEffect();

private:
    Task ReturnShineEffect();

    Ref<ProgressionTargetIndicator> targetIndicator;
    Ref<ParticleSystem> shineEffect;
};
