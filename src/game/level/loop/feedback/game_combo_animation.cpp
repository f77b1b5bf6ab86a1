/*
 * Sums the scores of successive firings and shows a banner when the sum passes the threshold of a
 * configured entry. Each increase looks for the first entry that qualifies, which supplies the
 * color, trigger and messages. The combo level only climbs until a reset, and both the repeat
 * counter and the queue of unseen messages belong to the current level.
 */
#include "game/level/loop/feedback/game_combo_animation.h"

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/particles/particle_system.h"
#include "game/foundation/extensions/collections.h"
#include "game/level/loop/feedback/in_game_character_controller.h"
#include "game/level/loop/game_manager.h"

namespace {

constexpr int MAX_SCORE_PER_FIRING = 25;

} // namespace

void GameComboAnimation::GameComboData::Describe(Fields& fields) {
    fields("repeatabilityCount", repeatabilityCount);
    fields("level", level);
    fields("score", score);
    fields("color", color);
    fields.Required("trigger", trigger);
    fields.Required("messages", messages);
}

void GameComboAnimation::Describe(Fields& fields) {
    fields.Required("animator", animator);
    fields.Required("text", text);
    fields.Required("explosionParticleSystem", explosionParticleSystem);
    fields.Required("fireworkParticleSystem", fireworkParticleSystem);
    fields("gameComboDatas", gameComboDatas);
}

void GameComboAnimation::IncreaseScore(int value) {
    // After a win the combo is neither raised nor reset.
    if (GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) {
        return;
    }
    if (value < 1) {
        Reset();
        return;
    }
    // One firing adds at most 25: a pop of 40 takes a score of 10 to 35, not 50.
    score += std::min(value, MAX_SCORE_PER_FIRING);
    PlayAnimation();
}

void GameComboAnimation::Reset() {
    score = 0;
    repeatIndex = 0;
    comboLevel = 0;
    cachedMessages.clear();
}

void GameComboAnimation::PlayAnimation() {
    const auto data = std::ranges::find_if(gameComboDatas, [this](const GameComboData& entry) {
        const bool mayRepeat = entry.level == comboLevel && repeatIndex < entry.repeatabilityCount;
        // The threshold must be exceeded, so an entry with score 20 needs 21. Higher levels
        // qualify at once, the current level only while repeats remain, and lower levels not at
        // all. As the first match wins, the order of the list matters.
        return entry.score < score && (entry.level > comboLevel || mayRepeat);
    });
    if (data == gameComboDatas.end()) {
        return;
    }
    if (data->level > comboLevel) {
        // Leftover messages must go, or GetNextMessage would show them under the new level's
        // banner.
        cachedMessages.clear();
        repeatIndex = 0;
        comboLevel = data->level;
    }
    ++repeatIndex;
    // Even levels, 0 included, also ask for a mascot reaction, which plays only if the mascot is
    // idle.
    if (comboLevel % 2 == 0) {
        const auto& mascot = InGameCharacterController::Instance();
        Random::Range(0, 2) == 0 ? mascot->LookingBubbles() : mascot->Surprised();
    }
    ShowBanner(*data);
}

void GameComboAnimation::ShowBanner(const GameComboData& data) {
    text->SetPhrase(GetNextMessage(data.messages).key);
    text->SetOutlineColor(data.color);
    explosionParticleSystem->Settings().SetStartColor(data.color);
    fireworkParticleSystem->Settings().SetStartColor(data.color, Color::White());
    // Stopping and rebinding first lets a new banner start over while the last one is still
    // running.
    explosionParticleSystem->Stop();
    explosionParticleSystem->Play();
    animator->Rebind();
    animator->SetTrigger(data.trigger);
}

PhraseKey GameComboAnimation::GetNextMessage(const std::vector<PhraseKey>& messages) {
    // Messages are dealt like a shuffled deck: each entry comes up once before the full list is
    // shuffled again. The list must not be empty, or at would throw.
    if (cachedMessages.empty()) {
        cachedMessages = messages;
        Extensions::ShuffleWithoutSeed(cachedMessages);
    }
    const PhraseKey next = cachedMessages.at(0);
    cachedMessages.erase(cachedMessages.begin());
    return next;
}

REGISTER_TYPE(GameComboAnimation);
