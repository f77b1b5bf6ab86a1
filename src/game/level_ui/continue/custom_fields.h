#pragma once

#include "engine/assets/prefab.h"
#include "game/level_ui/continue/continue_fields.h"

/// The page on which a live event or a streak warns of what giving up would cost it. A subclass fills it.
class ContinuePanelCustomField : public ContinuePanelField {
public:
    virtual void Initialize();

protected:
    /// As in "3/10".
    static std::string Progress(int count, int target);
};

/// An event or streak that has such a page. For `Object`s.
class IDisplayInCustomField {
public:
    virtual ~IDisplayInCustomField() = default;
    virtual bool IsReadyToShowCustomFieldInContinuePanel() const = 0;

    /// Made on first use.
    Ref<ContinuePanelCustomField> GetCustomField(const AnyNode& parent);

protected:
    Prefab continuePanelCustomFieldPrefab;

private:
    Ref<ContinuePanelCustomField> continuePanelCustomField;
};
