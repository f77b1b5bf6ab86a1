#pragma once

#include "engine/scene/component.h"

class Text;

/// The stand-in store's question whether to buy, over everything else: the prefab standins/store_sheet.
class StoreSheet : public Component {
public:
    /// Shows a sheet until the player has answered; true to buy.
    static TaskOf<bool> Ask(std::string title, std::string priceText);

    void Describe(Fields& fields) override;

private:
    Ref<Text> titleText;
    Ref<Text> priceText;
    std::optional<bool> answer;
};
