// The player database: opening it (again once a lock has gone), its missing tables, and reading and changing players.
#include "data/DBCtrl.h"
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

std::unique_ptr<plat::SQLiteDatabase> ZQData = std::make_unique<plat::SQLiteDatabase>();
bool readableAtStart = false;

namespace {

using Limits = std::numeric_limits<std::int32_t>;
using Fields = std::vector<std::pair<const char*, std::string>>;

const char* const kDataFolderName = "VYX";
const char* const kDatabaseFileName = "ZQ_Data.rbd";
const char* const kLocationDetail = "Data location may not be available.";
// The engine's code for a constraint violation, such as a taken unique name.
const int kConstraint = 19;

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
    return {ChangeError::Kind::Database, ZQData->ErrorCode(), ZQData->ErrorMessage(), ZQData->Locked()};
}
ChangeError unableToUpdate() { return {ChangeError::Kind::Message, 0, "Unable to update record"}; }
ChangeError beepError() { return {ChangeError::Kind::Beep, 0, {}}; }

void showError(const ChangeError& e, Constraint constraint)
{
    switch (e.kind) {
    case ChangeError::Kind::Database:
        if (e.code != kConstraint || constraint == Constraint::Shown)
            plat::MsgBox("Database Error: " + std::to_string(e.code) + plat::EndOfLine() + plat::EndOfLine() + e.text);
        break;
    case ChangeError::Kind::Message:
        plat::MsgBox(e.text);
        break;
    case ChangeError::Kind::Beep:
        plat::Beep();
        break;
    }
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
    // True when ZQData's last statement succeeded, else records its error.
    bool lastStatementSucceeded() { return !ZQData->Error() || stopWith(databaseError()); }
    bool stoppedByLock() const
    {
        return std::any_of(errors_.begin(), errors_.end(), [](const ChangeError& e) {
            return e.lockedOut;
        });
    }
    void show(Constraint constraint) const
    {
        for (const ChangeError& e : errors_)
            showError(e, constraint);
    }

private:
    std::vector<ChangeError> errors_;
};

// Ends the open transaction, if any, keeping none of it; records what went wrong.
void undoChange(ChangeErrors& errors)
{
    if (!ZQData->InTransaction())
        return;   // none begun, or the engine ended it on the error
    ZQData->Rollback();
    errors.lastStatementSucceeded();
    // Left open, the transaction would hold the file's write lock and make
    // every later change fail; a closed connection keeps none of it.
    if (ZQData->InTransaction() && !ZQData->Connect())
        errors.stopWith(databaseError());
}

// Takes the file's write lock for a change, waiting briefly while another
// program holds it; false when it could not (the error recorded). A database
// not connected has no lock to take: the change's first statement then fails
// and says why.
bool beginChange(ChangeErrors& errors)
{
    if (!ZQData->isConnected())
        return true;
    ZQData->SQLExecute("BEGIN IMMEDIATE");
    return errors.lastStatementSucceeded();
}

// How a change ended: made, or not, and then whether it was another
// program's lock that stopped it.
enum class Outcome { Made, Failed, Locked };

// Runs the steps of a change as one transaction that holds the write lock
// from its start, so what they read is what they change, and a crash or a
// failed step leaves none of it behind. However it ends, its errors are
// shown only once the transaction is over.
Outcome changeOutcome(const std::function<bool(ChangeErrors&)>& steps, Constraint constraint = Constraint::Silent)
{
    ChangeErrors errors;
    if (beginChange(errors) && steps(errors)) {
        ZQData->Commit();
        if (errors.lastStatementSucceeded())
            return Outcome::Made;
    }
    undoChange(errors);
    errors.show(constraint);
    return errors.stoppedByLock() ? Outcome::Locked : Outcome::Failed;
}

bool asOneChange(const std::function<bool(ChangeErrors&)>& steps, Constraint constraint = Constraint::Silent)
{
    return changeOutcome(steps, constraint) == Outcome::Made;
}

// ------------------------------------------------------------ steps of a change

// Deletes the rows the statement finds for id.
bool deleteRows(ChangeErrors& errors, const char* sql, const std::string& id)
{
    ZQData->SQLExecute(sql, {id});
    return errors.lastStatementSucceeded();
}

bool insertRow(ChangeErrors& errors, const char* table, const Fields& columns)
{
    plat::DatabaseRecord record;
    for (const auto& [name, value] : columns)
        record.Column(name, value);
    ZQData->InsertRecord(table, record);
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
    if (!ZQData->SQLSelect("SELECT MAX(DataID) FROM theData"))
        return errors.stopWith(beepError());
    Fields columns{{"PlID", id}};
    columns.insert(columns.end(), values.begin(), values.end());
    return insertRow(errors, "theData", columns);
}

bool isStoredPlayer(const std::string& id)
{
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT PlID FROM Names WHERE PlID = ?", {id});
    return rs && rs->RecordCount() > 0;
}

// Writes into the player's first statistics row what valuesFor makes of it.
// A player whose row was lost gets a new one, made from nullptr (no row), as
// a new player has, so its games are kept instead of refused at every game end.
bool storeDataRow(ChangeErrors& errors, const std::string& id,
                  const std::function<Fields(plat::RecordSet* stored)>& valuesFor)
{
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT * FROM theData WHERE PlID= ?", {id});
    if (rs && rs->RecordCount() > 0)
        return writeRow(errors, *rs, valuesFor(rs.get()));
    if (!rs || !isStoredPlayer(id))
        return errors.stopWith(unableToUpdate());
    return addDataRow(errors, id, valuesFor(nullptr));
}

// ------------------------------------------------------------ opening

// True for a database with nothing in it at all: a file left empty by a crash
// or a full disk, which can be set up as a new one without losing anything.
bool holdsNothing()
{
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT count(*) FROM sqlite_master");
    const plat::DatabaseField* count = rs ? rs->IdxField(1) : nullptr;
    return count && count->IntegerValue() == 0;
}

// True when nothing of that name is in the database (names ignore letter case).
bool lacks(const Table& table)
{
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT name FROM sqlite_master WHERE name = ? COLLATE NOCASE", {table.name});
    return rs && rs->RecordCount() == 0;
}

bool hasItsColumns(const Table& table) { return static_cast<bool>(ZQData->SQLSelect(table.columns)); }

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
Outcome addMissingTables()
{
    if (missingTables().empty())
        return Outcome::Made;   // the usual start takes no write lock
    bool madeAny = false;
    const Outcome outcome = changeOutcome([&](ChangeErrors& errors) {
        for (const Table* table : missingTables()) {
            ZQData->SQLExecute(table->create);
            if (!errors.lastStatementSucceeded())
                return false;
            madeAny = true;
        }
        return true;
    });
    if (outcome == Outcome::Made && madeAny) {
        ZQData->DatabaseFile->setMacType("zqDB");
        ZQData->DatabaseFile->setMacCreator("zqRB");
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

// Whether the database can be used this run. A lock passes: a database that
// another program's lock kept from opening is opened again when next needed.
// Damage stays: a damaged file is closed for the run, so nothing writes into it.
enum class Access { Open, LockedOut, Shut };
Access access = Access::Shut;
// True while an opening runs: its messages serve events, and a use made
// meanwhile must not start another opening inside it, nor use a database
// half opened.
bool opening = false;
struct Opening {
    Opening() { opening = true; }
    ~Opening() { opening = false; }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;
};

// Whether a use that finds the database still locked says so. A list shown
// to choose from stays quietly empty, as after the start's own message; a
// change the player asked for says why it was not made.
enum class Report { Always, NotALock };

// Connects to ZQData's DatabaseFile and makes it ready for use, as the start
// does: the pages checked, what is missing made, the columns read. True when
// the tables can be read; otherwise the reason is shown. A connection that
// met an error other than damage or a lock stays open, and every later use
// then fails softly.
bool openForUse(Report report)
{
    Opening scope;
    Outcome tables = Outcome::Made;
    // Connect only opens: a file that is not a database is reported, never
    // rewritten.
    if (ZQData->Connect() && ZQData->CheckPages()) {
        tables = addMissingTables();
        if (tables == Outcome::Made && tablesReadable()) {
            access = Access::Open;
            return true;
        }
    }
    const bool shown = tables != Outcome::Made;   // by the change that failed
    if (tables == Outcome::Locked || ZQData->Locked())
        access = Access::LockedOut;
    else if (!ZQData->isConnected() || ZQData->Damaged())
        access = Access::Shut;
    else
        access = Access::Open;
    if (access != Access::Open)
        ZQData->Close();
    if (!shown && (report == Report::Always || access != Access::LockedOut))
        DisplayDatabaseError();
    return false;
}

// Comes first in every use of the database: one that a lock kept closed is
// opened again, with the start's steps and messages. False when it could not
// be, so that the use stops there.
bool ready(Report report = Report::Always)
{
    if (opening)
        return false;
    return access != Access::LockedOut || openForUse(report);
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

void check4Database()
{
    ZQData = std::make_unique<plat::SQLiteDatabase>();
    readableAtStart = false;
    access = Access::Shut;

    plat::FolderItemPtr file;
    if (auto data = plat::SpecialFolder::SharedApplicationData())
        if (auto folder = data->Child(kDataFolderName))
            file = folder->Child(kDatabaseFileName);

    std::string error;
    if (file) {
        ZQData->DatabaseFile = file;
        if (!file->Exists())
            error = createNewDBFile();
    } else {
        error = "Unable to access the data file.";
    }
    if (!error.empty())
        gShowMsg(true, error, kLocationDetail);

    readableAtStart = openForUse(Report::Always);
}

std::string createNewDBFile()
{
    if (ZQData->CreateDatabaseFile())
        return "";
    return std::string("Database Error") + plat::EndOfLine() + "There was an error when attempting to create the database";
}

std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game)
{
    if (!ready())
        return kNotStored;
    std::int64_t newID = 0;
    const bool stored = asOneChange([&](ChangeErrors& errors) {
        if (!ZQData->SQLSelect("SELECT MAX(PlID) FROM Names"))
            return errors.stopWith(beepError());
        if (!insertRow(errors, "Names", {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}}))
            return false;
        newID = ZQData->LastRowID();
        // An ID beyond 32 bits could wrap onto another player's ID (or onto -1).
        if (newID < 1 || newID > Limits::max())
            return errors.stopWith(beepError());
        const std::string id = std::to_string(newID);
        // Statistics left under a freed ID (by a database made elsewhere, or
        // an older version) belong to nobody: the new player starts fresh.
        return deleteRows(errors, "DELETE FROM theData WHERE PlID = ?", id)
            && addDataRow(errors, id, dataFields(Statistics{}));
    });
    return stored ? static_cast<std::int32_t>(newID) : kNotStored;
}

bool checkForDuplName(const std::string& name)
{
    if (!ready())
        return false;
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT * FROM Names");
    if (!rs || rs->RecordCount() <= 0)
        return false;
    for (; !rs->EOF(); rs->MoveNext()) {
        if (fieldText(*rs, "PLName") == name)
            return true;
        plat::Thread::YieldToOthers();
    }
    return false;
}

std::int32_t hndlAddName(const std::string& name, const std::string& level, const std::string& game)
{
    if (!ready())
        return kNotStored;
    if (!checkForDuplName(name))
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

void updateNames(const std::string& id, const std::string& name, const std::string& level, const std::string& game)
{
    if (!ready())
        return;
    asOneChange([&](ChangeErrors& errors) {
        plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT * FROM Names WHERE PlID= ?", {id});
        if (!rs || rs->RecordCount() <= 0)
            return errors.stopWith(unableToUpdate());
        return writeRow(errors, *rs, {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}});
    });
}

void updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time)
{
    if (!ready())
        return;
    asOneChange([&](ChangeErrors& errors) {
        return storeDataRow(errors, id, [&](plat::RecordSet*) { return dataFields(total, won, tries, time); });
    });
}

std::optional<Statistics> changeData(const std::string& id, const std::function<Statistics(Statistics)>& change)
{
    if (!ready())
        return std::nullopt;
    Statistics changed;
    const bool stored = asOneChange([&](ChangeErrors& errors) {
        return storeDataRow(errors, id, [&](plat::RecordSet* row) {
            changed = change(row ? statisticsOf(*row) : Statistics{});
            return dataFields(changed);
        });
    });
    return stored ? std::optional(changed) : std::nullopt;
}

bool deletePlayer(const std::string& id)
{
    if (!ready())
        return false;
    return asOneChange([&](ChangeErrors& errors) {
        return deleteRows(errors, "DELETE FROM Names WHERE PLID = ?", id)
            && deleteRows(errors, "DELETE FROM theData WHERE PLID = ?", id);
    }, Constraint::Shown);
}

std::vector<std::string> getAllNames()
{
    if (!ready(Report::NotALock))
        return {};
    std::vector<std::string> names;
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT * FROM Names");
    if (!rs || rs->RecordCount() <= 0)
        return names;
    for (; !rs->EOF(); rs->MoveNext()) {
        names.push_back(fieldText(*rs, "PlName") + "^" + fieldText(*rs, "PlID"));
        plat::Thread::YieldToOthers();
    }
    return names;
}

bool lockedOut() { return access == Access::LockedOut; }

void DisplayDatabaseError() { showError(databaseError(), Constraint::Silent); }

} // namespace DBCtrl
