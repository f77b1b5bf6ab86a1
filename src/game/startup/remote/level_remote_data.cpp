/*
 * Names the fields through which the level tuning is read, from the version range down to single
 * unit packs. Each Describe covers its own struct, and nested lists use that of their elements.
 */
#include "game/startup/remote/level_remote_data.h"

#include "game/level/content/level_rank.h"
#include "game/level/pieces/unit_identity.h"

// With a value of 5, an omitted concurrentValue becomes 5 and a given 2 stays 2. Describe does not
// apply this rule.
GameUnitPackData::GameUnitPackData(std::string id, UnitState unitState, int value, int concurrentValue)
    : ID(std::move(id)), unitState(unitState), value(value),
      concurrentValue(concurrentValue == 0 ? value : concurrentValue) {}

void GameUnitPackData::Describe(Fields& fields) {
    fields("ID", ID);
    fields("unitState", unitState);
    fields("value", value);
    fields("concurrentValue", concurrentValue);
}

void GameUnitSpawnerData::Describe(Fields& fields) {
    fields("gameUnitLimit", gameUnitLimit);
    fields("packDatas", packDatas);
    fields("limitedPackDatas", limitedPackDatas);
}

void LevelRemoteData::Describe(Fields& fields) {
    fields("lvl", lvl);
    fields("rank", rank);
    fields("move", move);
    fields("per25", per25);
    fields("med", med);
    fields("per75", per75);
    fields("td", td);
    fields("goals", goals);
    fields("spawnerDatas", spawnerDatas);
}

void LevelRemoteDatas::Describe(Fields& fields) {
    fields("versionDatas", versionDatas);
    fields("balanceCode", balanceCode);
    fields("version", version);
    fields("levelDatas", levelDatas);
}
