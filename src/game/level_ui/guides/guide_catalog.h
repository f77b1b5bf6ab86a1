#pragma once

#include "engine/render/sprite.h"
#include "game/foundation/catalog.h"

/// The introduction of one thing that a level can hold.
class Guide : public Object {
public:
    void Describe(Fields& fields) override;

    const std::string& GetID() const { return id; }
    int GetPriority() const { return priority; }
    const Sprite& GetSprite() const { return guideSprite; }
    /// These are empty when the phrase is missing. The description stresses words with square brackets.
    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;

    /// A unit's id, the name of a unit type or lock, or "Padlock", "CustomShapedListener", "Itemlock" or "Impervious".
    std::string id;
    /// The highest of a level is shown.
    int priority = 0;
    std::string guideText;
    std::string guideDescriptionText;
    Sprite guideSprite;
};

/// All guides. A new piece adds its own in a file under catalogs/level_ui/GuideCatalog/.
class GuideCatalog : public SingletonScriptableObject<GuideCatalog> {
public:
    void Describe(Fields& fields) override;

    /// The first guide with the id, or null when there is none or it lacks a name or a description.
    std::shared_ptr<Guide> TryToGetGuide(std::string_view id) const;
    bool IsGuideAvailable(std::string_view id) const { return TryToGetGuide(id) != nullptr; }
    bool IsCatalogContainsID(std::string_view id) const { return Find(id) != nullptr; }

    std::vector<std::shared_ptr<Guide>> guides;

private:
    std::shared_ptr<Guide> Find(std::string_view id) const;
};
