// Opening the player database (again once a lock has gone), making the tables it lacks, and the start of every use.
#include "data/DBStore.h"

#include <iterator>

namespace DBCtrl::detail {

namespace {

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
    }, use, Constraint::Silent, WithKept::Leave);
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

} // namespace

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

namespace {

Outcome openWhenNeeded(Use use)
{
    // A use made while an opening is under way finds the database not yet
    // open, as a lock would leave it.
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

} // namespace

// Comes first in every use of the database. One that a lock kept closed is
// opened again, with the start's steps; one closed for the run is not used.
// What waits to be read once the database can be is read first. Made when
// the use may go on.
Outcome ready(Use use)
{
    const Outcome outcome = openWhenNeeded(use);
    if (outcome == Outcome::Made && store.whenReadable) {
        const auto read = std::move(store.whenReadable);
        store.whenReadable = nullptr;
        read();
    }
    return outcome;
}

// The rows of a read, or null when it could not be made (said as the use
// asks): the first step of every read of the program's own.
plat::RecordSetPtr readRows(Use use, const std::string& sql, const std::vector<std::string>& params)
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
Outcome changeWhenReady(const std::function<bool(ChangeErrors&)>& steps, Use use, Constraint constraint,
                        WithKept kept, Written* result)
{
    const Outcome opened = ready(use);
    if (opened != Outcome::Made)
        return opened;
    return change(steps, use, constraint, kept, result);
}

} // namespace DBCtrl::detail
