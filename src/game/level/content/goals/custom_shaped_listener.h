#pragma once

#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/records/static_object.h"

class GameZone;
class ParticleSystem;
class SpriteRenderer;
class SpriteShape;
class Text;

namespace LevelEditor {
class StaticObject;
}

/// A slab of any shape with a bundle of bombs on it. At zero it blows up, and the units that it covered appear.
class CustomShapedListener : public GoalListener {
public:
    void Describe(Fields& fields) override;

    void SetGoal(std::shared_ptr<Goal> value) override;
    void SetGoalSprite(Sprite sprite) override;
    void UpdateScore(int score) override;
    float GetGoalCompleteRatio() const override;
    void Punch() override;
    void SetSortingLayer(std::string_view sortingLayerName);
    void SetCountText(int count);
    void Pop();

    /// For authoring.
    void BindToGameZone(Ref<GameZone> zone) { gameZone = std::move(zone); }
    void AddNewGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit);
    void RemoveGameUnitPackFromList(const std::shared_ptr<GameUnit>& gameUnit);
    bool GameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit) const;
    void AddUnit(Ref<LevelEditor::StaticObject> unit) { coveredUnits.push_back(std::move(unit)); }
    /// Turns the covered scene objects into records.
    void Save();
    void ClearAllCoveredUnits(bool destroyObjects);
    void SetActivePivot(bool isActive);

    Ref<GameZone> gameZone;
    /// Only the first counts.
    std::vector<GameUnitPack> gameUnitPacks;
    std::vector<StaticObjectData> coveredUnitDatas;

protected:
    void Start() override;
    Tween FlyHere(const Ref<Node>& object, float duration) override;

private:
    void BlowUp();
    void PlayShapedBurst();

    Ref<SpriteRenderer> badgeSpriteRenderer;
    Ref<SpriteShape> spriteShapeRenderer;
    Ref<Node> bombs;
    Ref<Text> countText;
    Ref<ParticleSystem> sparks;
    Ref<Node> sparksPosition;
    Ref<SpriteRenderer> light;
    std::vector<Ref<LevelEditor::StaticObject>> coveredUnits;
    bool isLit = false;
};
