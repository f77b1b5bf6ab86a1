/*
 * Shows the footer of one environment at a time, as an instantiated prefab when the template has
 * one and otherwise as a sprite on this node.
 */
#include "game/level/content/authoring/footer_object.h"

#include "game/ui/catalogs/game_ui_template_catalog.h"

REGISTER_TYPE(LevelEditor::FooterObject);

namespace LevelEditor {

void FooterObject::SetFooter(EnvironmentType environment) {
    if (environmentType == environment) {
        return;
    }
    // Comes before the assignment, because Clear also empties environmentType.
    Clear();
    environmentType = environment;
    const GameUiTemplate& look = GameUiTemplateCatalog::Instance()->GetTemplate(environment);
    if (!look.footer) {
        node->GetOrAdd<SpriteRenderer>()->SetSprite(look.footerSprite);
        return;
    }
    footer = Instantiate(look.footer, node);
    for (const Ref<SpriteRenderer>& renderer : footer->GetAllInChildren<SpriteRenderer>()) {
        renderer->SetSortingLayer("UI");
    }
}

void FooterObject::Clear() {
    DestroyImmediate(footer);
    node->GetOrAdd<SpriteRenderer>()->SetSprite({});
    // With no environment remembered, the same one can be shown again.
    environmentType.reset();
}

} // namespace LevelEditor
