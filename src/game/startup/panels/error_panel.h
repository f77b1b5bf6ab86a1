#pragma once

#include "game/startup/assets/download_operation_result.h"
#include "game/ui/panels/panel.h"

/// Reports a failed download of the season pass, and tries it again. The prefab startup/error_panel.
class ErrorPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    using Panel::Initialize;
    void Initialize(DownloadOperationResult errorType);
    /// Results other than a want of connection or space leave the panel as it is.
    void SetUI(DownloadOperationResult errorType);

private:
    void ShowError(const std::string& phraseGroup, const Sprite& icon);
    void Retry();

    Ref<Text> headerText;
    Ref<Text> descriptionText;
    Ref<Text> actionButtonText;
    Ref<Image> errorIcon;
    Sprite connectionErrorIcon;
    Sprite freeSpaceErrorIcon;
};
