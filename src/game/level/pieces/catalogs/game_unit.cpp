/*
 * Fills a template from its asset and applies it to pieces: its sprites go to the renderers it is
 * given, its style through an optional styler. When a template is a field of something else, the
 * codec at the end stores just its id and finds the shared object again through `GameUnitCatalog`,
 * which must therefore be loaded first.
 */
#include "game/level/pieces/catalogs/game_unit.h"

#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/catalogs/unit_styler.h"
#include "game/level/pieces/unit.h"

namespace {

constexpr float LIGHT_EFFECT_GAMMA = 0.23f;

void Show(const Ref<SpriteRenderer>& renderer, const Sprite& sprite) {
    if (renderer) {
        renderer->SetSprite(sprite);
    }
}

} // namespace

void GameUnit::Describe(Fields& fields) {
    fields.Required("unitID", unitID);
    fields.Required("unitType", unitType);
    fields("unitColor", unitColor);
    fields("boosterType", boosterType);
    fields("unitDefaultLives", unitDefaultLives);
    fields("maskSprite", maskSprite);
    fields("icon", icon);
    fields("mainSprite", mainSprite);
    fields("innerSprite", innerSprite);
    fields("lightSprite", lightSprite);
    fields("arrowSprite", arrowSprite);
    fields("blurredSprite", blurredSprite);
    fields("kinematicPinSprite", kinematicPinSprite);
    fields("particleMainColor", particleMainColor);
    fields("particleAltColor", particleAltColor);
    fields("waterColor", waterColor);
    fields("waterTopColor", waterTopColor);
    fields("styler", styler);
    fields("usageType", usageType);
}

UnitIdentity GameUnit::GetUnitIdentity() const {
    // A template always stands for an unlocked piece with its full lives; the catalog files it
    // under this identity.
    return {unitType, unitColor, UnitState::Unlocked, boosterType, unitDefaultLives};
}

Color GameUnit::GetLightEffectColor() const {
    // An exponent below 1 lifts dark channels the most: 0.1 becomes about 0.59 and 0.5 about 0.85,
    // while 0 and 1 stay as they are. The particle colour's alpha is not used.
    const auto lighten = [](float channel) { return std::pow(channel, LIGHT_EFFECT_GAMMA); };
    return {lighten(particleMainColor.r), lighten(particleMainColor.g), lighten(particleMainColor.b), 1};
}

void GameUnit::SetSprites(const Ref<SpriteRenderer>& mainRenderer, const Ref<SpriteRenderer>& innerRenderer,
                          const Ref<SpriteRenderer>& iconRenderer) const {
    Show(mainRenderer, mainSprite);
    Show(innerRenderer, innerSprite);
    // Passes `icon` as it is, without the fallback to the body that `GetIcon` has.
    Show(iconRenderer, icon);
}

void GameUnit::SetStyle(const Ref<Unit>& unit) const {
    if (styler) {
        // A template with a styler may only be applied to a piece that implements `IStylizable`,
        // as the cast is used unchecked.
        styler->SetStyle(unit, unit.As<IStylizable>()->Style());
    }
}

void Codec<std::shared_ptr<GameUnit>>::Read(std::shared_ptr<GameUnit>& target, const Value& value, const Coding&) {
    target = value.IsNull() ? nullptr : GameUnitCatalog::Instance()->GetGameUnit(value.AsText());
    // A null value is a valid empty field; only an id that was given and not found is an error.
    if (!target && !value.IsNull()) {
        value.Fail(fmt::format("the unit catalog has no \"{}\"", value.AsText()));
    }
}

Value Codec<std::shared_ptr<GameUnit>>::Write(const std::shared_ptr<GameUnit>& source, const Coding&) {
    return source ? Value(source->unitID) : Value();
}
