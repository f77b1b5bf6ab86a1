/*
 * Connects the settings screen's buttons to the stored settings. Each button press toggles one
 * setting and redraws all switches from the settings themselves, so the screen keeps no copy of
 * its own. For music and sound the audio player is then told to look at the new value.
 */
#include "game/foundation/settings/game_settings_controller.h"

#include "engine/core/fields.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/settings/settings.h"

REGISTER_TYPE(GameSettingsController);

void GameSettingsController::Describe(Fields& fields) {
    fields.Required("toggleButtons", toggleButtons);
    fields.Required("hapticButton", hapticButton);
    fields.Operation("ChangeMusicSetting", [this] { ChangeMusicSetting(); });
    fields.Operation("ChangeSoundSetting", [this] { ChangeSoundSetting(); });
    fields.Operation("ChangeHapticSetting", [this] { ChangeHapticSetting(); });
}

void GameSettingsController::Initialize() {
    // The haptic button is hidden on this screen, though its setting and switch are handled like
    // the others.
    hapticButton->SetActive(false);
    ShowSwitches();
}

void GameSettingsController::ChangeMusicSetting() {
    Settings::Instance()->ToggleSetting(Settings::SettingType::Music);
    ShowSwitches();
    // Comes after the toggle, so that the check meets the new value.
    SoundAndMusic::Instance()->CheckMusicSettings();
}

void GameSettingsController::ChangeSoundSetting() {
    Settings::Instance()->ToggleSetting(Settings::SettingType::Sound);
    ShowSwitches();
    SoundAndMusic::Instance()->CheckSoundSettings();
}

void GameSettingsController::ChangeHapticSetting() {
    Settings::Instance()->ToggleSetting(Settings::SettingType::Haptic);
    ShowSwitches();
}

void GameSettingsController::ShowSwitches() {
    const Ref<Settings> settings = Settings::Instance();
    // The order must match toggleButtons: music, sound, haptic. That list needs at least three
    // entries, each with a child named "TurnOff".
    const std::array switches{settings->IsMusicActive(), settings->IsSoundActive(), settings->IsHapticActive()};
    for (std::size_t index = 0; index < switches.size(); ++index) {
        // The child marks the off state, so it is shown exactly when the setting is inactive.
        toggleButtons[index]->Find("TurnOff")->SetActive(!switches[index]);
    }
}
