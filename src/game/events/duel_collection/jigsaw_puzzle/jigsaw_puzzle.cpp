/*
 * Keeps the progress of a run of jigsaw pictures: which pieces each picture holds, which of them
 * were last seen, and whether its gift was taken. Won pieces enter through IncreaseEventScore,
 * fill the first unfinished picture and open the next one when needed. The counts, ratios and
 * claimable gifts are worked out from that one list on each call, so nothing else has to be kept
 * in step. Initialize reads the list from the event record, and GetEventData writes it back.
 */
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle.h"

#include "engine/core/json.h"
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle_ui_controller.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/game_unit_spawn_conditions.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/menu/flow/menu_offers.h"

REGISTER_TYPE(InGameEvents::JigsawPuzzle);

namespace InGameEvents {

namespace {

/// The simple utility: every field is written.
constexpr JsonMode DATA_MODE = JsonMode::Plain;
/// The missing pieces are always drawn in the same order for the same gaps.
constexpr int PIECE_ORDER_SEED = 0;
// Indexed by picture, so the first gives 100 gold and the third 500.
constexpr std::array GIFT_GOLD{100, 200, 500};

} // namespace

void PuzzleData::Describe(Fields& fields) {
    fields("isGiftCollected", isGiftCollected);
    fields("collectedPieces", collectedPieces);
    fields("lastSeenPieces", lastSeenPieces);
}

void JigsawPuzzle::JigsawPuzzleData::Describe(Fields& fields) {
    fields("puzzlesData", puzzlesData);
}

void JigsawPuzzle::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields("requiredLevelIndexToIntroduce", requiredLevelIndexToIntroduce);
    fields.Required("collectIndicatorIcon", collectIndicatorIcon);
    fields.Required("relatedGameUnit", relatedGameUnit);
    fields.Required("gameUnitSpawnConditions", gameUnitSpawnConditions);
    fields.Required("puzzlesSprites", puzzlesSprites);
}

// A record the base turns down is still usable if it holds at least one collected piece, so that
// progress is not dropped. Data that can't be read as a record counts as having none.
bool JigsawPuzzle::IsInGameEventDataUsable(const InGameEventData& record) const {
    if (InGameEvent::IsInGameEventDataUsable(record)) {
        return true;
    }
    const auto data = Json::TryRead<JigsawPuzzleData>(record.eventSpecificData);
    return data && std::ranges::any_of(data->puzzlesData,
                                       [](const PuzzleData& puzzle) { return !puzzle.collectedPieces.empty(); });
}

const EventRecordRule recordRule(InGameEventType::JigsawPuzzle,
                                 QZPlayerPrefs::ReadsAsRecord<JigsawPuzzle::JigsawPuzzleData>);

void JigsawPuzzle::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    puzzlesData = Json::TryRead<JigsawPuzzleData>(record.eventSpecificData).value_or(JigsawPuzzleData()).puzzlesData;
    // An empty or unreadable record still yields one picture without pieces, so a started run has
    // a current picture to fill.
    if (puzzlesData.empty()) {
        puzzlesData.emplace_back();
    }
}

InGameEventData JigsawPuzzle::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(JigsawPuzzleData{puzzlesData}, DATA_MODE);
    return record;
}

void JigsawPuzzle::SaveEventData() const {
    InGameEventSystem::Instance()->SaveEventDatas();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// Spawned units count along with the collected pieces, so that no more appear than the pictures
// can take. With three pictures of nine pieces, 25 collected and 2 spawned make 27, and spawning
// stops. Below that limit the spawner's own conditions decide.
bool JigsawPuzzle::ReadyToSpawnObject() {
    if (CollectedPiecesCount() + SpawnConditions().spawnedGameUnitCount >=
        TotalPuzzleCount() * PIECE_COUNT_EACH_PUZZLE) {
        return false;
    }
    return ISpawner::ReadyToSpawnObject();
}

void JigsawPuzzle::IncreaseEventScore(int value) {
    if (CanScoreBeIncreased()) {
        CollectJigsawPart(value);
    }
}

// Deals the pieces out picture by picture, carrying what is left over to the next. With nine
// pieces to a picture, 7 held and 4 won, the first round adds 2 and completes the picture, and the
// second opens a new one with the other 2. The list grows only here, one picture at a time, and
// never past the total.
void JigsawPuzzle::CollectJigsawPart(int collectedCount) {
    int remaining = collectedCount;
    while (remaining > 0) {
        auto target = std::ranges::find_if(puzzlesData, [](const PuzzleData& puzzle) {
            return std::ssize(puzzle.collectedPieces) < PIECE_COUNT_EACH_PUZZLE;
        });
        if (target == puzzlesData.end()) {
            // Pieces beyond the last picture, which only gift tokens can bring, have nowhere to go.
            if (std::ssize(puzzlesData) >= TotalPuzzleCount()) {
                break;
            }
            target = puzzlesData.insert(puzzlesData.end(), PuzzleData());
        }
        // Drawing only from the gaps keeps a piece from being added twice, which matters because a
        // picture counts as complete by the number of its pieces, not by which they are.
        std::vector<int> missing;
        for (int piece = 0; piece < PIECE_COUNT_EACH_PUZZLE; ++piece) {
            if (std::ranges::find(target->collectedPieces, piece) == target->collectedPieces.end()) {
                missing.push_back(piece);
            }
        }
        Extensions::Shuffle(missing, PIECE_ORDER_SEED);
        const int added = std::min(static_cast<int>(missing.size()), remaining);
        target->collectedPieces.insert(target->collectedPieces.end(), missing.begin(), missing.begin() + added);
        if (IsPuzzleCompleted(CurrentPuzzleIndex())) {
            SetClaimImageVisible(true);
        }
        remaining -= added;
        if (std::ssize(puzzlesData) == TotalPuzzleCount() && IsPuzzleCompleted(CurrentPuzzleIndex())) {
            break;
        }
    }
    // Saved once after the loop, so a win that spans two pictures is stored as a whole.
    SaveEventData();
}

// Only marks the gift as taken and saves. It checks neither that the picture is complete nor that
// the gift is still open, and it hands out no gold, so those are up to the caller.
void JigsawPuzzle::CollectPuzzleGift(int puzzleIndex) {
    if (puzzleIndex < 0 || puzzleIndex >= std::ssize(puzzlesData)) {
        return;
    }
    puzzlesData[puzzleIndex].isGiftCollected = true;
    SaveEventData();
}

// Changes the list in memory without saving it; the new state is stored with the next save of the
// event.
void JigsawPuzzle::RefreshLastSeenParts(int puzzleIndex) {
    if (puzzleIndex >= 0 && puzzleIndex < std::ssize(puzzlesData)) {
        puzzlesData[puzzleIndex].lastSeenPieces = puzzlesData[puzzleIndex].collectedPieces;
    }
}

// A tutorial that is ready goes first. After that, only a completed event with a gift still to
// claim asks to be shown.
bool JigsawPuzzle::IsReadyToShow() {
    if (IsReadyToActivateTutorial().isReady) {
        return false;
    }
    return eventState == InGameEventState::Completed && ClaimableGiftCount() > 0;
}

void JigsawPuzzle::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    const Ref<JigsawPuzzleEvent::JigsawPuzzleUIController> controller = jigsawPuzzleUIController();
    if (check == MenuCheck::OtherEvents && controller && IsReadyToShow()) {
        offers.Add("JigsawPuzzle", controller->JigsawPuzzlePanel());
    }
}

void JigsawPuzzle::DisableEvent(bool saveEventDataToCloud) {
    // The ratio is built from the list of pictures, so it has to be logged before the list is
    // cleared below. One gift taken out of three is logged as 33.
    LogEventCompleteWithDelay(std::trunc(GetEventCompleteRatio() * 100));
    InGameEvent::DisableEvent(saveEventDataToCloud);
    // The run index wraps with the pictures, so that the runs go round them. The base adds one more.
    const int total = TotalPuzzleCount();
    // With three pictures, index 2 becomes -1 and index 0 stays 0, which the added one turns into
    // 0 and 1. A total of zero leaves the index alone, as the remainder can't be taken.
    eventIndex = total == 0 ? eventIndex : (eventIndex + 1) % total - 1;
    puzzlesData.clear();
    CloseRun(saveEventDataToCloud);
}

Ref<JigsawPuzzleEvent::JigsawPuzzleUIController> JigsawPuzzle::jigsawPuzzleUIController() const {
    return uiController.As<JigsawPuzzleEvent::JigsawPuzzleUIController>();
}

Sprite JigsawPuzzle::TokenIcon() const {
    return relatedGameUnit ? relatedGameUnit->GetIcon() : Sprite();
}

int JigsawPuzzle::CollectedGiftCount() const {
    return static_cast<int>(std::ranges::count_if(puzzlesData, &PuzzleData::isGiftCollected));
}

int JigsawPuzzle::CollectedPiecesCount() const {
    int count = 0;
    for (const PuzzleData& puzzle : puzzlesData) {
        count += static_cast<int>(puzzle.collectedPieces.size());
    }
    return count;
}

int JigsawPuzzle::ClaimableGiftCount() const {
    return static_cast<int>(std::ranges::count_if(puzzlesData, [](const PuzzleData& puzzle) {
        return std::ssize(puzzle.collectedPieces) == PIECE_COUNT_EACH_PUZZLE && !puzzle.isGiftCollected;
    }));
}

// Counts by the pieces last seen instead of those held. A picture with nine pieces, eight of them
// seen, is in ClaimableGiftCount but not here, so the difference between the two is the gifts that
// became ready since the last look.
int JigsawPuzzle::LastSeenClaimableGiftCount() const {
    return static_cast<int>(std::ranges::count_if(puzzlesData, [](const PuzzleData& puzzle) {
        return std::ssize(puzzle.lastSeenPieces) == PIECE_COUNT_EACH_PUZZLE && !puzzle.isGiftCollected;
    }));
}

// Measured in gifts taken, not in pieces, so a full picture with its gift unclaimed adds nothing
// yet.
float JigsawPuzzle::GetEventCompleteRatio() const {
    return TotalPuzzleCount() == 0 ? 0
                                   : static_cast<float>(CollectedGiftCount()) / static_cast<float>(TotalPuzzleCount());
}

// Null for a picture that has not been opened yet, which the queries below turn into false or
// zero. The pointer leads into the list and must not be kept across a change to it.
const PuzzleData* JigsawPuzzle::Puzzle(int index) const {
    return index >= 0 && index < std::ssize(puzzlesData) ? &puzzlesData[index] : nullptr;
}

bool JigsawPuzzle::IsPuzzleCompleted(int index) const {
    const PuzzleData* puzzle = Puzzle(index);
    return puzzle && std::ssize(puzzle->collectedPieces) == PIECE_COUNT_EACH_PUZZLE;
}

bool JigsawPuzzle::IsPuzzleGiftCollected(int index) const {
    const PuzzleData* puzzle = Puzzle(index);
    return puzzle && puzzle->isGiftCollected;
}

int JigsawPuzzle::GetPuzzlePieceCount(int index) const {
    const PuzzleData* puzzle = Puzzle(index);
    return puzzle ? static_cast<int>(puzzle->collectedPieces.size()) : 0;
}

float JigsawPuzzle::GetPuzzleCompleteRatio(int index) const {
    if (!Puzzle(index)) {
        return 0;
    }
    return IsPuzzleCompleted(index) ? 1 : static_cast<float>(GetPuzzlePieceCount(index)) / PIECE_COUNT_EACH_PUZZLE;
}

// A given count replaces the stored one, so a caller can ask for the ratio at another number of
// pieces. It is not clamped to 1.
float JigsawPuzzle::GetCurrentPuzzleCompleteRatio(std::optional<int> count) const {
    const int pieces = count.value_or(puzzlesData.empty() ? 0 : GetPuzzlePieceCount(CurrentPuzzleIndex()));
    return static_cast<float>(pieces) / PIECE_COUNT_EACH_PUZZLE;
}

Sprite JigsawPuzzle::GetSprite(std::optional<int> index) const {
    if (puzzlesSprites.empty()) {
        return {};
    }
    // Without an index the run's own number picks the picture: run 4 of three pictures shows
    // picture 1.
    return puzzlesSprites.at(index.value_or(eventIndex % TotalPuzzleCount()));
}

// An index outside the gold table gives a gift made from an empty list, not a null.
std::shared_ptr<Gifts::Gift> JigsawPuzzle::GetGift(int index) {
    Gifts::ConsumableItems items;
    if (index >= 0 && index < std::ssize(GIFT_GOLD)) {
        items.push_back(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, GIFT_GOLD[index]));
    }
    return Gifts::Gift::Of(items);
}

} // namespace InGameEvents
