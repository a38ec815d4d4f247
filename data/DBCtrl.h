// The player database's interface: opening it, players by their ID and name, their statistics, and the changes a lock kept out.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The player database: the file "VYX/ZQ_Data.rbd" in the data folder with
// the tables Names (one row per player) and theData (one statistics row per
// player). Only this module touches the connection, and what it knows of the
// database is its own. Every value reaches SQL as a bound parameter. A read
// that fails answers nullopt, never an empty answer: callers keep what they
// had. A lock passes: a database another program's lock kept closed is opened
// again at its next use. Damage stays: a damaged file, or one of another
// program's, is left closed for the run and never written.
//
// Nothing here shows a message while its caller still has something to
// decide: what a use has to say is said once the player's action is over,
// or before the next box shows (plat::Action). Each action waits once for
// another program's lock, however many uses it makes.
namespace DBCtrl {

// A player is its ID and its name together. Another program may remove a
// player and give the ID to someone new: a row whose ID holds another name
// is another player, and nothing of this one's ever reaches it.
struct PlayerKey {
    std::string id;
    std::string name;
    bool operator==(const PlayerKey&) const = default;
};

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
    PlayerKey player;
    bool won = false;
    std::int32_t tries = 0;
    std::int32_t time = 0;
};

// The statistics with one more finished game.
Statistics withGame(Statistics s, const FinishedGame& game);

// What became of a change of a player's.
enum class Change {
    Made,
    // Not made: said why. A change of play (a finished game, Play's level
    // and game) is kept, to go with the next write that gets through.
    NotMade,
    // No player of that ID and name is stored: nothing was changed, and
    // nothing of that player's ever will be.
    PlayerGone,
};

// hndlAddName's answer when the user turned back at the duplicate-name question.
constexpr std::int32_t kTurnedBack = -1;
// hndlAddName's answer when no player could be stored (row IDs start at 1).
constexpr std::int32_t kNotStored = 0;

// Opens the database, creating it when the file is absent. A database that
// holds nothing, or some of the program's tables and not the others (a first
// start cut short), gets the missing ones. Never creates the folder "VYX".
void check4Database();
// True while the database is open for use (not kept closed by a lock, nor
// closed for the run).
bool isOpen();
// Runs once, as the next use finds the database readable, before that use
// goes on: what a lock kept from being read at start (the last player) is
// read then, whichever use comes first.
void whenReadable(std::function<void()> read);

// Stores a player and a fresh statistics row in one transaction; the new
// player's ID, or kNotStored when neither row was stored.
std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game);
// Whether a stored name equals name; nullopt when the names could not be
// read (the reason said).
std::optional<bool> checkForDuplName(const std::string& name);
// Adds a player, asking first when the name is taken: the new ID;
// kTurnedBack unless "Continue to Save" was pressed at that question (a box
// dismissed is not an answer); kNotStored when it could not be stored (the
// reason said, also when the names could not be read to look for the name).
std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game);

// A player as stored, with what a lock kept from being written counted in:
// the level and game chosen with Play, and the finished games. A player
// without a statistics row has a new player's.
struct StoredPlayer {
    PlayerKey key;
    std::int32_t level = 0;
    std::int32_t game = 0;
    Statistics statistics;
};
// Reads the player of that ID and name: nullopt when the database could not
// be read, a player with an empty key when none of that ID and name is stored.
std::optional<StoredPlayer> readPlayer(const PlayerKey& key);
// Reads the player of that ID, whatever the name: the preferences name the
// last player by ID alone.
std::optional<StoredPlayer> readPlayerWithID(const std::string& id);

// Play's level and game for the player: kept first, so that whatever comes
// while its failure is said (a quit) finds them, then written with
// everything else kept.
Change updateNames(const PlayerKey& player, const std::string& level, const std::string& game);
// A finished game: kept first, then written with everything else kept. The
// player's statistics as stored once it is written.
struct GameStored {
    Change change = Change::NotMade;
    Statistics statistics;
};
GameStored storeGame(const FinishedGame& game);
// Writes the player's statistics row, making it anew when the player has
// none; the player's kept games go with the old figures.
Change updateData(const PlayerKey& player, const std::string& total, const std::string& won,
                  const std::string& tries, const std::string& time);
// Removes the player's row and its statistics rows together, or neither.
Change deletePlayer(const PlayerKey& player);

// When the kept changes are written with nothing else to write.
enum class Save {
    // As a player is chosen: a failure says nothing (what was kept stays
    // kept); what can never be written is dropped, and a game among it said.
    Choice,
    // At quit, the last chance: whatever stays unwritten is said lost.
    Quit,
};
void storeKept(Save when);

// One item per player in table order: name, "^", ID ("Ann^3"); nullopt when
// the names could not be read.
std::optional<std::vector<std::string>> getAllNames();

} // namespace DBCtrl
