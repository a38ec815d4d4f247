// The rows a change of the player database reads and writes, and the writing of what a lock kept out.
#include "data/DBStore.h"

#include <algorithm>

namespace DBCtrl::detail {

namespace {

// Whether a player has that ID; nullopt when the query failed.
std::optional<bool> isStoredPlayer(const std::string& id)
{
    plat::RecordSetPtr rs = db().SQLSelect("SELECT PlID FROM Names WHERE PlID = ?", {id});
    if (!rs)
        return std::nullopt;
    return rs->RecordCount() > 0;
}

} // namespace

// Deletes the rows the statement finds for id.
bool deleteRows(ChangeErrors& errors, const char* sql, const std::string& id)
{
    db().SQLExecute(sql, {id});
    return errors.lastStatementSucceeded();
}

bool insertRow(ChangeErrors& errors, const char* table, const Fields& columns)
{
    plat::DatabaseRecord record;
    for (const auto& [name, value] : columns)
        record.Column(name, value);
    db().InsertRecord(table, record);
    return errors.lastStatementSucceeded();
}

// Writes the values into the current row of rs.
bool writeRow(ChangeErrors& errors, plat::RecordSet& rs, const Fields& values)
{
    rs.Edit();
    for (const auto& [name, value] : values) {
        plat::DatabaseField* field = rs.Field(name);
        if (!field)   // a table without the column: nothing is written
            return errors.stopWith(unableToUpdate());
        field->setStringValue(value);
    }
    rs.Update();
    return errors.lastStatementSucceeded();
}

Fields dataFields(const std::string& total, const std::string& won, const std::string& tries, const std::string& time)
{
    return {{"GamesTot", total}, {"GamesWon", won}, {"BestTries", tries}, {"BestTime", time}};
}

Fields dataFields(const Statistics& s)
{
    return dataFields(std::to_string(s.total), std::to_string(s.won), std::to_string(s.fewest),
                      std::to_string(s.bestTime));
}

// Inserts a statistics row for the player id. Like every insert, it first
// reads the table's highest key, and only beeps when that fails.
bool addDataRow(ChangeErrors& errors, const std::string& id, const Fields& values)
{
    if (!db().SQLSelect("SELECT MAX(DataID) FROM theData"))
        return errors.stopWith(beepError());
    Fields columns{{"PlID", id}};
    columns.insert(columns.end(), values.begin(), values.end());
    return insertRow(errors, "theData", columns);
}

// Writes into the player's first statistics row what valuesFor makes of it.
// A player whose row was lost gets a new one, made from nullptr (no row), as
// a new player has, so its games are kept instead of refused at every game end.
bool storeDataRow(ChangeErrors& errors, const std::string& id,
                  const std::function<Fields(plat::RecordSet* stored)>& valuesFor)
{
    plat::RecordSetPtr rs = db().SQLSelect("SELECT * FROM theData WHERE PlID= ?", {id});
    if (rs && rs->RecordCount() > 0)
        return writeRow(errors, *rs, valuesFor(rs.get()));
    if (!rs || isStoredPlayer(id) != true)
        return errors.stopWith(unableToUpdate());
    return addDataRow(errors, id, valuesFor(nullptr));
}

// A stored number as a 32-bit value; text that is no number reads as 0, and a
// number too large for 32 bits is held at the nearest limit instead of wrapping.
std::int32_t numberText(const std::string& text)
{
    const std::int64_t n = plat::DatabaseField({}, text, false).IntegerValue();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, Limits::min(), Limits::max()));
}

std::int32_t numberField(plat::RecordSet& rs, const char* name)
{
    const plat::DatabaseField* field = rs.Field(name);
    return field ? numberText(field->StringValue()) : 0;
}

// The statistics in the current row of a query of theData.
Statistics statisticsOf(plat::RecordSet& row)
{
    return {numberField(row, "GamesTot"), numberField(row, "GamesWon"), numberField(row, "BestTries"),
            numberField(row, "BestTime")};
}

namespace {

// Kept changes go to the player who made them: the same ID and the same
// name. Another program may have removed that player and given the ID to
// someone new.
bool madeBy(const std::string& id, const std::string& name, const std::string& keptID, const std::string& keptName)
{
    return id == keptID && name == keptName;
}

} // namespace

Statistics withKeptGames(const std::string& id, const std::string& name, Statistics s)
{
    for (const FinishedGame& game : store.keptGames)
        if (madeBy(id, name, game.playerID, game.playerName))
            s = withGame(s, game);
    return s;
}

const KeptChoice* keptChoiceOf(const std::string& id, const std::string& name)
{
    for (const KeptChoice& choice : store.keptChoices)
        if (madeBy(id, name, choice.playerID, choice.playerName))
            return &choice;
    return nullptr;
}

// Writes every kept change, player by player, inside the change's
// transaction: who is still stored is decided here, under the write lock.
bool writeKept(ChangeErrors& errors, Written& written)
{
    std::vector<std::pair<std::string, std::string>> players;   // ID and name, in the order kept
    const auto note = [&](const std::string& id, const std::string& name) {
        if (std::find(players.begin(), players.end(), std::pair(id, name)) == players.end())
            players.emplace_back(id, name);
    };
    for (const FinishedGame& game : store.keptGames)
        note(game.playerID, game.playerName);
    for (const KeptChoice& choice : store.keptChoices)
        note(choice.playerID, choice.playerName);

    for (const auto& [id, name] : players) {
        plat::RecordSetPtr player = db().SQLSelect("SELECT * FROM Names WHERE PlID= ?", {id});
        if (!player)
            return errors.stopWith(databaseError());
        if (id.empty() || player->RecordCount() <= 0 || fieldText(*player, "PlName") != name) {
            written.gone.emplace_back(id, name);
            continue;
        }
        if (const KeptChoice* choice = keptChoiceOf(id, name))
            if (!writeRow(errors, *player, {{"PlLevel", choice->level}, {"PlGame", choice->game}}))
                return false;
        const bool hasGames = std::any_of(store.keptGames.begin(), store.keptGames.end(), [&](const FinishedGame& g) {
            return madeBy(id, name, g.playerID, g.playerName);
        });
        if (!hasGames)
            continue;
        Statistics counted;
        const bool stored = storeDataRow(errors, id, [&](plat::RecordSet* row) {
            counted = withKeptGames(id, name, row ? statisticsOf(*row) : Statistics{});
            return dataFields(counted);
        });
        if (!stored)
            return false;
        written.statistics.emplace_back(id, counted);
    }
    return true;
}

} // namespace DBCtrl::detail
