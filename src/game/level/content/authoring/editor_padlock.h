#pragma once

#include "engine/render/sprite.h"
#include "game/level/content/records/padlock_data.h"

class SpriteRenderer;
class Text;

namespace LevelEditor {

class Chain;
class ChainObject;

/// The picture that marks a lock for one kind of unit while a level is authored.
struct PadlockImage {
    void Describe(Fields& fields);

    std::string levelUnitID;
    Sprite padlockSprite;
};

/// Marks a padlock while a level is authored, with the chains that it holds.
class Padlock : public Component {
public:
    void Describe(Fields& fields) override;

    /// The record from which the lock is built in play.
    PadlockData ToData() const;

    PadlockType padlockType = PadlockType::Default;
    Ref<GameZone> gameZone;
    /// Only the first counts.
    std::vector<GameUnitPack> gameUnitPacks;
    Sprite defaultPadlockSprite;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Text> valueText;
    std::vector<Ref<Chain>> chains;
    std::vector<Ref<ChainObject>> chainObjects;
    Vec2 cachedPosition{0};
};

/// Marks an item lock, which shows the item that it waits for.
class Itemlock : public Padlock {
public:
    void Describe(Fields& fields) override;

    Ref<SpriteRenderer> targetUnitIcon;
    std::vector<Ref<Node>> chainPoints;
};

} // namespace LevelEditor
