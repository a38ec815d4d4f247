// The SQLite database over the engine's C interface: statements with bound values, record sets, errors.
#include "platform/Database.h"
#include "platform/Action.h"
#include "platform/AsciiCase.h"
#include "platform/Hooks.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace plat {

namespace {

struct StatementDeleter {
    // Finalizes when a Statement goes out of scope, so every early return below releases its
    // statement.
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Errors found before any engine call are reported under the engine's misuse code.
constexpr int kMisuse = SQLITE_MISUSE;
const char* const kNotConnected = "database is not connected";

// Identifiers come from sqlite's own metadata or from the program, never
// from a player; quoting them still keeps odd names intact.
std::string quoteIdentifier(const std::string& name)
{
    // Each double quote is doubled inside the quotes: a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

std::string textOf(const unsigned char* text, int bytes)
{
    // A null pointer gives an empty string; the byte count keeps any zero bytes inside the value.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)) : std::string();
}

// The name of the table's INTEGER PRIMARY KEY column, or "" when it has none.
std::string integerPrimaryKey(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* raw = nullptr;
    const std::string sql = "PRAGMA table_info(" + quoteIdentifier(table) + ")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        return {};
    Statement statement(raw);
    std::string key;
    int keyParts = 0;
    // Columns: cid, name, type, notnull, dflt_value, pk.
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        // pk is 0 for a column outside the key, otherwise the column's position in the key, from
        // 1.
        const int pk = sqlite3_column_int(statement.get(), 5);
        if (pk == 0)
            continue;
        ++keyParts;
        const std::string type = textOf(sqlite3_column_text(statement.get(), 2), sqlite3_column_bytes(statement.get(), 2));
        // The declared type must be spelled INTEGER, in any case; with PRIMARY KEY(a, b), keyParts
        // reaches 2 and nothing is returned.
        if (pk == 1 && equalsIgnoringAsciiCase(type, "INTEGER"))
            key = textOf(sqlite3_column_text(statement.get(), 1), sqlite3_column_bytes(statement.get(), 1));
    }
    // A key of several columns cannot name a row by one value.
    return keyParts == 1 ? key : std::string();
}

} // namespace

// ------------------------------------------------------------ DatabaseField

DatabaseField::DatabaseField(std::string name, std::string value, bool isNull)
    : name_(std::move(name))
    , value_(std::move(value))
    , isNull_(isNull)
{
}

// Skips leading spaces, takes one sign, then digits up to the first non-digit: "12abc" gives 12,
// and "" or "abc" gives 0.
std::int64_t DatabaseField::IntegerValue() const
{
    std::size_t i = 0;
    while (i < value_.size() && isAsciiSpace(value_[i]))
        ++i;
    bool negative = false;
    if (i < value_.size() && (value_[i] == '+' || value_[i] == '-'))
        negative = value_[i++] == '-';
    // Accumulate as a negative number so the most negative value fits; clamp on overflow.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t result = 0;
    for (; i < value_.size() && isAsciiDigit(value_[i]); ++i) {
        const int digit = value_[i] - '0';
        if (result < (lowest + digit) / 10) {
            result = lowest;
            break;
        }
        result = result * 10 - digit;
    }
    if (negative)
        return result;
    return result == lowest ? std::numeric_limits<std::int64_t>::max() : -result;
}

void DatabaseField::setStringValue(const std::string& v)
{
    // Marked as changed so that Update writes only the fields set since the row was loaded.
    value_ = v;
    isNull_ = false;
    changed_ = true;
}

// Stored as decimal text, as every value here is.
void DatabaseField::setIntegerValue(std::int64_t v) { setStringValue(std::to_string(v)); }

// ---------------------------------------------------------------- RecordSet

RecordSet::RecordSet(SQLiteDatabase& db, std::string table, std::string keyColumn,
                     std::vector<std::string> columns,
                     std::vector<std::vector<std::pair<std::string, bool>>> rows)
    : db_(db)
    , table_(std::move(table))
    , keyColumn_(std::move(keyColumn))
    , columns_(std::move(columns))
    , rows_(std::move(rows))
{
    // An empty result leaves fields_ empty and the set at EOF.
    loadRow();
}

void RecordSet::loadRow()
{
    if (EOF())
        return;
    // Assigned in place, so a field pointer a caller holds follows the current row.
    const auto& row = rows_[current_];
    // The column count never changes, so this grows the vector only for the first row; it never
    // reallocates after that, which keeps field pointers valid.
    fields_.resize(columns_.size(), DatabaseField({}, {}, true));
    for (std::size_t i = 0; i < columns_.size(); ++i)
        fields_[i] = DatabaseField(columns_[i], row[i].first, row[i].second);
}

void RecordSet::MoveNext()
{
    if (EOF())
        return;
    // Edits not passed to Update are overwritten by the next row's values.
    ++current_;
    editing_ = false;
    loadRow();
}

DatabaseField* RecordSet::Field(const std::string& name)
{
    if (EOF())
        return nullptr;
    for (auto& field : fields_) {
        // With two columns of the same name, the first one is returned.
        if (equalsIgnoringAsciiCase(field.Name(), name))
            return &field;
    }
    return nullptr;
}

DatabaseField* RecordSet::IdxField(int oneBasedIndex)
{
    // Counted from 1: index 0, or any index past the last column, gives nullptr.
    if (EOF() || oneBasedIndex < 1 || oneBasedIndex > FieldCount())
        return nullptr;
    return &fields_[static_cast<std::size_t>(oneBasedIndex - 1)];
}

void RecordSet::Edit() { editing_ = true; }

void RecordSet::Update()
{
    if (EOF())
        return;
    std::vector<std::pair<std::string, std::string>> changes;
    for (const auto& field : fields_) {
        if (field.changed())
            changes.emplace_back(field.Name(), field.StringValue());
    }
    // The row is found by the key it had when read, even if the key field was changed.
    std::string keyValue;
    // Reads the key from rows_, the values as they were read, and not from fields_, which may hold
    // an edited key.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!keyColumn_.empty() && equalsIgnoringAsciiCase(columns_[i], keyColumn_))
            keyValue = rows_[current_][i].first;
    }
    db_.updateRow(table_, keyColumn_, keyValue, changes);
    // On failure the cached row and the edited fields are both left as they were.
    if (db_.Error())
        return;
    auto& row = rows_[current_];
    // The cache takes the written values, so the loadRow below rebuilds the fields from what the
    // file now holds.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (fields_[i].changed())
            row[i] = {fields_[i].StringValue(), false};
    }
    editing_ = false;
    loadRow();
}

// ----------------------------------------------------------- SQLiteDatabase

SQLiteDatabase::~SQLiteDatabase() { Close(); }

void SQLiteDatabase::setError(int code, const std::string& message)
{
    errorCode_ = code;
    errorMessage_ = message;
}

// The mask keeps only the primary code, so a unique-constraint failure (2067) is reported as 19.
// The message comes from the connection when one is open, otherwise from the code.
void SQLiteDatabase::setErrorFromDb(int code)
{
    // Callers compare against the primary codes (19 for a constraint).
    setError(code & 0xFF, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

bool SQLiteDatabase::open(bool create)
{
    // Any earlier connection is closed first, so Connect on an open database reopens it.
    Close();
    if (!DatabaseFile) {
        setError(kMisuse, "no database file");
        return false;
    }
    // Without CREATE, a missing file is an error rather than a new empty database.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(DatabaseFile->NativePath().c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message is read before the handle is closed, since it belongs to the handle; the
        // engine can hand back a handle even when the open fails.
        const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        setError(rc & 0xFF, message);
        return false;
    }
    db_ = handle;
    // The handler gets this object, which closes the connection in its destructor.
    sqlite3_busy_handler(db_, &SQLiteDatabase::waitForLock, this);
    // Opening reads nothing; this read makes sqlite look at the file, and
    // fails (without writing) when it is not a database.
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &raw, nullptr);
    Statement check(raw);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        setErrorFromDb(rc);
        // The check statement is finalized before Close, so the connection has no statement left
        // open when it closes.
        check.reset();
        Close();
        return false;
    }
    clearError();
    return true;
}

bool SQLiteDatabase::CreateDatabaseFile() { return open(true); }
bool SQLiteDatabase::Connect() { return open(false); }

void SQLiteDatabase::Close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SQLiteDatabase::CheckPages()
{
    // One problem is enough to know: the check stops there.
    RecordSetPtr rs = SQLSelect("PRAGMA quick_check(1)");
    // A failed select leaves its own error set.
    if (!rs)
        return false;
    const DatabaseField* result = rs->IdxField(1);
    if (rs->RecordCount() == 1 && result && result->StringValue() == "ok")
        return true;
    // The check names the damage in rows of its own; the engine's message for
    // a damaged file says it to the user.
    setError(SQLITE_CORRUPT, sqlite3_errstr(SQLITE_CORRUPT));
    return false;
}

bool SQLiteDatabase::Damaged() const
{
    // Masked here as well, since some errors are stored with their code unmasked.
    const int primary = errorCode_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void SQLiteDatabase::setLockWait(int milliseconds)
{
    // When the hook is set, it may replace the requested time.
    lockWait_ = LockWait{hooks::database.lockWait ? hooks::database.lockWait(milliseconds) : milliseconds};
}

// The engine asks again and again while the lock holds; a short sleep each
// time, until the wait is spent: the action's, shared by every statement it
// makes, or this connection's own outside any action. A statement that
// finds it spent does not begin to wait: the lock was met and said already.
int SQLiteDatabase::waitForLock(void* self, int attempt)
{
    auto& db = *static_cast<SQLiteDatabase*>(self);
    LockBudget* const action = detail::actionLockWait();
    // Inside an action, every statement draws on the action's one budget, so three waits of 100 ms
    // use up 300 ms of it.
    LockBudget& wait = action ? *action : db.lockWait_;
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    // Attempt 0 begins a new wait for this statement.
    if (attempt == 0) {
        if (wait.spent())
            return 0;
        detail::busyUntilIdle();
        if (hooks::database.lockMet)
            hooks::database.lockMet();
    } else {
        // The time since the last call is added, covering the sleep and the engine's own retry.
        wait.waitedMs += now - db.lockLookedAtMs_;
    }
    db.lockLookedAtMs_ = now;
    if (wait.spent())
        return 0;
    // 2 ms for the first ten attempts, about 20 ms in all, then 10 ms each. Returning 0 ends the
    // wait with the busy error that Locked reports.
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 10 ? 2 : 10));
    return 1;
}

bool SQLiteDatabase::Locked() const { return (errorCode_ & 0xff) == SQLITE_BUSY; }

void SQLiteDatabase::SQLExecute(const std::string& sql, const std::vector<std::string>& params)
{
    if (!db_) {
        setError(kMisuse, kNotConnected);
        return;
    }
    // A script may hold several statements; the ? parameters are taken in
    // order across them.
    const char* next = sql.c_str();
    const char* const end = next + sql.size();
    std::size_t used = 0;
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        // The length bounds each prepare to the unread part, and tail marks where the next
        // statement begins.
        int rc = sqlite3_prepare_v2(db_, next, static_cast<int>(end - next), &raw, &tail);
        Statement statement(raw);
        if (rc != SQLITE_OK) {
            setErrorFromDb(rc);
            return;
        }
        next = tail;
        if (!statement)   // only white space or a comment
            continue;
        // With "INSERT … (?, ?); UPDATE … = ?" and three values, the insert takes the first two
        // and the update the third.
        const int count = sqlite3_bind_parameter_count(statement.get());
        for (int i = 1; i <= count; ++i) {
            if (used >= params.size()) {
                setError(SQLITE_RANGE, "too few parameters for the statement");
                return;
            }
            const std::string& value = params[used++];
            // Every value is bound as text; the column's type affinity decides how it is stored.
            // TRANSIENT makes the engine keep its own copy.
            rc = sqlite3_bind_text(statement.get(), i, value.data(), static_cast<int>(value.size()),
                                   SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) {
                setErrorFromDb(rc);
                return;
            }
        }
        // Any rows a statement returns are stepped past and dropped.
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        // Statements that ran before a failing one keep their effects.
        if (rc != SQLITE_DONE) {
            setErrorFromDb(rc);
            return;
        }
    }
    // The extra values are counted only after every statement has run, so the script's work is
    // done by the time this error is set.
    if (used < params.size()) {
        setError(SQLITE_RANGE, "more parameters than the statement takes");
        return;
    }
    clearError();
}

RecordSetPtr SQLiteDatabase::SQLSelect(const std::string& sql, const std::vector<std::string>& params)
{
    if (!db_) {
        setError(kMisuse, kNotConnected);
        return nullptr;
    }
    sqlite3_stmt* raw = nullptr;
    // Only the first statement is prepared; any text after it is not run.
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        setErrorFromDb(rc);
        return nullptr;
    }
    // SQL that holds only white space or a comment prepares to no statement.
    if (!statement) {
        setError(kMisuse, "no statement to run");
        return nullptr;
    }
    // Unlike SQLExecute, the count must match exactly, before anything runs.
    if (static_cast<std::size_t>(sqlite3_bind_parameter_count(statement.get())) != params.size()) {
        setError(SQLITE_RANGE, "parameter count does not match the statement");
        return nullptr;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        rc = sqlite3_bind_text(statement.get(), static_cast<int>(i + 1), params[i].data(),
                               static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) {
            setErrorFromDb(rc);
            return nullptr;
        }
    }

    const int columnCount = sqlite3_column_count(statement.get());
    std::vector<std::string> columns;
    for (int i = 0; i < columnCount; ++i)
        columns.emplace_back(sqlite3_column_name(statement.get(), i));

    // Updatable only when every column is a plain column of one table, and
    // that table's INTEGER PRIMARY KEY is among them to find the row again.
    std::string table;
    std::string keyColumn;
    bool oneTable = columnCount > 0;
    for (int i = 0; i < columnCount && oneTable; ++i) {
        // Null for a computed column such as count(*), which makes the set read-only.
        const char* columnTable = sqlite3_column_table_name(statement.get(), i);
        const char* origin = sqlite3_column_origin_name(statement.get(), i);
        // A renamed column (AS) could not be written back under its result name.
        if (!columnTable || !origin || !equalsIgnoringAsciiCase(origin, columns[i])
            || (i > 0 && table != columnTable)) {
            oneTable = false;
            break;
        }
        table = columnTable;
    }

    std::vector<std::vector<std::pair<std::string, bool>>> rows;
    // Every row is read into memory at once; a NULL value is kept as an empty string with its flag
    // set.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columnCount));
        for (int i = 0; i < columnCount; ++i) {
            if (sqlite3_column_type(statement.get(), i) == SQLITE_NULL) {
                row.emplace_back(std::string(), true);
            } else {
                // Numbers come back in the engine's text form, which IntegerValue parses.
                const unsigned char* text = sqlite3_column_text(statement.get(), i);
                row.emplace_back(textOf(text, sqlite3_column_bytes(statement.get(), i)), false);
            }
        }
    }
    if (rc != SQLITE_DONE) {
        setErrorFromDb(rc);
        return nullptr;
    }
    statement.reset();

    if (oneTable) {
        // With "SELECT id, name FROM t", where id is t's INTEGER PRIMARY KEY, the set can be
        // updated through id; "SELECT name FROM t" cannot.
        const std::string primaryKey = integerPrimaryKey(db_, table);
        const bool keyInResult = !primaryKey.empty()
            && std::any_of(columns.begin(), columns.end(),
                           [&](const std::string& c) { return equalsIgnoringAsciiCase(c, primaryKey); });
        if (keyInResult)
            keyColumn = primaryKey;
    }
    // An empty table name is what marks the set as read-only for updateRow.
    if (keyColumn.empty())
        table.clear();

    clearError();
    // The record set keeps a reference to this database, which must outlive it.
    return std::make_shared<RecordSet>(*this, table, keyColumn, std::move(columns), std::move(rows));
}

void SQLiteDatabase::updateRow(const std::string& table, const std::string& keyColumn, const std::string& keyValue,
                               const std::vector<std::pair<std::string, std::string>>& changes)
{
    if (table.empty() || keyColumn.empty()) {
        // Code 1 is the engine's generic error.
        setError(1, "record set is not updatable");
        return;
    }
    // No changed fields: nothing runs, and the call succeeds.
    if (changes.empty()) {
        clearError();
        return;
    }
    std::string sql = "UPDATE " + quoteIdentifier(table) + " SET ";
    std::vector<std::string> params;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Changing name to x and score to 5 in row 7 of t gives UPDATE "t" SET "name"=?, "score"=?
        // WHERE "id"=? with the values x, 5 and 7.
        sql += (i ? ", " : "") + quoteIdentifier(changes[i].first) + "=?";
        params.push_back(changes[i].second);
    }
    sql += " WHERE " + quoteIdentifier(keyColumn) + "=?";
    params.push_back(keyValue);
    SQLExecute(sql, params);
}

void SQLiteDatabase::InsertRecord(const std::string& table, const DatabaseRecord& record)
{
    const auto& columns = record.columns();
    if (columns.empty()) {
        // A record with no columns still inserts a row, filled with each column's default.
        SQLExecute("INSERT INTO " + quoteIdentifier(table) + " DEFAULT VALUES");
        return;
    }
    std::string names;
    std::string marks;
    std::vector<std::string> params;
    for (const auto& [name, value] : columns) {
        names += (names.empty() ? "" : ", ") + quoteIdentifier(name);
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(value);
    }
    SQLExecute("INSERT INTO " + quoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")", params);
}

void SQLiteDatabase::Commit()
{
    if (!db_) {
        setError(kMisuse, kNotConnected);
        return;
    }
    // Writes outside a transaction are already committed.
    if (sqlite3_get_autocommit(db_))
        clearError();
    else
        SQLExecute("COMMIT");
}

void SQLiteDatabase::Rollback()
{
    if (!db_) {
        setError(kMisuse, kNotConnected);
        return;
    }
    // Outside a transaction there is nothing to undo.
    if (sqlite3_get_autocommit(db_))
        clearError();
    else
        SQLExecute("ROLLBACK");
}

bool SQLiteDatabase::InTransaction() const
{
    // False when the database is not connected.
    return db_ && !sqlite3_get_autocommit(db_);
}

std::int64_t SQLiteDatabase::LastRowID() const
{
    // 0 when the database is not connected.
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

} // namespace plat
