// The player database: opening it (again once a lock has gone), its missing tables, reading and changing players, and the games a lock kept from being stored.
#include "data/DBCtrl.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Thread.h"
#include "ui/globals.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace DBCtrl {

Store store;

namespace {

using Limits = std::numeric_limits<std::int32_t>;
using Fields = std::vector<std::pair<const char*, std::string>>;

const char* const kDataFolderName = "VYX";
const char* const kDatabaseFileName = "ZQ_Data.rbd";
const char* const kLocationDetail = "Data location may not be available.";
// The engine's code for a constraint violation, such as a taken unique name.
const int kConstraint = 19;
// How long a use waits for another program's lock: briefly while the player
// waits on it, longer at quit, when a game kept for a lock is still to be stored.
const int kLockWaitMs = 2000;
const int kQuitLockWaitMs = 10000;

plat::SQLiteDatabase& db() { return *store.ZQData; }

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

// ------------------------------------------------------------ errors of a change

// Whether a constraint the database enforces is shown when it stops a change:
// a taken name is not, but a refused removal is, since the player stays.
enum class Constraint { Silent, Shown };

// Why a change was not made: a database error, a message of the program's, or
// only a beep (a failed read of the highest key before an insert).
struct ChangeError {
    enum class Kind { Database, Message, Beep };
    Kind kind;
    int code = 0;
    std::string text;
    bool lockedOut = false;   // another program's lock, held past the wait
};

ChangeError databaseError()
{
    return {ChangeError::Kind::Database, db().ErrorCode(), db().ErrorMessage(), db().Locked()};
}
ChangeError unableToUpdate() { return {ChangeError::Kind::Message, 0, "Unable to update record"}; }
ChangeError beepError() { return {ChangeError::Kind::Beep, 0, {}}; }

std::string databaseErrorText(int code, const std::string& text)
{
    return "Database Error: " + std::to_string(code) + plat::EndOfLine() + plat::EndOfLine() + text;
}

// What a lock stopped: a read or a write. Another program's write lock may
// stop writes and let reads through, so a read that passes does not end a
// lock said for a write.
enum class Use { Read, Write };

// Whether a failure is said. A lock is said once while it lasts, unless the
// player asked for what it stopped.
bool toBeSaid(const ChangeError& e, Report report, Use use)
{
    if (report == Report::Quiet)
        return false;
    if (!e.lockedOut)
        return true;
    const bool said = use == Use::Read ? store.lockSaid.forReads : store.lockSaid.forWrites;
    if (report == Report::OncePerLock && said)
        return false;
    store.lockSaid = {true, true};
    return true;
}

void showError(const ChangeError& e, Constraint constraint, Report report, Use use)
{
    if (!toBeSaid(e, report, use))
        return;
    switch (e.kind) {
    case ChangeError::Kind::Database:
        if (e.code != kConstraint || constraint == Constraint::Shown)
            plat::MsgBox(databaseErrorText(e.code, e.text));
        break;
    case ChangeError::Kind::Message:
        plat::MsgBox(e.text);
        break;
    case ChangeError::Kind::Beep:
        plat::Beep();
        break;
    }
}

// A read that failed: nothing to undo, only its error to show.
void readFailed(Report report) { showError(databaseError(), Constraint::Silent, report, Use::Read); }

// A use got through: a lock that stopped that kind of use has gone.
void gotThrough(Use use)
{
    store.lockSaid.forReads = false;
    if (use == Use::Write)
        store.lockSaid.forWrites = false;
}

// The errors that stopped the steps of one change and then met its undoing,
// kept to be shown once the change is over: a message box serves events, and
// a handler that commits meanwhile would store half the change.
class ChangeErrors {
public:
    // Records why the change stops; false, so that a step can return it.
    bool stopWith(ChangeError e)
    {
        errors_.push_back(std::move(e));
        return false;
    }
    // True when the connection's last statement succeeded, else records its error.
    bool lastStatementSucceeded() { return !db().Error() || stopWith(databaseError()); }
    bool stoppedByLock() const
    {
        return std::any_of(errors_.begin(), errors_.end(), [](const ChangeError& e) {
            return e.lockedOut;
        });
    }
    void show(Constraint constraint, Report report) const
    {
        for (const ChangeError& e : errors_)
            showError(e, constraint, report, Use::Write);
    }

private:
    std::vector<ChangeError> errors_;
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

// Takes the file's write lock for a change, waiting briefly while another
// program holds it; false when it could not (the error recorded). A database
// not connected has no lock to take: the change's first statement then fails
// and says why.
bool beginChange(ChangeErrors& errors)
{
    if (!db().isConnected())
        return true;
    db().SQLExecute("BEGIN IMMEDIATE");
    return errors.lastStatementSucceeded();
}

// How a change ended: made, or not, and then whether it was another
// program's lock that stopped it.
enum class Outcome { Made, Failed, Locked };

// Runs the steps of a change as one transaction that holds the write lock
// from its start, so what they read is what they change, and a crash or a
// failed step leaves none of it behind. However it ends, its errors are
// shown only once the transaction is over.
Outcome changeOutcome(const std::function<bool(ChangeErrors&)>& steps, Report report,
                      Constraint constraint = Constraint::Silent)
{
    ChangeErrors errors;
    if (beginChange(errors) && steps(errors)) {
        db().Commit();
        if (errors.lastStatementSucceeded()) {
            gotThrough(Use::Write);
            return Outcome::Made;
        }
    }
    undoChange(errors);
    errors.show(constraint, report);
    return errors.stoppedByLock() ? Outcome::Locked : Outcome::Failed;
}

bool asOneChange(const std::function<bool(ChangeErrors&)>& steps, Report report,
                 Constraint constraint = Constraint::Silent)
{
    return changeOutcome(steps, report, constraint) == Outcome::Made;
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
Outcome addMissingTables(Report report)
{
    if (missingTables().empty())
        return Outcome::Made;   // the usual start takes no write lock
    bool madeAny = false;
    const Outcome outcome = changeOutcome([&](ChangeErrors& errors) {
        for (const Table* table : missingTables()) {
            db().SQLExecute(table->create);
            if (!errors.lastStatementSucceeded())
                return false;
            madeAny = true;
        }
        return true;
    }, report);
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
bool openForUse(Report report)
{
    Opening scope;
    Outcome tables = Outcome::Made;
    // Connect only opens: a file that is not a database is reported, never
    // rewritten.
    if (db().Connect() && db().CheckPages()) {
        tables = addMissingTables(report);
        if (tables == Outcome::Made && tablesReadable()) {
            store.access = Access::Open;
            gotThrough(Use::Read);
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
        readFailed(report);
    return false;
}

// Comes first in every use of the database. One that a lock kept closed is
// opened again, with the start's steps and messages; one closed for the run
// is not used, and says why only to a player who asked for a change (the
// start has said it). False when the use is to stop there.
bool ready(Report report)
{
    if (store.opening)
        return false;
    db().setLockWait(plat::Application::quitting() ? kQuitLockWaitMs : kLockWaitMs);
    switch (store.access) {
    case Access::Open:
        return true;
    case Access::LockedOut:
        return openForUse(report);
    case Access::Shut:
        if (report == Report::Always)
            plat::MsgBox(store.shutReason);
        return false;
    }
    return false;
}

// The rows of a read, or null when it could not be made (said as report
// asks): the first step of every read of the program's own.
plat::RecordSetPtr readRows(Report report, const std::string& sql, const std::vector<std::string>& params = {})
{
    if (!ready(report))
        return nullptr;
    plat::RecordSetPtr rs = db().SQLSelect(sql, params);
    if (!rs) {
        readFailed(report);
        return nullptr;
    }
    gotThrough(Use::Read);
    return rs;
}

void forgetGamesOf(const std::string& id)
{
    std::erase_if(store.unstoredGames, [&](const FinishedGame& g) { return g.playerID == id; });
}

} // namespace

std::int32_t numberField(plat::RecordSet& rs, const char* name)
{
    const plat::DatabaseField* field = rs.Field(name);
    if (!field)
        return 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(field->IntegerValue(), Limits::min(), Limits::max()));
}

Statistics statisticsOf(plat::RecordSet& row)
{
    return {numberField(row, "GamesTot"), numberField(row, "GamesWon"), numberField(row, "BestTries"),
            numberField(row, "BestTime")};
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
        gShowMsg(true, error, kLocationDetail);

    store.readableAtStart = openForUse(Report::OncePerLock);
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
    if (!ready(Report::Always))
        return kNotStored;
    std::int64_t newID = 0;
    const bool stored = asOneChange([&](ChangeErrors& errors) {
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
    }, Report::Always);
    return stored ? static_cast<std::int32_t>(newID) : kNotStored;
}

std::optional<bool> checkForDuplName(const std::string& name)
{
    plat::RecordSetPtr rs = readRows(Report::Always, "SELECT PlName FROM Names");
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
    plat::MessageDialogButton* pressed = d.ShowModal();
    if (pressed == &d.ActionButton)
        return kTurnedBack;
    return insertName(name, level, game);
}

std::optional<StoredPlayer> readPlayer(const std::string& id, Report report)
{
    plat::RecordSetPtr player = readRows(report, "SELECT * FROM Names WHERE PlID= ?", {id});
    if (!player)
        return std::nullopt;
    StoredPlayer p;
    if (player->RecordCount() <= 0)
        return p;
    p.found = true;
    p.name = fieldText(*player, "PlName");
    p.level = numberField(*player, "PlLevel");
    p.game = numberField(*player, "PlGame");
    return p;
}

std::optional<std::optional<Statistics>> readStatistics(const std::string& id, Report report)
{
    plat::RecordSetPtr data = readRows(report, "SELECT * FROM theData WHERE PlID= ?", {id});
    if (!data)
        return std::nullopt;
    if (data->RecordCount() <= 0)
        return std::optional<Statistics>();
    return std::optional<Statistics>(statisticsOf(*data));
}

void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game)
{
    if (!ready(Report::OncePerLock))
        return;
    asOneChange([&](ChangeErrors& errors) {
        plat::RecordSetPtr rs = db().SQLSelect("SELECT * FROM Names WHERE PlID= ?", {id});
        if (!rs || rs->RecordCount() <= 0)
            return errors.stopWith(unableToUpdate());
        return writeRow(errors, *rs, {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}});
    }, Report::OncePerLock);
}

bool updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time)
{
    if (!ready(Report::Always))
        return false;
    const bool stored = asOneChange([&](ChangeErrors& errors) {
        return storeDataRow(errors, id, [&](plat::RecordSet*) { return dataFields(total, won, tries, time); });
    }, Report::Always);
    if (stored)
        forgetGamesOf(id);
    return stored;
}

bool deletePlayer(const std::string& id)
{
    if (!ready(Report::Always))
        return false;
    const bool removed = asOneChange([&](ChangeErrors& errors) {
        return deleteRows(errors, "DELETE FROM Names WHERE PLID = ?", id)
            && deleteRows(errors, "DELETE FROM theData WHERE PLID = ?", id);
    }, Report::Always, Constraint::Shown);
    if (removed)
        forgetGamesOf(id);
    return removed;
}

void recordGame(const FinishedGame& game) { store.unstoredGames.push_back(game); }

std::optional<std::vector<std::pair<std::string, Statistics>>> storeGames(Report report)
{
    std::vector<std::pair<std::string, Statistics>> stored;
    // The empty record's games belong to nobody: never to be stored, not
    // even once a lock has gone.
    if (std::erase_if(store.unstoredGames, [](const FinishedGame& g) { return g.playerID.empty(); }) > 0)
        showError(unableToUpdate(), Constraint::Silent, report, Use::Write);
    if (store.unstoredGames.empty())
        return stored;
    if (!ready(report))
        return std::nullopt;
    std::vector<std::string> ids, gone;
    for (const FinishedGame& game : store.unstoredGames)
        if (std::find(ids.begin(), ids.end(), game.playerID) == ids.end())
            ids.push_back(game.playerID);
    const bool made = asOneChange([&](ChangeErrors& errors) {
        // Who is still stored is decided here, under the write lock.
        for (const std::string& id : ids) {
            const std::optional<bool> player = isStoredPlayer(id);
            if (!player)
                return errors.stopWith(databaseError());
            if (!*player) {
                gone.push_back(id);
                continue;
            }
            Statistics counted;
            const bool written = storeDataRow(errors, id, [&](plat::RecordSet* row) {
                counted = withUnstoredGames(id, row ? statisticsOf(*row) : Statistics{});
                return dataFields(counted);
            });
            if (!written)
                return false;
            stored.emplace_back(id, counted);
        }
        return true;
    }, report);
    if (!made)
        return std::nullopt;
    store.unstoredGames.clear();
    if (!gone.empty())
        showError(unableToUpdate(), Constraint::Silent, report, Use::Write);
    return stored;
}

Statistics withUnstoredGames(const std::string& id, Statistics s)
{
    for (const FinishedGame& game : store.unstoredGames)
        if (game.playerID == id)
            s = withGame(s, game);
    return s;
}

std::optional<std::vector<std::string>> getAllNames()
{
    plat::RecordSetPtr rs = readRows(Report::OncePerLock, "SELECT PlName, PlID FROM Names");
    if (!rs)
        return std::nullopt;
    std::vector<std::string> names;
    for (; !rs->EOF(); rs->MoveNext()) {
        names.push_back(fieldText(*rs, "PlName") + "^" + fieldText(*rs, "PlID"));
        plat::Thread::YieldToOthers();
    }
    return names;
}

void DisplayDatabaseError() { showError(databaseError(), Constraint::Silent, Report::Always, Use::Read); }

} // namespace DBCtrl
