// A one-file SQLite database, its record sets and fields, with every value a bound parameter.
#pragma once
#include "platform/Action.h"
#include "platform/Files.h"
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace plat {

class SQLiteDatabase;

// A column value of the current row of a record set.
class DatabaseField {
public:
    DatabaseField(std::string name, std::string value, bool isNull);
    std::string Name() const { return name_; }
    std::string StringValue() const { return value_; }
    // The leading decimal number of the text (0 when there is none).
    std::int64_t IntegerValue() const;
    bool IsNull() const { return isNull_; }
    void setStringValue(const std::string& v);
    void setIntegerValue(std::int64_t v);
    bool changed() const { return changed_; }

private:
    std::string name_;
    std::string value_;
    bool isNull_;
    bool changed_ = false;
};

// The rows of a query, read at once. It starts on its first row.
class RecordSet {
public:
    RecordSet(SQLiteDatabase& db, std::string table, std::string keyColumn,
              std::vector<std::string> columns, std::vector<std::vector<std::pair<std::string, bool>>> rows);
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    bool EOF() const { return current_ >= rows_.size(); }
    void MoveNext();
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    // By column name in any letter case; nullptr when there is no such column or no row.
    DatabaseField* Field(const std::string& name);
    DatabaseField* IdxField(int oneBasedIndex);
    // Begins changing the current row; Update writes the changed fields back.
    void Edit();
    void Update();

private:
    void loadRow();
    SQLiteDatabase& db_;
    std::string table_;
    std::string keyColumn_;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::pair<std::string, bool>>> rows_;
    std::vector<DatabaseField> fields_;
    std::size_t current_ = 0;
    bool editing_ = false;
};

using RecordSetPtr = std::shared_ptr<RecordSet>;

// A row to insert, as column name and value pairs in order.
class DatabaseRecord {
public:
    void Column(const std::string& name, const std::string& value) { columns_.emplace_back(name, value); }
    void IntegerColumn(const std::string& name, std::int64_t value) { Column(name, std::to_string(value)); }
    const std::vector<std::pair<std::string, std::string>>& columns() const { return columns_; }

private:
    std::vector<std::pair<std::string, std::string>> columns_;
};

// A one-file SQLite database. Every operation sets Error, ErrorCode and
// ErrorMessage (cleared on success). Values are always bound parameters.
class SQLiteDatabase {
public:
    SQLiteDatabase() = default;
    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    FolderItemPtr DatabaseFile;

    // Creates the file (or opens an existing one) and connects; true when usable.
    bool CreateDatabaseFile();
    // Opens an existing database file; false when it is missing or not a database.
    bool Connect();
    void Close();
    bool isConnected() const { return db_ != nullptr; }
    // Reads every page of the file (the engine's quick check), writing
    // nothing; false with the error set when the file is damaged or the
    // check could not run (a lock held too long).
    bool CheckPages();
    // True when the last error says the file is damaged, not merely busy.
    bool Damaged() const;
    // True when the last error was another connection's lock, held past the wait.
    bool Locked() const;
    // How long this connection's statements wait, all together, for other
    // connections' locks outside any action (inside one, the action's wait
    // counts): one wait for the connection's life, unless set anew. Only
    // time spent waiting counts.
    using LockWait = LockBudget;
    // A new wait, none of it spent.
    void setLockWait(int milliseconds);

    void SQLExecute(const std::string& sql, const std::vector<std::string>& params = {});
    // Nil when the statement fails.
    RecordSetPtr SQLSelect(const std::string& sql, const std::vector<std::string>& params = {});
    void InsertRecord(const std::string& table, const DatabaseRecord& record);
    void Commit();
    void Rollback();
    // True while a transaction begun on this connection is still open.
    bool InTransaction() const;
    std::int64_t LastRowID() const;

    bool Error() const { return errorCode_ != 0; }
    int ErrorCode() const { return errorCode_; }
    std::string ErrorMessage() const { return errorMessage_; }

    // Used by RecordSet::Update.
    void updateRow(const std::string& table, const std::string& keyColumn, const std::string& keyValue,
                   const std::vector<std::pair<std::string, std::string>>& changes);

private:
    bool open(bool create);
    void setError(int code, const std::string& message);
    void clearError() { setError(0, {}); }
    void setErrorFromDb(int code);

    static int waitForLock(void* self, int attempt);

    sqlite3* db_ = nullptr;
    LockWait lockWait_;
    // When the statement that waits now last looked at the lock, on the steady clock.
    std::int64_t lockLookedAtMs_ = 0;
    int errorCode_ = 0;
    std::string errorMessage_;
};

} // namespace plat
