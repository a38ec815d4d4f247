// The player database's interface: opening it, players and their statistics.
#pragma once
#include "platform/Database.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The player database: the file "VYX/ZQ_Data.rbd" in the data folder with
// the tables Names (one row per player) and theData (one statistics row per
// player). Every value reaches SQL as a bound parameter.
namespace DBCtrl {

// The open database; replaced by check4Database and kept for the whole run.
// Until then it is an unconnected database, so early calls fail softly.
// When another program's lock kept it from opening, every function below
// first opens it again, with the start's steps and messages, and stops
// there (nothing read or written) while that still cannot be done. A
// damaged file stays closed for the run.
// True while such a lock keeps it closed.
bool lockedOut();
extern std::unique_ptr<plat::SQLiteDatabase> ZQData;
// Set by check4Database: false when the start could not read both tables
// (the file locked by another program, damaged, or not to be had).
extern bool readableAtStart;

// A player's statistics as the player record holds them; by default a new
// player's (no best time yet).
struct Statistics {
    std::int32_t total = 0;
    std::int32_t won = 0;
    std::int32_t fewest = 10;
    std::int32_t bestTime = 0;
};

// A stored number as a 32-bit value; text that is no number reads as 0, and a
// number too large for 32 bits is held at the nearest limit instead of wrapping.
std::int32_t numberField(plat::RecordSet& rs, const char* name);
// The statistics in the current row of a query of theData.
Statistics statisticsOf(plat::RecordSet& row);

// hndlAddName's answer when the user turned back at the duplicate-name question.
constexpr std::int32_t kTurnedBack = -1;
// hndlAddName's answer when no player could be stored (row IDs start at 1).
constexpr std::int32_t kNotStored = 0;

// Opens the database, creating it when the file is absent. A database that
// holds nothing, or some of the program's tables and not the others (a first
// start cut short), gets the missing ones. Never creates the folder "VYX",
// never writes a damaged file or one with tables of another program's.
void check4Database();
// Creates the file set as ZQData's DatabaseFile, holding nothing yet (the
// tables are check4Database's); "" on success, else the error text.
std::string createNewDBFile();

// Stores a player and a fresh statistics row in one transaction; the new
// player's ID, or kNotStored when neither row was stored.
std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game);
// True when a stored name equals name.
bool checkForDuplName(const std::string& name);
// Adds a player, asking first when the name is taken: the new ID,
// kTurnedBack when the user chose to change the name, kNotStored on failure.
std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game);

void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game);
// Writes a player's statistics row, making it anew when the player has none.
void updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time);
// Stores what change makes of a player's statistics row, read and written
// under one write lock, so what another copy of the program stored meanwhile
// is counted, not overwritten. A stored player without a row gets one, made
// from a new player's statistics. The statistics as stored, or nullopt when
// nothing was stored (and the reason shown).
std::optional<Statistics> changeData(const std::string& id, const std::function<Statistics(Statistics)>& change);
// Removes a player's row and its statistics rows together, or neither
// (false, the error shown).
bool deletePlayer(const std::string& id);

// One item per player in table order: name, "^", ID ("Ann^3"). None, and
// nothing said, while a lock still keeps the database closed.
std::vector<std::string> getAllNames();

// Shows ZQData's current error, except a constraint violation (code 19).
void DisplayDatabaseError();

} // namespace DBCtrl
