/*
 * Shows a goal on a shape that covers part of the field, and blows the shape up when the count
 * runs out. UpdateScore writes the count and at 0 calls Pop, which lights the fuse; a timed call
 * then leads to BlowUp, where the burst plays, the node goes inactive and the covered units are
 * spawned. Once isLit is set, Pop does not run again and Punch no longer swells the bombs. Save
 * turns covered authoring objects into the records that BlowUp spawns.
 */
#include "game/level/content/goals/custom_shaped_listener.h"

#include "engine/physics/colliders.h"
#include "engine/render/polygon.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"
#include "engine/text/text.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/authoring/static_object.h"
#include "game/level/content/level_builder.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/catalogs/color_catalog.h"

REGISTER_TYPE(CustomShapedListener);

namespace {

constexpr float PUNCH_SCALE = 1.15f;
constexpr float BURSTING_SCALE = 1.5f;
constexpr float FUSE_LENGTH = 0.12f;
// Has to stay below BLOW_UP_SECONDS, so that the flash at 0.9 seconds comes before the burst at 1.
constexpr float FUSE_SECONDS = 0.9f;
constexpr float BLOW_UP_SECONDS = 1;
constexpr float FLASH_ALPHA = 0.5f;
// One way only: a full blink, up and down, takes 0.15 seconds.
constexpr float FLASH_SECONDS = 0.075f;

} // namespace

void CustomShapedListener::Describe(Fields& fields) {
    fields("gameZone", gameZone);
    fields("gameUnitPacks", gameUnitPacks);
    fields("coveredUnitDatas", coveredUnitDatas);
    fields.Required("badgeSpriteRenderer", badgeSpriteRenderer);
    fields.Required("spriteShapeRenderer", spriteShapeRenderer);
    fields.Required("bombs", bombs);
    fields.Required("countText", countText);
    fields.Required("sparks", sparks);
    fields.Required("sparksPosition", sparksPosition);
    fields.Required("light", light);
}

void CustomShapedListener::Start() {
    // The light starts invisible, so that the blinking in Pop rises from 0.
    light->SetAlpha(0);
    sparks->node->SetLocalPosition(sparksPosition->LocalPosition());
}

void CustomShapedListener::SetGoal(std::shared_ptr<Goal> value) {
    // Goes first, because the lines below read the goal that it sets.
    GoalListener::SetGoal(std::move(value));
    const UnitColor color = goal->GetGoalIdentity().color;
    // A bubble with a colour gets that colour's own picture; other units, and a bubble without a
    // colour, show their icon.
    const bool isOneColor = goal->unit->unitType == UnitType::Bubble && color != UnitColor::None;
    SetGoalSprite(isOneColor ? ColorCatalog::Instance()->GetCustomShapedListenerSprite(color) : goal->unit->GetIcon());
    countText->SetOutlineColor(ColorCatalog::Instance()->GetPadlockOutlineColor(color));
    SetSortingLayer("Wall");
}

void CustomShapedListener::SetSortingLayer(std::string_view sortingLayerName) {
    spriteShapeRenderer->SetSortingLayer(sortingLayerName);
}

void CustomShapedListener::SetGoalSprite(Sprite sprite) {
    ShowFitted(*badgeSpriteRenderer, std::move(sprite));
}

void CustomShapedListener::SetCountText(int count) {
    countText->SetText(std::to_string(count));
}

void CustomShapedListener::UpdateScore(int score) {
    // The text never goes below 0: scores of 3 and -1 show as 3 and 0.
    SetCountText(std::max(score, 0));
    if (score == 0) {
        Pop();
    }
}

float CustomShapedListener::GetGoalCompleteRatio() const {
    return FIELD_LISTENER_WEIGHT * goal->GetCompleteRatio();
}

Tween CustomShapedListener::FlyHere(const Ref<Node>& object, float duration) {
    // The aim is the badge, whose place is read once, when the flight is made.
    return Tween::Move(object, badgeSpriteRenderer->node->Position(), duration);
}

void CustomShapedListener::Punch() {
    // The last landing must not stop the swelling that it has just begun.
    if (!isLit && TryToSwell(bombs, PUNCH_SCALE)) {
        GoalListener::Punch();
    }
    PlaySound(SoundEffectType::UnitMovedToCustomShapedListener);
}

void CustomShapedListener::Pop() {
    // Sets the flag and tests its former value in one step, so a second call changes nothing.
    if (std::exchange(isLit, true)) {
        return;
    }
    sparks->Play();
    // A punch still under way would fight with the growth, so it is stopped and its scale undone
    // first.
    Tween::KillTarget(bombs);
    bombs->SetLocalScale(originalScale);
    Tween::Scale(bombs, BURSTING_SCALE, BLOW_UP_SECONDS).SetEase(Ease::InQuad);
    Tween::Fade(light, FLASH_ALPHA, FLASH_SECONDS).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    Tween::LocalMoveY(sparks, sparksPosition->LocalPosition().y - FUSE_LENGTH, FUSE_SECONDS);
    PlaySound(SoundEffectType::CustomShapedListenerBombPin);

    const auto flash = [this] {
        ObjectPoolController::Instance()->GetParticleEffect(ObjectType::CustomShapedListenerPopParticle_2,
                                                            bombs->Position());
    };
    Tween::DelayedCall(this, FUSE_SECONDS, flash).Unscaled();
    Tween::DelayedCall(this, BLOW_UP_SECONDS, [this] { BlowUp(); }).Unscaled();
}

void CustomShapedListener::BlowUp() {
    // The blinking loops without an end, so it has to be stopped by hand.
    Tween::KillTarget(light);
    PlayShapedBurst();
    sparks->Stop();
    // The shape is out of the way before the units that it covered appear.
    node->SetActive(false);
    LevelManager::Instance()->levelBuilder->SpawnStaticUnits(coveredUnitDatas);
    UnitsController::Instance()->CheckForSpawnListenerLimits(UnitType::None);
    PlaySound(SoundEffectType::TNTPop);
    PlaySound(SoundEffectType::CustomShapedListenerPop);
}

void CustomShapedListener::PlayShapedBurst() {
    const std::vector<Vec2> corners = Triangulate(node->Get<PolygonCollider>()->Points());
    std::vector<ParticleSettings::Triangle> mesh;
    // Corners come in threes: six make two triangles, from 0 and 3, and a remainder of one or two
    // is left out. Adding 2 to the index, rather than taking it from the size, keeps an empty list
    // from wrapping round.
    for (std::size_t first = 0; first + 2 < corners.size(); first += 3) {
        mesh.push_back({corners[first], corners[first + 1], corners[first + 2]});
    }
    const Ref<ParticleSystem> burst = ObjectPoolController::Instance()->GetParticleEffect(
        ObjectType::CustomShapedListenerPopParticle, node->Position());
    for (const Ref<ParticleSystem>& system : burst->node->GetAllInChildren<ParticleSystem>()) {
        system->Settings().mesh = mesh;
    }
}

void CustomShapedListener::AddNewGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit) {
    gameUnitPacks.push_back({std::move(gameUnit)});
}

void CustomShapedListener::RemoveGameUnitPackFromList(const std::shared_ptr<GameUnit>& gameUnit) {
    RemoveFirstPack(gameUnitPacks, gameUnit);
}

bool CustomShapedListener::GameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit) const {
    return HasPack(gameUnitPacks, gameUnit);
}

void CustomShapedListener::Save() {
    // Without this, a second save would replace the stored records with none.
    if (coveredUnits.empty()) {
        return;
    }
    std::vector<StaticObjectData> records;
    for (const Ref<LevelEditor::StaticObject>& unit : coveredUnits) {
        if (unit) {
            records.push_back(unit->ToData());
        }
    }
    ClearAllCoveredUnits(true);
    // Has to follow the clearing, which empties coveredUnitDatas as well.
    coveredUnitDatas = records;
}

void CustomShapedListener::ClearAllCoveredUnits(bool destroyObjects) {
    for (const Ref<LevelEditor::StaticObject>& unit : std::exchange(coveredUnits, {})) {
        // When false, the objects stay in the scene and are merely forgotten.
        if (destroyObjects) {
            DestroyImmediate(unit);
        }
    }
    coveredUnitDatas.clear();
}

void CustomShapedListener::SetActivePivot(bool isActive) {
    bombs->SetActive(isActive);
}
