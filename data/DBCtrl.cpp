// The player database: opening it (again once a lock has gone), its missing tables, reading and changing players, and the changes a lock kept out.
#include "data/DBCtrl.h"
#include "platform/Application.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Thread.h"
#include "ui/globals.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

namespace DBCtrl {

namespace {

using Limits = std::numeric_limits<std::int32_t>;
using Fields = std::vector<std::pair<const char*, std::string>>;

const char* const kDataFolderName = "VYX";
const char* const kDatabaseFileName = "ZQ_Data.rbd";
const char* const kLocationDetail = "Data location may not be available.";
// The engine's code for a constraint violation, such as a taken unique name.
const int kConstraint = 19;
// How long an action waits for another program's lock: briefly while the
// player waits on it, longer at quit, the last chance for what was kept.
const int kLockWaitMs = 2000;
const int kQuitLockWaitMs = 10000;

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
Store store;

// The wait of the actions under way, and how many there are.
int actionWaitMs = 0;
int actionsUnderWay = 0;

plat::SQLiteDatabase& db() { return *store.ZQData; }

int lockWaitMs() { return plat::Application::quitting() ? kQuitLockWaitMs : kLockWaitMs; }

// A use made outside any action is an action of its own.
class OwnAction {
public:
    OwnAction()
    {
        if (actionsUnderWay == 0)
            action_.emplace();
    }

private:
    std::optional<Action> action_;
};

// One of the program's tables: how it is made, and a query of the columns
// the program reads and writes, which a table of that name must have.
struct Table {
    const char* name;
    const char* create;
    const char* columns;
};
const Table kTables[] = {
    {"Names", "CREATE TABLE Names ( PlID INTEGER PRIMARY KEY, PlName VarChar, PlLevel VarChar, PlGame VarChar)",
     "SELECT PlID, PlName, PlLevel, PlGame FROM Names LIMIT 0"},
    {"theData",
     "CREATE TABLE theData ( DataID INTEGER PRIMARY KEY, PlID VarChar, GamesTot VarChar, GamesWon VarChar, BestTries VarChar, BestTime VarChar )",
     "SELECT DataID, PlID, GamesTot, GamesWon, BestTries, BestTime FROM theData LIMIT 0"},
};

std::string fieldText(plat::RecordSet& rs, const char* name)
{
    const plat::DatabaseField* field = rs.Field(name);
    return field ? field->StringValue() : std::string();
}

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

Failure databaseError()
{
    return {Failure::Kind::Database, db().ErrorCode(), db().ErrorMessage(), db().Locked()};
}
Failure unableToUpdate() { return {Failure::Kind::Message, 0, "Unable to update record"}; }
Failure beepError() { return {Failure::Kind::Beep, 0, {}}; }

std::string databaseErrorText(int code, const std::string& text)
{
    return "Database Error: " + std::to_string(code) + plat::EndOfLine() + plat::EndOfLine() + text;
}

// What a lock stopped: a read or a write. Another program's write lock may
// stop writes and let reads through, so a read that passes does not end a
// lock said for a write.
enum class Op { Read, Write };

// The one place that decides whether a failure is said, from the kind of use
// that met it: a retry says nothing; a database closed for the run is said
// only to a player who asked for a change (the start said why); another
// program's lock is said once while it lasts, unless the player asked for
// what it stopped; anything else is said.
bool toBeSaid(const Failure& f, Use use, Op op)
{
    if (use == Use::Retry)
        return false;
    if (f.kind == Failure::Kind::Shut)
        return use == Use::Change;
    if (!f.locked)
        return true;
    const bool said = op == Op::Read ? store.lockSaid.forReads : store.lockSaid.forWrites;
    if (use == Use::Show && said)
        return false;
    store.lockSaid = {true, true};
    return true;
}

void say(const Failure& f, Use use, Op op, Constraint constraint = Constraint::Silent)
{
    if (!toBeSaid(f, use, op))
        return;
    switch (f.kind) {
    case Failure::Kind::Database:
        if (f.code != kConstraint || constraint == Constraint::Shown)
            plat::MsgBox(databaseErrorText(f.code, f.text));
        break;
    case Failure::Kind::Message:
    case Failure::Kind::Shut:
        plat::MsgBox(f.text);
        break;
    case Failure::Kind::Location:
        gShowMsg(true, f.text, kLocationDetail);
        break;
    case Failure::Kind::Beep:
        plat::Beep();
        break;
    }
}

// A read that failed: nothing to undo, only its error to say.
void readFailed(Use use) { say(databaseError(), use, Op::Read); }

// A use got through: a lock that stopped that kind of use has gone.
void gotThrough(Op op)
{
    store.lockSaid.forReads = false;
    if (op == Op::Write)
        store.lockSaid.forWrites = false;
}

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
            DBCtrl::say(f, use, Op::Write, constraint);
    }

private:
    std::vector<Failure> failures_;
};

// Ends the open transaction, if any, keeping none of it; records what went wrong.
void undoChange(ChangeErrors& errors)
{
    if (!db().InTransaction())
        return;   // none begun, or the engine ended it on the error
    db().Rollback();
    errors.lastStatementSucceeded();
    // Left open, the transaction would hold the file's write lock and make
    // every later change fail; a closed connection keeps none of it.
    if (db().InTransaction() && !db().Connect())
        errors.stopWith(databaseError());
}

// Takes the file's write lock for a change, waiting while another program
// holds it; false when it could not (the error recorded). A database not
// connected has no lock to take: the change's first statement then fails
// and says why.
bool beginChange(ChangeErrors& errors)
{
    if (!db().isConnected())
        return true;
    db().SQLExecute("BEGIN IMMEDIATE");
    return errors.lastStatementSucceeded();
}

// How a use ended: made, or not, and then whether it was another program's
// lock that stopped it.
enum class Outcome { Made, Failed, Locked };

// What writing the kept changes came to.
struct Written {
    // The statistics as stored of each player whose kept games were written.
    std::vector<std::pair<std::string, Statistics>> statistics;
    // Some belonged to nobody stored under that ID and name: dropped.
    bool dropped = false;
};

bool writeKept(ChangeErrors& errors, Written& written);

// Whether a change carries the kept changes: every change does, but the
// making of the tables, which the kept changes need.
enum class Kept { Written, Left };

// Runs the steps of a change as one transaction that holds the write lock
// from its start, so what they read is what they change, and a crash or a
// failed step leaves none of it behind. The changes a lock kept out go
// first, in the same transaction. However it ends, its failures are said
// only once the transaction is over and what it settled is settled.
Outcome change(const std::function<bool(ChangeErrors&)>& steps, Use use, Constraint constraint = Constraint::Silent,
               Kept kept = Kept::Written, Written* result = nullptr)
{
    ChangeErrors errors;
    Written written;
    if (beginChange(errors) && (kept == Kept::Left || writeKept(errors, written)) && (!steps || steps(errors))) {
        db().Commit();
        if (errors.lastStatementSucceeded()) {
            gotThrough(Op::Write);
            if (kept == Kept::Written) {
                store.keptGames.clear();
                store.keptChoices.clear();
            }
            if (result)
                *result = written;
            if (written.dropped)
                say(unableToUpdate(), use, Op::Write);
            return Outcome::Made;
        }
    }
    undoChange(errors);
    errors.say(constraint, use);
    return errors.stoppedByLock() ? Outcome::Locked : Outcome::Failed;
}

// ------------------------------------------------------------ steps of a change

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

// Whether a player has that ID; nullopt when the query failed.
std::optional<bool> isStoredPlayer(const std::string& id)
{
    plat::RecordSetPtr rs = db().SQLSelect("SELECT PlID FROM Names WHERE PlID = ?", {id});
    if (!rs)
        return std::nullopt;
    return rs->RecordCount() > 0;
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

// Kept changes go to the player who made them: the same ID and the same
// name. Another program may have removed that player and given the ID to
// someone new.
bool madeBy(const std::string& id, const std::string& name, const std::string& keptID, const std::string& keptName)
{
    return id == keptID && name == keptName;
}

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
            written.dropped = true;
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

// ------------------------------------------------------------ opening

// True for a database with nothing in it at all: a file left empty by a crash
// or a full disk, which can be set up as a new one without losing anything.
bool holdsNothing()
{
    plat::RecordSetPtr rs = db().SQLSelect("SELECT count(*) FROM sqlite_master");
    const plat::DatabaseField* count = rs ? rs->IdxField(1) : nullptr;
    return count && count->IntegerValue() == 0;
}

// True when nothing of that name is in the database (names ignore letter case).
bool lacks(const Table& table)
{
    plat::RecordSetPtr rs = db().SQLSelect("SELECT name FROM sqlite_master WHERE name = ? COLLATE NOCASE", {table.name});
    return rs && rs->RecordCount() == 0;
}

bool hasItsColumns(const Table& table) { return static_cast<bool>(db().SQLSelect(table.columns)); }

// The tables the database lacks, when it is the program's: it holds nothing
// at all, or some of the program's tables with their columns. A database of
// another program's lacks nothing here, and is left for the column check to
// report.
std::vector<const Table*> missingTables()
{
    std::vector<const Table*> missing;
    bool othersHaveTheirColumns = true;
    for (const Table& table : kTables) {
        if (lacks(table))
            missing.push_back(&table);
        else
            othersHaveTheirColumns = othersHaveTheirColumns && hasItsColumns(table);
    }
    const bool ours = missing.size() < std::size(kTables) ? othersHaveTheirColumns : holdsNothing();
    return ours ? missing : std::vector<const Table*>{};
}

// Makes the tables the database lacks, all in one transaction; a start cut
// short between two tables is mended this way. What is missing is decided
// again under the write lock: another copy of the program, started at the
// same moment, may have made them meanwhile.
Outcome addMissingTables(Use use)
{
    if (missingTables().empty())
        return Outcome::Made;   // the usual start takes no write lock
    bool madeAny = false;
    const Outcome outcome = change([&](ChangeErrors& errors) {
        for (const Table* table : missingTables()) {
            db().SQLExecute(table->create);
            if (!errors.lastStatementSucceeded())
                return false;
            madeAny = true;
        }
        return true;
    }, use, Constraint::Silent, Kept::Left);
    if (outcome == Outcome::Made && madeAny) {
        db().DatabaseFile->setMacType("zqDB");
        db().DatabaseFile->setMacCreator("zqRB");
    }
    return outcome;
}

// True when every table can be read with the columns the program uses. A file
// made by something else is reported once at start rather than failing
// quietly at each use.
bool tablesReadable()
{
    for (const Table& table : kTables)
        if (!hasItsColumns(table))
            return false;
    return true;
}

struct Opening {
    Opening() { store.opening = true; }
    ~Opening() { store.opening = false; }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;
};

// Connects to the connection's DatabaseFile and makes it ready for use, as
// the start does: the pages checked, what is missing made, the columns read.
// True when the tables can be read; otherwise the reason is shown. A
// connection that met an error other than damage or a lock stays open, and
// every later use then fails softly.
bool openForUse(Use use)
{
    Opening scope;
    Outcome tables = Outcome::Made;
    // Connect only opens: a file that is not a database is reported, never
    // rewritten.
    if (db().Connect() && db().CheckPages()) {
        tables = addMissingTables(use);
        if (tables == Outcome::Made && tablesReadable()) {
            store.access = Access::Open;
            gotThrough(Op::Read);
            return true;
        }
    }
    const bool shown = tables != Outcome::Made;   // by the change that failed
    // Tables that were there to read, but not with the program's columns,
    // make the file another program's: closed for the run, as damage is.
    if (tables == Outcome::Locked || db().Locked())
        store.access = Access::LockedOut;
    else if (!db().isConnected() || db().Damaged() || tables == Outcome::Made)
        store.access = Access::Shut;
    else
        store.access = Access::Open;
    if (store.access == Access::Shut)
        store.shutReason = databaseErrorText(db().ErrorCode(), db().ErrorMessage());
    if (store.access != Access::Open)
        db().Close();
    if (!shown)
        readFailed(use);
    return false;
}

// Comes first in every use of the database. One that a lock kept closed is
// opened again, with the start's steps and messages; one closed for the run
// is not used. Made when the use may go on.
Outcome ready(Use use)
{
    // A use made while an opening waits on its message finds the database
    // not yet open, as a lock would leave it.
    if (store.opening)
        return Outcome::Locked;
    switch (store.access) {
    case Access::Open:
        return Outcome::Made;
    case Access::LockedOut:
        if (openForUse(use))
            return Outcome::Made;
        return store.access == Access::LockedOut ? Outcome::Locked : Outcome::Failed;
    case Access::Shut:
        say({Failure::Kind::Shut, 0, store.shutReason}, use, Op::Write);
        return Outcome::Failed;
    }
    return Outcome::Failed;
}

// The rows of a read, or null when it could not be made (said as the use
// asks): the first step of every read of the program's own.
plat::RecordSetPtr readRows(Use use, const std::string& sql, const std::vector<std::string>& params = {})
{
    if (ready(use) != Outcome::Made)
        return nullptr;
    plat::RecordSetPtr rs = db().SQLSelect(sql, params);
    if (!rs) {
        readFailed(use);
        return nullptr;
    }
    gotThrough(Op::Read);
    return rs;
}

// A change made once the database is ready.
Outcome changeWhenReady(const std::function<bool(ChangeErrors&)>& steps, Use use,
                        Constraint constraint = Constraint::Silent, Written* result = nullptr)
{
    const Outcome opened = ready(use);
    if (opened != Outcome::Made)
        return opened;
    return change(steps, use, constraint, Kept::Written, result);
}

} // namespace

Action::Action()
    : enclosingWaitMs_(actionWaitMs)
    , enclosingMetAtMs_(db().lockWait().metAtMs)
{
    ++actionsUnderWay;
    const int wait = lockWaitMs();
    // Inside an action of the same wait, this is part of it; the quit, begun
    // inside a box of an action of play, has its own longer wait.
    joined_ = actionsUnderWay > 1 && enclosingWaitMs_ == wait;
    if (!joined_) {
        actionWaitMs = wait;
        db().setLockWait(wait);
    }
}

Action::~Action()
{
    --actionsUnderWay;
    if (!joined_) {
        actionWaitMs = enclosingWaitMs_;
        db().setLockWait(plat::SQLiteDatabase::LockWait{enclosingWaitMs_, enclosingMetAtMs_});
    }
}

Statistics withGame(Statistics s, const FinishedGame& game)
{
    // Counts stop at the largest value rather than turning negative.
    const auto plusOne = [](std::int32_t n) { return n == Limits::max() ? n : n + 1; };
    s.total = plusOne(s.total);
    if (game.won) {
        s.won = plusOne(s.won);
        if (game.tries < s.fewest)
            s.fewest = game.tries;
        // 0 is a new player's "no best time yet", so any real time beats it.
        if (s.bestTime == 0)
            s.bestTime = 5999;
        if (game.time < s.bestTime)
            s.bestTime = game.time;
    }
    return s;
}

void check4Database()
{
    store = Store{};
    const OwnAction own;

    plat::FolderItemPtr file;
    if (auto data = plat::SpecialFolder::SharedApplicationData())
        if (auto folder = data->Child(kDataFolderName))
            file = folder->Child(kDatabaseFileName);

    std::string error;
    if (file) {
        db().DatabaseFile = file;
        if (!file->Exists())
            error = createNewDBFile();
    } else {
        error = "Unable to access the data file.";
    }
    if (!error.empty())
        say({Failure::Kind::Location, 0, error}, Use::Show, Op::Read);

    openForUse(Use::Show);
}

std::string createNewDBFile()
{
    if (db().CreateDatabaseFile())
        return "";
    return std::string("Database Error") + plat::EndOfLine() + "There was an error when attempting to create the database";
}

bool isOpen() { return store.access == Access::Open; }

std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game)
{
    const OwnAction own;
    std::int64_t newID = 0;
    const Outcome outcome = changeWhenReady([&](ChangeErrors& errors) {
        if (!db().SQLSelect("SELECT MAX(PlID) FROM Names"))
            return errors.stopWith(beepError());
        if (!insertRow(errors, "Names", {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}}))
            return false;
        newID = db().LastRowID();
        // An ID beyond 32 bits could wrap onto another player's ID (or onto -1).
        if (newID < 1 || newID > Limits::max())
            return errors.stopWith(beepError());
        const std::string id = std::to_string(newID);
        // Statistics left under a freed ID (by a database made elsewhere, or
        // an older version) belong to nobody: the new player starts fresh.
        return deleteRows(errors, "DELETE FROM theData WHERE PlID = ?", id)
            && addDataRow(errors, id, dataFields(Statistics{}));
    }, Use::Change);
    return outcome == Outcome::Made ? static_cast<std::int32_t>(newID) : kNotStored;
}

std::optional<bool> checkForDuplName(const std::string& name)
{
    const OwnAction own;
    plat::RecordSetPtr rs = readRows(Use::Change, "SELECT PlName FROM Names");
    if (!rs)
        return std::nullopt;
    for (; !rs->EOF(); rs->MoveNext()) {
        if (fieldText(*rs, "PLName") == name)
            return true;
        plat::Thread::YieldToOthers();
    }
    return false;
}

std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game)
{
    const std::optional<bool> taken = checkForDuplName(name);
    if (!taken)
        return kNotStored;   // a name that could not be looked for is not added
    if (!*taken)
        return insertName(name, level, game);

    plat::MessageDialog d;
    d.Icon = plat::MessageDialog::IconQuestion;
    d.ActionButton.Caption = "Cancel";
    d.CancelButton.Visible = true;
    d.CancelButton.Caption = "Continue to Save";
    d.AlternateActionButton.Visible = false;
    d.Message = "The name " + name + " already exists. " + "It is advised that you change this name before continuing.";
    d.Explanation = "Click <Cancel> to go back and change the Name. ";
    // Only a press of "Continue to Save" stores a second row of that name:
    // a box dismissed (Escape, its close, the program's quit) is no answer.
    if (d.ShowModal() != &d.CancelButton || plat::Application::quitting())
        return kTurnedBack;
    return insertName(name, level, game);
}

std::optional<StoredPlayer> readPlayer(const std::string& id, Use use)
{
    const OwnAction own;
    plat::RecordSetPtr player = readRows(use, "SELECT * FROM Names WHERE PlID= ?", {id});
    if (!player)
        return std::nullopt;
    StoredPlayer p;
    if (player->RecordCount() <= 0)
        return p;
    p.found = true;
    p.name = fieldText(*player, "PlName");
    p.level = numberField(*player, "PlLevel");
    p.game = numberField(*player, "PlGame");
    if (const KeptChoice* choice = keptChoiceOf(id, p.name)) {
        p.level = numberText(choice->level);
        p.game = numberText(choice->game);
    }
    return p;
}

std::optional<StoredStatistics> readStatistics(const std::string& id, const std::string& name, Use use)
{
    const OwnAction own;
    plat::RecordSetPtr data = readRows(use, "SELECT * FROM theData WHERE PlID= ?", {id});
    if (!data)
        return std::nullopt;
    StoredStatistics s;
    s.found = data->RecordCount() > 0;
    if (s.found)
        s.statistics = statisticsOf(*data);
    s.statistics = withKeptGames(id, name, s.statistics);
    return s;
}

void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game)
{
    const OwnAction own;
    const Outcome outcome = changeWhenReady([&](ChangeErrors& errors) {
        plat::RecordSetPtr rs = db().SQLSelect("SELECT * FROM Names WHERE PlID= ?", {id});
        if (!rs || rs->RecordCount() <= 0)
            return errors.stopWith(unableToUpdate());
        return writeRow(errors, *rs, {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}});
    }, Use::Show);
    if (outcome != Outcome::Locked)
        return;
    // The player chose them: kept, the latest only, for the next write that gets through.
    std::erase_if(store.keptChoices, [&](const KeptChoice& c) { return c.playerID == id; });
    store.keptChoices.push_back({id, name, level, game});
}

bool updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time)
{
    const OwnAction own;
    return changeWhenReady([&](ChangeErrors& errors) {
        return storeDataRow(errors, id, [&](plat::RecordSet*) { return dataFields(total, won, tries, time); });
    }, Use::Change) == Outcome::Made;
}

bool deletePlayer(const std::string& id)
{
    const OwnAction own;
    return changeWhenReady([&](ChangeErrors& errors) {
        return deleteRows(errors, "DELETE FROM Names WHERE PLID = ?", id)
            && deleteRows(errors, "DELETE FROM theData WHERE PLID = ?", id);
    }, Use::Change, Constraint::Shown) == Outcome::Made;
}

void keepGame(const FinishedGame& game) { store.keptGames.push_back(game); }

std::optional<std::vector<std::pair<std::string, Statistics>>> storeKept(Use use)
{
    const OwnAction own;
    // Nobody's games can never be stored, not even once a lock has gone.
    if (std::erase_if(store.keptGames, [](const FinishedGame& g) { return g.playerID.empty(); }) > 0)
        say(unableToUpdate(), use, Op::Write);
    if (store.keptGames.empty() && store.keptChoices.empty())
        return std::vector<std::pair<std::string, Statistics>>{};
    Written written;
    if (changeWhenReady(nullptr, use, Constraint::Silent, &written) != Outcome::Made)
        return std::nullopt;
    return written.statistics;
}

std::optional<std::vector<std::string>> getAllNames()
{
    const OwnAction own;
    plat::RecordSetPtr rs = readRows(Use::Show, "SELECT PlName, PlID FROM Names");
    if (!rs)
        return std::nullopt;
    std::vector<std::string> names;
    for (; !rs->EOF(); rs->MoveNext()) {
        names.push_back(fieldText(*rs, "PlName") + "^" + fieldText(*rs, "PlID"));
        plat::Thread::YieldToOthers();
    }
    return names;
}

} // namespace DBCtrl
