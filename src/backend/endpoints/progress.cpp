/*
 * Stores and returns what the game saves of a player's progress: data records, scores by type, and
 * the legendary score. Records and scores arrive in batches that are applied one by one through
 * the model, after which the answer is read back from the world. The legendary score is a running
 * total, kept in the player's own row.
 */
#include "backend/model/progress.h"

#include "backend/endpoints/answers.h"
#include "backend/endpoints/groups.h"

namespace backend {
namespace {

// Types from 0 up to and including this one are accepted.
constexpr int LAST_RECORD_TYPE = 11;

Json UpdateUserData(Call& call) {
    const std::string& playerId = call.Caller().id;
    // Must be read before the loop, since the limit below needs the size from before this upload.
    const std::int64_t bytesBefore = UserDataBytes(call.world, playerId);
    for (const Input& record : call.Body().Items()) {
        const Input value = record["userDataValue"];
        // A missing value is passed on as nothing, which is distinct from an empty text.
        SaveUserRecord(call.world, playerId, record["dataType"].Int(0, LAST_RECORD_TYPE),
                       value.IsGiven() ? std::optional(value.Text(Input::ANY_LENGTH)) : std::nullopt);
    }
    // Runs once, after the whole batch, so the records are judged together and not one at a time.
    LimitUserData(call.world, call.Caller(), bytesBefore);
    call.NoteSave();
    return {{"userId", playerId}, {"userDataList", UserDataJson(call.world, playerId)}};
}

/// No types stand for all.
Json ScoresJson(const Call& call, const std::set<int>& types) {
    const std::map<int, int> scores = Scores(call.world, call.Caller().id);
    Json list = Json::array();
    // Walks the known names, so a type that the player has no score for is left out, not sent as
    // 0.
    for (const auto& [name, type] : SCORE_TYPES) {
        if (scores.contains(type) && (types.empty() || types.contains(type))) {
            list.push_back({{"key", name}, {"value", scores.at(type)}, {"adminChange", false}});
        }
    }
    return {{"scores", list}};
}

Json GetUserScore(Call& call) {
    std::set<int> types;
    for (const Input& type : call.QueryList("scoreTypes")) {
        types.insert(type.Int());
    }
    return ScoresJson(call, types);
}

Json UpdateUserScore(Call& call) {
    const Input body = call.OwnBody();
    const Operation operation = body["operationType"].Choice(Operation::Set);
    for (const Input& score : body["scores"].Items()) {
        const auto type = SCORE_TYPES.find(score["key"].Text());
        Require(type != SCORE_TYPES.end(), Status::BadRequest, "There is no such score type.");
        ChangeScore(call.world, call.Caller().id, type->second, operation, score["value"].Int());
    }
    call.NoteSave();
    return ScoresJson(call, {});
}

Json AddUserLegendaryScore(Call& call) {
    const Player& player = call.Caller();
    // The upper bound shrinks as the total grows, so the sum cannot overflow: a player 100 below
    // the highest number can add 100 at most.
    const int score =
        player.legendaryScore + call.OwnBody()["legendaryScore"].Int(0, Input::INT_HIGHEST - player.legendaryScore);
    call.world.db.Run("UPDATE players SET legendary_score = ? WHERE id = ?", {score, player.id});
    return {{"userLegendaryInfo", {{"userId", player.id}, {"legendaryScore", score}}}};
}

} // namespace

Endpoints ProgressEndpoints() {
    return {
        {"PUT", "/api/UserData/UpdateUserData", UpdateUserData},
        {"GET", "/api/UserScore/GetUserScore", GetUserScore},
        {"PUT", "/api/UserScore/UpdateUserScore", UpdateUserScore},
        {"POST", "/api/UserScore/AddUserLegendaryScore", AddUserLegendaryScore},
    };
}

} // namespace backend
