// The rows of one player that the player database reads and writes, by the player's ID and name together.
#include "data/DBStore.h"

namespace DBCtrl::detail {

namespace {

// The condition every query of a player's rows carries: the Names row of
// that ID holds that name. theData knows players by ID alone.
const char* const kPlayerIsStored = "EXISTS (SELECT 1 FROM Names WHERE Names.PlID = ? AND Names.PlName = ?)";

} // namespace

PlayerQuery playerRow(const PlayerKey& player)
{
    return {"SELECT * FROM Names WHERE PlID = ? AND PlName = ?", {player.id, player.name}};
}

PlayerQuery dataRows(const PlayerKey& player)
{
    return {std::string("SELECT * FROM theData WHERE PlID = ? AND ") + kPlayerIsStored,
            {player.id, player.id, player.name}};
}

plat::RecordSetPtr selectPlayer(ChangeErrors& errors, const PlayerKey& player)
{
    const PlayerQuery q = playerRow(player);
    plat::RecordSetPtr rs = db().SQLSelect(q.sql, q.params);
    if (!rs)
        errors.stopWith(databaseError());
    return rs;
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

// Like every insert, it first reads the table's highest key, and only beeps
// when that fails.
bool addDataRow(ChangeErrors& errors, const PlayerKey& player, const Fields& values)
{
    if (!db().SQLSelect("SELECT MAX(DataID) FROM theData"))
        return errors.stopWith(beepError());
    Fields columns{{"PlID", player.id}};
    columns.insert(columns.end(), values.begin(), values.end());
    return insertRow(errors, "theData", columns);
}

// A player whose row was lost gets a new one, as a new player has, so its
// games are kept instead of refused at every game's end.
bool storeDataRow(ChangeErrors& errors, const PlayerKey& player,
                  const std::function<Fields(plat::RecordSet* stored)>& valuesFor)
{
    const PlayerQuery q = dataRows(player);
    plat::RecordSetPtr rs = db().SQLSelect(q.sql, q.params);
    if (!rs)
        return errors.stopWith(databaseError());
    if (rs->RecordCount() > 0)
        return writeRow(errors, *rs, valuesFor(rs.get()));
    return addDataRow(errors, player, valuesFor(nullptr));
}

bool deletePlayerRows(ChangeErrors& errors, const PlayerKey& player)
{
    db().SQLExecute(std::string("DELETE FROM theData WHERE PlID = ? AND ") + kPlayerIsStored,
                    {player.id, player.id, player.name});
    if (!errors.lastStatementSucceeded())
        return false;
    const PlayerQuery q = playerRow(player);
    db().SQLExecute("DELETE FROM Names WHERE PlID = ? AND PlName = ?", q.params);
    return errors.lastStatementSucceeded();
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

} // namespace DBCtrl::detail
