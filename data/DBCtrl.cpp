#include "data/DBCtrl.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Thread.h"
#include "ui/globals.h"

#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace DBCtrl {

std::unique_ptr<plat::SQLiteDatabase> ZQData = std::make_unique<plat::SQLiteDatabase>();
bool readableAtStart = false;

namespace {

const char* const kDataFolderName = "VYX";
const char* const kDatabaseFileName = "ZQ_Data.rbd";
const char* const kLocationDetail = "Data location may not be available.";
// The engine's code for a constraint violation, such as a taken unique name.
const int kConstraint = 19;

const char* const kCreateNames = "CREATE TABLE Names ( PlID INTEGER PRIMARY KEY, PlName VarChar, PlLevel VarChar, PlGame VarChar)";
const char* const kCreateTheData = "CREATE TABLE theData ( DataID INTEGER PRIMARY KEY, PlID VarChar, GamesTot VarChar, GamesWon VarChar, BestTries VarChar, BestTime VarChar )";

std::string fieldText(plat::RecordSet& rs, const char* name)
{
    const plat::DatabaseField* field = rs.Field(name);
    return field ? field->StringValue() : std::string();
}

// True when both tables can be read with the columns the program uses. A file
// made by something else (or whose tables never got made) is reported once
// at start rather than failing quietly at each use.
bool tablesReadable()
{
    return ZQData->SQLSelect("SELECT PlID, PlName, PlLevel, PlGame FROM Names LIMIT 0")
        && ZQData->SQLSelect("SELECT DataID, PlID, GamesTot, GamesWon, BestTries, BestTime FROM theData LIMIT 0");
}

// True for a database with nothing in it at all: a file left empty by a crash
// or a full disk, which can be set up as a new one without losing anything.
bool holdsNothing()
{
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT count(*) FROM sqlite_master");
    const plat::DatabaseField* count = rs ? rs->IdxField(1) : nullptr;
    return count && count->IntegerValue() == 0;
}

void createTables(const plat::FolderItemPtr& file)
{
    ZQData->SQLExecute(kCreateNames);
    ZQData->SQLExecute(kCreateTheData);
    file->setMacType("zqDB");
    file->setMacCreator("zqRB");
}

// Writes the fields into the first row that the query finds for id. When it
// finds none, whenMissing may deal with that (true when it did: stored the
// row another way or reported why not).
void updateFirstRow(const char* sql, const std::string& id,
                    const std::vector<std::pair<const char*, std::string>>& values,
                    const std::function<bool()>& whenMissing = {})
{
    plat::RecordSetPtr rs = ZQData->SQLSelect(sql, {id});
    if (!rs || rs->RecordCount() <= 0) {
        if (!(rs && whenMissing && whenMissing()))
            plat::MsgBox("Unable to update record");
        return;
    }
    rs->Edit();
    for (const auto& [name, value] : values) {
        plat::DatabaseField* field = rs->Field(name);
        if (!field) {   // a table without the column: nothing is written
            plat::MsgBox("Unable to update record");
            return;
        }
        field->setStringValue(value);
    }
    rs->Update();
    if (ZQData->Error())
        DisplayDatabaseError();
    else
        ZQData->Commit();
}

struct DbError {
    int code;
    std::string message;
};

DbError currentError() { return {ZQData->ErrorCode(), ZQData->ErrorMessage()}; }

void showError(const DbError& e)
{
    plat::MsgBox("Database Error: " + std::to_string(e.code) + plat::EndOfLine() + plat::EndOfLine() + e.message);
}

// The database error that ended the steps of a change. It is shown only once
// the change is undone: a message box serves events, and a handler that
// commits meanwhile would store half the change.
std::optional<DbError> stepError;

// True when the last statement succeeded; else keeps its error for the change.
bool stepSucceeded()
{
    if (!ZQData->Error())
        return true;
    stepError = currentError();
    return false;
}

// Deletes the rows the statement finds for id; false on an error.
bool deleteRows(const char* sql, const std::string& id)
{
    ZQData->SQLExecute(sql, {id});
    return stepSucceeded();
}

// Inserts a row without committing; false on an error.
bool insertRow(const char* table, const std::vector<std::pair<const char*, std::string>>& columns)
{
    plat::DatabaseRecord record;
    for (const auto& [name, value] : columns)
        record.Column(name, value);
    ZQData->InsertRecord(table, record);
    return stepSucceeded();
}

// Inserts a statistics row without committing; false when it was not stored.
bool addDataRow(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time)
{
    if (!ZQData->SQLSelect("SELECT MAX(DataID) FROM theData")) {
        plat::Beep();
        return false;
    }
    return insertRow("theData",
                     {{"PlID", id}, {"GamesTot", total}, {"GamesWon", won}, {"BestTries", tries}, {"BestTime", time}});
}

// Ends the open transaction keeping none of it; the errors met on the way.
std::vector<DbError> undoChange()
{
    std::vector<DbError> errors;
    ZQData->Rollback();
    if (ZQData->Error())
        errors.push_back(currentError());
    // Left open, the transaction would hold the file's write lock and make
    // every later change fail; a closed connection keeps none of it.
    if (ZQData->InTransaction() && !ZQData->Connect())
        errors.push_back(currentError());
    return errors;
}

// Whether a constraint the database enforces is shown when it stops a change:
// a taken name is not, but a refused removal is, since the player stays.
enum class Constraint { Silent, Shown };

// Runs the steps of a change to several rows as one transaction, so a crash
// or a failed step leaves none of it behind. Errors are shown after the
// transaction is over.
bool asOneChange(const std::function<bool()>& steps, Constraint constraint = Constraint::Silent)
{
    ZQData->SQLExecute("BEGIN IMMEDIATE");
    if (ZQData->Error()) {
        DisplayDatabaseError();
        return false;
    }
    stepError.reset();
    if (steps()) {
        ZQData->Commit();
        if (stepSucceeded())
            return true;
    }
    const std::optional<DbError> failed = std::exchange(stepError, std::nullopt);
    const std::vector<DbError> undoErrors = undoChange();
    if (failed && (failed->code != kConstraint || constraint == Constraint::Shown))
        showError(*failed);
    for (const DbError& e : undoErrors)
        showError(e);
    return false;
}

bool isStoredPlayer(const std::string& id)
{
    plat::RecordSetPtr rs = ZQData->SQLSelect("SELECT PlID FROM Names WHERE PlID = ?", {id});
    return rs && rs->RecordCount() > 0;
}

} // namespace

void check4Database()
{
    ZQData = std::make_unique<plat::SQLiteDatabase>();
    readableAtStart = false;

    plat::FolderItemPtr file;
    if (auto data = plat::SpecialFolder::SharedApplicationData())
        if (auto folder = data->Child(kDataFolderName))
            file = folder->Child(kDatabaseFileName);

    std::string error;
    if (file) {
        ZQData->DatabaseFile = file;
        if (!file->Exists())
            error = createNewDBFile(file);
    } else {
        error = "Unable to access the data file.";
    }
    if (!error.empty())
        gShowMsg(true, error, kLocationDetail);

    // Connect only opens: a file that is not a database is reported, never
    // rewritten; only a database holding nothing at all gets the tables.
    if (!ZQData->Connect()) {
        DisplayDatabaseError();
        return;
    }
    if (file && holdsNothing())
        createTables(file);
    readableAtStart = tablesReadable();
    if (!readableAtStart)
        DisplayDatabaseError();
}

std::string createNewDBFile(const plat::FolderItemPtr& file)
{
    if (ZQData->CreateDatabaseFile()) {
        createTables(file);
        return "";
    }
    return std::string("Database Error") + plat::EndOfLine() + "There was an error when attempting to create the database";
}

std::int32_t insertName(const std::string& name, const std::string& level, const std::string& game)
{
    if (!ZQData->SQLSelect("SELECT MAX(PlID) FROM Names")) {
        plat::Beep();
        return kNotStored;
    }
    std::int64_t newID = 0;
    const bool stored = asOneChange([&] {
        if (!insertRow("Names", {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}}))
            return false;
        newID = ZQData->LastRowID();
        // An ID beyond 32 bits could wrap onto another player's ID (or onto -1).
        if (newID < 1 || newID > std::numeric_limits<std::int32_t>::max()) {
            plat::Beep();
            return false;
        }
        const std::string id = std::to_string(newID);
        // Statistics left under a freed ID (by a database made elsewhere, or
        // an older version) belong to nobody: the new player starts fresh.
        return deleteRows("DELETE FROM theData WHERE PlID = ?", id) && addDataRow(id, "0", "0", "10", "0");
    });
    return stored ? static_cast<std::int32_t>(newID) : kNotStored;
}

void insertNewData(const std::string& id, const std::string& total, const std::string& won,
                   const std::string& tries, const std::string& time)
{
    asOneChange([&] { return addDataRow(id, total, won, tries, time); });
}

bool checkForDuplName(const std::string& name)
{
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
    updateFirstRow("SELECT * FROM Names WHERE PlID= ?", id,
                   {{"PlName", name}, {"PlLevel", level}, {"PlGame", game}});
}

void updateData(const std::string& id, const std::string& total, const std::string& won,
                const std::string& tries, const std::string& time)
{
    // A player whose statistics row was lost gets a new one, as a new player
    // has, so its games are kept instead of refused at every game end.
    updateFirstRow("SELECT * FROM theData WHERE PlID= ?", id,
                   {{"GamesTot", total}, {"GamesWon", won}, {"BestTries", tries}, {"BestTime", time}}, [&] {
                       if (!isStoredPlayer(id))
                           return false;
                       insertNewData(id, total, won, tries, time);
                       return true;
                   });
}

bool deletePlayer(const std::string& id)
{
    return asOneChange([&] {
        return deleteRows("DELETE FROM Names WHERE PLID = ?", id)
            && deleteRows("DELETE FROM theData WHERE PLID = ?", id);
    }, Constraint::Shown);
}

std::vector<std::string> getAllNames()
{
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

void DisplayDatabaseError()
{
    if (ZQData->ErrorCode() != kConstraint)
        showError(currentError());
}

} // namespace DBCtrl
