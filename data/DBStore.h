// Internal to the player database: its state, what is said of a failure, a change as one transaction, the start of every use, and the rows a change writes.
#pragma once
#include "data/DBCtrl.h"
#include "platform/Database.h"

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

// A level and game type chosen with Play that a lock kept from being written.
struct KeptChoice {
    std::string playerID, playerName, level, game;
};

// The database this run uses and what is known of it, one object so that no
// part of it disagrees with another.
struct Store {
    // Replaced by check4Database; until then unconnected, so early uses fail softly.
    std::unique_ptr<plat::SQLiteDatabase> ZQData = std::make_unique<plat::SQLiteDatabase>();
    Access access = Access::Shut;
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
    // What a lock kept from being written, oldest first.
    std::vector<FinishedGame> keptGames;
    std::vector<KeptChoice> keptChoices;
};
extern Store store;

inline plat::SQLiteDatabase& db() { return *store.ZQData; }

// True while an action of the player's is under way.
bool actionUnderWay();

// A use made outside any action is an action of its own.
class OwnAction {
public:
    OwnAction()
    {
        if (!actionUnderWay())
            action_.emplace();
    }

private:
    std::optional<Action> action_;
};

// A field's text, "" when the row has no such column.
std::string fieldText(plat::RecordSet& rs, const char* name);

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

// Says a failure, if the kind of use that met it asks for that.
void say(const Failure& f, Use use, Op op, Constraint constraint = Constraint::Silent);
// A read that failed: nothing to undo, only its error to say.
void readFailed(Use use);
// A use got through: a lock that stopped that kind of use has gone.
void gotThrough(Op op);

// ------------------------------------------------------------ a change

// The failures that stopped the steps of one change and then met its
// undoing, kept to be said once the change is over: a message box serves
// events, and a handler that commits meanwhile would store half the change.
class ChangeErrors {
public:
    // Records why the change stops; false, so that a step can return it.
    bool stopWith(Failure f)
    {
        failures_.push_back(std::move(f));
        return false;
    }
    // True when the connection's last statement succeeded, else records its error.
    bool lastStatementSucceeded() { return !db().Error() || stopWith(databaseError()); }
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
    std::vector<std::pair<std::string, Statistics>> statistics;
    // The players, by ID and name, no longer stored: what was kept of theirs
    // can never be written.
    std::vector<std::pair<std::string, std::string>> gone;
};

// What a change does with the kept changes. Every change writes them, but
// the making of the tables, which they need. What can never be written (a
// removed player's) is dropped and said by the saves that exist for the kept
// changes (a game's end, a choice of player, the quit); any other change
// leaves it for them, so that it does not say a failure of its own.
enum class Kept { Written, Settled, Left };

// Runs the steps of a change, after the kept changes, as one transaction.
Outcome change(const std::function<bool(ChangeErrors&)>& steps, Use use, Constraint constraint = Constraint::Silent,
               Kept kept = Kept::Written, Written* result = nullptr);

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
                        Constraint constraint = Constraint::Silent, Kept kept = Kept::Written,
                        Written* result = nullptr);

// ------------------------------------------------------------ rows of a change

bool deleteRows(ChangeErrors& errors, const char* sql, const std::string& id);
bool insertRow(ChangeErrors& errors, const char* table, const Fields& columns);
bool writeRow(ChangeErrors& errors, plat::RecordSet& rs, const Fields& values);
Fields dataFields(const std::string& total, const std::string& won, const std::string& tries, const std::string& time);
Fields dataFields(const Statistics& s);
bool addDataRow(ChangeErrors& errors, const std::string& id, const Fields& values);
bool storeDataRow(ChangeErrors& errors, const std::string& id,
                  const std::function<Fields(plat::RecordSet* stored)>& valuesFor);
std::int32_t numberText(const std::string& text);
std::int32_t numberField(plat::RecordSet& rs, const char* name);
Statistics statisticsOf(plat::RecordSet& row);
// The statistics with the kept games of the player of that ID and name counted on them.
Statistics withKeptGames(const std::string& id, const std::string& name, Statistics s);
// The kept choice of the player of that ID and name, or null.
const KeptChoice* keptChoiceOf(const std::string& id, const std::string& name);
// Writes every kept change inside the change's transaction.
bool writeKept(ChangeErrors& errors, Written& written);

} // namespace DBCtrl::detail
