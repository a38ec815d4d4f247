// The player database's interface: opening it, players, their statistics, and the changes a lock kept out.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player database: the file "VYX/ZQ_Data.rbd" in the data folder with
// the tables Names (one row per player) and theData (one statistics row per
// player). Only this module touches the connection, and what it knows of the
// database is its own. Every value reaches SQL as a bound parameter. A read
// that fails answers nullopt, never an empty answer: callers keep what they
// had. A lock passes: a database another program's lock kept closed is opened
// again at its next use. Damage stays: a damaged file, or one of another
// program's, is left closed for the run and never written.
namespace DBCtrl {

// What kind of use meets a failure decides what is said of it.
enum class Use {
    // A change the player asked for (Add, Remove, Clear Stats) and the save
    // at quit, after which nothing is kept: always says why it was not made.
    Change,
    // A read to show something, or what play writes by itself (a game's end,
    // Play's level and game): another program's lock is said once while it
    // lasts, and a database closed for the run says nothing more.
    Show,
    // A retry nobody asked for: says nothing.
    Retry,
};

// One action of the player's (a choice of player, a game's end, the quit)
// waits once for another program's lock: 2 s in play, 10 s at quit, shared
// by every statement of every use it makes, so a lock met and said costs no
// second wait. Only time spent waiting counts: a question the player takes
// time over uses none of it. An action begun inside another joins it, unless the program
// has begun to quit since: the quit, which may come while a game's end waits
// on its message, has its longer wait of its own. A use made outside any
// action is an action of its own.
class Action {
public:
    Action();
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    // What the enclosing action had: its wait as asked for and as the
    // connection has it, and how much of it was spent.
    int enclosingWaitMs_;
    int enclosingLockWaitMs_;
    std::int64_t enclosingWaitedMs_;
    bool joined_ = false;
};

// A player's statistics as the player record holds them; by default a new
// player's (no best time yet).
struct Statistics {
    std::int32_t total = 0;
    std::int32_t won = 0;
    std::int32_t fewest = 10;
    std::int32_t bestTime = 0;
};

// A finished game of a player's: won, the 1-based row it ended on, seconds
// taken. Kept for a lock, it goes to the player of that ID and name only.
struct FinishedGame {
    std::string playerID;
    std::string playerName;
    bool won = false;
    std::int32_t tries = 0;
    std::int32_t time = 0;
};

// The statistics with one more finished game.
Statistics withGame(Statistics s, const FinishedGame& game);

// hndlAddName's answer when the user turned back at the duplicate-name question.
constexpr std::int32_t kTurnedBack = -1;
// hndlAddName's answer when no player could be stored (row IDs start at 1).
constexpr std::int32_t kNotStored = 0;

// Opens the database, creating it when the file is absent. A database that
// holds nothing, or some of the program's tables and not the others (a first
// start cut short), gets the missing ones. Never creates the folder "VYX".
void check4Database();
// Creates the file set as the connection's file, holding nothing yet (the
// tables are check4Database's); "" on success, else the error text.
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
// Adds a player, asking first when the name is taken: the new ID;
// kTurnedBack unless "Continue to Save" was pressed at that question (a box
// dismissed is not an answer); kNotStored when it could not be stored (the
// reason shown, also when the names could not be read to look for the name).
std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game);

// A player's row as stored, with a level and game a lock kept from being
// written in their place: found false when no player has that ID.
struct StoredPlayer {
    bool found = false;
    std::string name;
    std::int32_t level = 0;
    std::int32_t game = 0;
};
// Reads the player with that ID; nullopt when the database could not be read.
std::optional<StoredPlayer> readPlayer(const std::string& id, Use use);
// A player's statistics row as stored, with the games a lock kept from being
// stored counted on it: found false when the player has no row.
struct StoredStatistics {
    bool found = false;
    Statistics statistics;
};
// Reads the statistics of the player of that ID and name; nullopt when the
// database could not be read.
std::optional<StoredStatistics> readStatistics(const std::string& id, const std::string& name, Use use);

// Writes a player's name, level and game. A lock that refuses them leaves
// them kept, to go with the next write that gets through.
void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game);
// Writes a player's statistics row, making it anew when the player has none;
// the player's kept games go with the old figures. False when nothing was
// written (the reason shown).
bool updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time);
// Removes a player's row and its statistics rows together, or neither
// (false, the error shown).
bool deletePlayer(const std::string& id);

// Keeps a finished game until storeKept stores it.
void keepGame(const FinishedGame& game);
// Writes every kept game and choice, counting each game on its player's
// stored statistics, all in one transaction under the write lock, so that
// what another copy of the program stored meanwhile is counted, not
// overwritten. A game or choice another program's lock refuses stays kept
// and goes with the next write that gets through, whatever it is. Nobody's
// games (an empty ID), and those of a player no longer stored under that ID
// and name, can never be stored: they are dropped, and that is said as the
// use asks. The statistics as stored of each player whose games were
// written, or nullopt when nothing could be written (all kept).
std::optional<std::vector<std::pair<std::string, Statistics>>> storeKept(Use use);

// One item per player in table order: name, "^", ID ("Ann^3"); nullopt when
// the names could not be read.
std::optional<std::vector<std::string>> getAllNames();

} // namespace DBCtrl
