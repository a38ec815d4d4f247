// The player database's interface: opening it, players, their statistics and the games still to store.
#pragma once
#include "platform/Database.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player database: the file "VYX/ZQ_Data.rbd" in the data folder with
// the tables Names (one row per player) and theData (one statistics row per
// player). Every value reaches SQL as a bound parameter. A read that fails
// answers nullopt, never an empty answer: callers keep what they had.
namespace DBCtrl {

// Whether the database can be used. A lock passes: a database that another
// program's lock kept from opening is opened again at its next use, with the
// start's steps. Damage stays: a damaged file (or one of another program's,
// or none to be had) is closed for the run, so nothing writes into it.
enum class Access { Open, LockedOut, Shut };

// A player's statistics as the player record holds them; by default a new
// player's (no best time yet).
struct Statistics {
    std::int32_t total = 0;
    std::int32_t won = 0;
    std::int32_t fewest = 10;
    std::int32_t bestTime = 0;
};

// A finished game of a player's: won, the 1-based row it ended on, seconds taken.
struct FinishedGame {
    std::string playerID;
    bool won = false;
    std::int32_t tries = 0;
    std::int32_t time = 0;
};

// The database this run uses and what is known of it, one object so that no
// part of it disagrees with another. In the program, only this module's
// functions use it.
struct Store {
    // Replaced by check4Database; until then unconnected, so early uses fail softly.
    std::unique_ptr<plat::SQLiteDatabase> ZQData = std::make_unique<plat::SQLiteDatabase>();
    Access access = Access::Shut;
    // False when the start could not read both tables.
    bool readableAtStart = false;
    // True while an opening runs: its messages serve events, and a use made
    // meanwhile must neither start another opening nor use a half-open database.
    bool opening = false;
    // The lock that holds now has been said. A read that gets through ends
    // it for reads, a write for both.
    struct {
        bool forReads = false;
        bool forWrites = false;
    } lockSaid;
    // Why the database is closed for the run, said when a player asks for a change.
    std::string shutReason;
    // Finished games that a lock kept from being stored, oldest first.
    std::vector<FinishedGame> unstoredGames;
};
extern Store store;

// Who hears of a failure. A change the player asked for always says why it
// was not made; other uses say a lock once while it lasts; a retry that the
// player did not ask for says nothing.
enum class Report { Always, OncePerLock, Quiet };

// A stored number as a 32-bit value; text that is no number reads as 0, and a
// number too large for 32 bits is held at the nearest limit instead of wrapping.
std::int32_t numberField(plat::RecordSet& rs, const char* name);
// The statistics in the current row of a query of theData.
Statistics statisticsOf(plat::RecordSet& row);
// The statistics with one more finished game.
Statistics withGame(Statistics s, const FinishedGame& game);

// hndlAddName's answer when the user turned back at the duplicate-name question.
constexpr std::int32_t kTurnedBack = -1;
// hndlAddName's answer when no player could be stored (row IDs start at 1).
constexpr std::int32_t kNotStored = 0;

// Opens the database, creating it when the file is absent. A database that
// holds nothing, or some of the program's tables and not the others (a first
// start cut short), gets the missing ones. Never creates the folder "VYX",
// never writes a damaged file or one with tables of another program's.
void check4Database();
// Creates the file set as the connection's DatabaseFile, holding nothing yet
// (the tables are check4Database's); "" on success, else the error text.
std::string createNewDBFile();
// True while the database is open for use (not kept closed by a lock, nor
// closed for the run).
bool isOpen();

// Stores a player and a fresh statistics row in one transaction; the new
// player's ID, or kNotStored when neither row was stored.
std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game);
// Whether a stored name equals name; nullopt when the names could not be read
// (the reason shown).
std::optional<bool> checkForDuplName(const std::string& name);
// Adds a player, asking first when the name is taken: the new ID,
// kTurnedBack when the user chose to change the name, kNotStored when it
// could not be stored (the reason shown, also when the names could not be
// read to look for the name).
std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game);

// A player's row as stored: found false when no player has that ID.
struct StoredPlayer {
    bool found = false;
    std::string name;
    std::int32_t level = 0;
    std::int32_t game = 0;
};
// Reads the player with that ID; nullopt when the database could not be read.
std::optional<StoredPlayer> readPlayer(const std::string& id, Report report);
// Reads the player's statistics row: none inside when there is no row;
// nullopt when the database could not be read.
std::optional<std::optional<Statistics>> readStatistics(const std::string& id, Report report);

void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game);
// Writes a player's statistics row, making it anew when the player has none;
// the player's games not yet stored go with the old figures. False when
// nothing was written (the reason shown).
bool updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time);
// Removes a player's row and its statistics rows together, or neither
// (false, the error shown). Its games not yet stored go with it.
bool deletePlayer(const std::string& id);

// Keeps a finished game until storeGames stores it.
void recordGame(const FinishedGame& game);
// Counts every kept game, in order, on its player's stored statistics, all
// in one transaction under the write lock, so that what another copy of the
// program stored meanwhile is counted, not overwritten; a stored player
// without a row gets one, made from a new player's statistics. The games of
// nobody (the empty record) or of a player no longer stored cannot be
// counted: they are dropped, and that is said as report asks. The
// statistics as stored of each player whose games were written, or nullopt
// when none could be (the games kept for the next try).
std::optional<std::vector<std::pair<std::string, Statistics>>> storeGames(Report report);
// The statistics with that player's games not yet stored counted on them.
Statistics withUnstoredGames(const std::string& id, Statistics s);

// One item per player in table order: name, "^", ID ("Ann^3"); nullopt when
// the names could not be read. A lock is said once while it lasts, and the
// start has said it already.
std::optional<std::vector<std::string>> getAllNames();

// Shows the connection's current error, except a constraint violation (code 19).
void DisplayDatabaseError();

} // namespace DBCtrl
