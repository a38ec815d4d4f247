// Internal to the player database: its state, what is said of a failure, a change as one transaction, the start of every use, the rows of a player, and the changes a lock kept out.
#pragma once
#include "data/DBCtrl.h"
#include "platform/Database.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Only the player database's own files include this: its state is its own.
namespace DBCtrl::detail {

using Limits = std::numeric_limits<std::int32_t>;
using Fields = std::vector<std::pair<const char*, std::string>>;

// Whether the database can be used. A lock passes: a database that another
// program's lock kept from opening is opened again at its next use, with the
// start's steps. Damage stays: a damaged file (or one of another program's,
// or none to be had) is closed for the run, so nothing writes into it.
enum class Access { Open, LockedOut, Shut };

// What kind of use meets a failure decides what is said of it.
enum class Use {
    // A change the player asked for (Add, Remove, Clear Stats), and the
    // search of the names for one to add: always says why it was not made.
    Asked,
    // A read to show something, or what play writes by itself (a game's
    // end, Play's level and game): another program's lock is said once while
    // it lasts, and a database closed for the run says nothing more.
    Play,
    // The kept changes tried as a player is chosen, which the player did
    // not ask for: no failure is said (a game dropped for good still is).
    Quiet,
    // The quit's save, the last chance for what was kept: says what is lost.
    Quit,
};

// ------------------------------------------------------------ what is said

// Whether a constraint the database enforces is shown when it stops a change:
// a taken name is not, but a refused removal is, since the player stays.
enum class Constraint { Silent, Shown };

// Why a use failed: a database error, a message of the program's, the
// program's box for a data file it cannot place, only a beep (a failed read
// of the highest key before an insert), or the database closed for the run.
struct Failure {
    enum class Kind { Database, Message, Location, Beep, Shut };
    Kind kind;
    int code = 0;
    std::string text;
    bool locked = false;   // another program's lock, held past the wait
};

Failure databaseError();
// "Database Error: " with the code and the engine's text.
std::string databaseErrorText(int code, const std::string& text);
Failure unableToUpdate();
Failure beepError();

// What a lock stopped: a read or a write. Another program's write lock may
// stop writes and let reads through, so a read that passes does not end a
// lock said for a write.
enum class Op { Read, Write };

// Says a failure, if the kind of use that met it asks for that, once the
// player's action is over.
void say(const Failure& f, Use use, Op op, Constraint constraint = Constraint::Silent);
// Finished games that can never be stored were dropped: said whatever the use.
void sayGamesLost();
// A read that failed: nothing to undo, only its error to say.
void readFailed(Use use);
// A use got through: a lock that stopped that kind of use has gone.
void gotThrough(Op op);

// ------------------------------------------------------------ a change

// The failures that stopped the steps of one change and then met its
// undoing, said once the change is over.
class ChangeErrors {
public:
    // Records why the change stops; false, so that a step can return it.
    bool stopWith(Failure f)
    {
        failures_.push_back(std::move(f));
        return false;
    }
    // True when the connection's last statement succeeded, else records its error.
    bool lastStatementSucceeded();
    bool stoppedByLock() const
    {
        return std::any_of(failures_.begin(), failures_.end(), [](const Failure& f) { return f.locked; });
    }
    void say(Constraint constraint, Use use) const
    {
        for (const Failure& f : failures_)
            detail::say(f, use, Op::Write, constraint);
    }

private:
    std::vector<Failure> failures_;
};

// How a use ended: made, or not, and then whether it was another program's
// lock that stopped it.
enum class Outcome { Made, Failed, Locked };

// What writing the kept changes came to.
struct Written {
    // The statistics as stored of each player whose kept games were written.
    std::vector<std::pair<PlayerKey, Statistics>> statistics;
    // The players no longer stored: what was kept of theirs can never be written.
    std::vector<PlayerKey> gone;
};

// What a change does with the kept changes. Every change but the making of
// the tables (which they need) writes them first, in its own transaction.
// What can never be written (a removed player's) is dropped and said by the
// saves that exist for the kept changes (a game's end, Play, a choice of
// player, the quit); any other change leaves it to them, so that it does not
// say a failure of its own.
enum class WithKept { Leave, Write, Settle };

// Runs the steps of a change, after the kept changes, as one transaction.
Outcome change(const std::function<bool(ChangeErrors&)>& steps, Use use, Constraint constraint = Constraint::Silent,
               WithKept kept = WithKept::Write, Written* result = nullptr);

// ------------------------------------------------------------ the start of every use

// Connects to the database file and makes it ready for use, as the start
// does; true when the tables can be read, else the reason is said.
bool openForUse(Use use);
// Comes first in every use: Made when the use may go on.
Outcome ready(Use use);
// The rows of a read, or null when it could not be made (said as the use asks).
plat::RecordSetPtr readRows(Use use, const std::string& sql, const std::vector<std::string>& params = {});
// A change made once the database is ready.
Outcome changeWhenReady(const std::function<bool(ChangeErrors&)>& steps, Use use,
                        Constraint constraint = Constraint::Silent, WithKept kept = WithKept::Write,
                        Written* result = nullptr);

// ------------------------------------------------------------ a player's rows

// Every query of one player's rows matches the ID and the name together:
// a row whose ID holds another name is another player's. Each is a query
// with the player's parameters, the same for a read or a change.
struct PlayerQuery {
    std::string sql;
    std::vector<std::string> params;
};
// The player's row of Names.
PlayerQuery playerRow(const PlayerKey& player);
// The player's rows of theData.
PlayerQuery dataRows(const PlayerKey& player);

// The player's row of Names, read inside a change; null when the query
// failed (recorded), a set without rows when the player is gone.
plat::RecordSetPtr selectPlayer(ChangeErrors& errors, const PlayerKey& player);
bool insertRow(ChangeErrors& errors, const char* table, const Fields& columns);
bool writeRow(ChangeErrors& errors, plat::RecordSet& rs, const Fields& values);
Fields dataFields(const std::string& total, const std::string& won, const std::string& tries, const std::string& time);
Fields dataFields(const Statistics& s);
// A statistics row for a player who has none.
bool addDataRow(ChangeErrors& errors, const PlayerKey& player, const Fields& values);
// Writes into the player's first statistics row what valuesFor makes of it
// (of nullptr for a player who has none, who gets a new row). The player
// must be known stored in this transaction.
bool storeDataRow(ChangeErrors& errors, const PlayerKey& player,
                  const std::function<Fields(plat::RecordSet* stored)>& valuesFor);
// Deletes the player's statistics rows, then the player's row: true when
// both statements succeeded (whether or not the player was there).
bool deletePlayerRows(ChangeErrors& errors, const PlayerKey& player);
std::int32_t numberText(const std::string& text);
std::int32_t numberField(plat::RecordSet& rs, const char* name);
Statistics statisticsOf(plat::RecordSet& row);
// A field's text, "" when the row has no such column.
std::string fieldText(plat::RecordSet& rs, const char* name);

// ------------------------------------------------------------ the kept changes

// What play changed and the database has not yet taken: finished games and
// Play's level and game, each its player's. A change of play is kept before
// it is tried and leaves only once written, so that whatever comes while a
// failure is said (a quit) finds it. This is the one place that keeps them,
// writes them, counts them in what is read, and forgets them.
class KeptChanges {
public:
    struct Choice {
        PlayerKey player;
        std::string level, game;
    };
    void keep(const FinishedGame& game) { games_.push_back(game); }
    // The latest choice of a player's replaces the one before.
    void keep(const Choice& choice);
    bool empty() const { return games_.empty() && choices_.empty(); }

    // The statistics with the player's kept games counted on them.
    Statistics countedOn(const PlayerKey& player, Statistics s) const;
    // The player's kept choice, or null.
    const Choice* choiceOf(const PlayerKey& player) const;

    // Writes every kept change, player by player, inside the change's
    // transaction: who is still stored is decided here, under the write lock.
    bool write(ChangeErrors& errors, Written& written) const;
    // Once written (the transaction committed): forgets what was written and,
    // unless it is left for the saves, what can never be. The number of
    // finished games so dropped.
    std::size_t forget(const Written& written, WithKept kept);
    // Drops everything: the quit could not write it. The number of finished games.
    std::size_t dropAll();

private:
    std::vector<FinishedGame> games_;
    std::vector<Choice> choices_;
};

// ------------------------------------------------------------ the state

// The database this run uses and what is known of it, one object so that no
// part of it disagrees with another.
struct Store {
    // Replaced by check4Database; until then unconnected, so early uses fail softly.
    std::unique_ptr<plat::SQLiteDatabase> ZQData = std::make_unique<plat::SQLiteDatabase>();
    Access access = Access::Shut;
    // True while an opening runs: a use made meanwhile must neither start
    // another opening nor use a half-open database.
    bool opening = false;
    // The lock that holds now has been said. A read that gets through ends
    // it for reads, a write for both.
    struct {
        bool forReads = false;
        bool forWrites = false;
    } lockSaid;
    // Why the database is closed for the run, said when a player asks for a change.
    std::string shutReason;
    KeptChanges kept;
    // What waits to be read once the database can be.
    std::function<void()> whenReadable;
};
extern Store store;

inline plat::SQLiteDatabase& db() { return *store.ZQData; }

} // namespace DBCtrl::detail
