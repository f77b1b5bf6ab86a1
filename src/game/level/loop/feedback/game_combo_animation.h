#pragma once

#include "engine/text/text.h"

class Animator;
class ParticleSystem;

/// Adds up what a chain of boosters pops, and praises it with ever stronger banners.
class GameComboAnimation : public Component {
public:
    struct GameComboData {
        void Describe(Fields& fields);

        /// How many banners it may show while the combo stays on its level.
        int repeatabilityCount = 1;
        int level = 0;
        /// What the combo must exceed.
        int score = 0;
        Color color;
        std::string trigger;
        std::vector<PhraseKey> messages;
    };

    void Describe(Fields& fields) override;

    /// A firing that popped nothing ends the combo.
    void IncreaseScore(int value);
    void Reset();
    int ComboLevel() const { return comboLevel; }

private:
    void PlayAnimation();
    void ShowBanner(const GameComboData& data);
    PhraseKey GetNextMessage(const std::vector<PhraseKey>& messages);

    Ref<Animator> animator;
    Ref<Text> text;
    Ref<ParticleSystem> explosionParticleSystem;
    Ref<ParticleSystem> fireworkParticleSystem;
    /// The first that qualifies is shown.
    std::vector<GameComboData> gameComboDatas;

    int score = 0;
    int repeatIndex = 0;
    int comboLevel = 0;
    /// This level's messages that have not been shown yet.
    std::vector<PhraseKey> cachedMessages;
};
