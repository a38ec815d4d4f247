#pragma once
#include "platform/Database.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The player database: the file "VYX/ZQ_Data.rbd" in the data folder with
// the tables Names (one row per player) and theData (one statistics row per
// player). Every value reaches SQL as a bound parameter.
namespace DBCtrl {

// The open database; replaced by check4Database and kept for the whole run.
// Until then it is an unconnected database, so early calls fail softly.
extern std::unique_ptr<plat::SQLiteDatabase> ZQData;
// Set by check4Database: false when the start could not read both tables
// (the file locked by another program, damaged, or not to be had).
extern bool readableAtStart;

// hndlAddName's answer when the user turned back at the duplicate-name question.
constexpr std::int32_t kTurnedBack = -1;
// hndlAddName's answer when no player could be stored (row IDs start at 1).
constexpr std::int32_t kNotStored = 0;

// Opens the database, creating it with both tables when the file is absent
// or holds nothing at all (an empty file). Never creates the folder "VYX" and
// never writes a file with any other content.
void check4Database();
// Creates the file set as ZQData's DatabaseFile with both tables; "" on
// success, else the error text.
std::string createNewDBFile(const plat::FolderItemPtr& file);

// Stores a player and a fresh statistics row in one transaction; the new
// player's ID, or kNotStored when neither row was stored.
std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game);
void insertNewData(const std::string& id, const std::string& total, const std::string& won,
                   const std::string& tries, const std::string& time);
// True when a stored name equals name.
bool checkForDuplName(const std::string& name);
// Adds a player, asking first when the name is taken: the new ID,
// kTurnedBack when the user chose to change the name, kNotStored on failure.
std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game);

void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game);
// Writes a player's statistics row, making it anew when the player has none.
void updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time);
// Removes a player's row and its statistics rows together, or neither
// (false, the error shown).
bool deletePlayer(const std::string& id);

// One item per player in table order: name, "^", ID ("Ann^3").
std::vector<std::string> getAllNames();

// Shows ZQData's error, except a constraint violation (code 19).
void DisplayDatabaseError();

} // namespace DBCtrl
