#include "platform/store/SqlitePreferencesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/WalCheckpointer.h"

namespace holdout {
namespace {

// The type tag stored beside each value; the numbers are on disk, so they never change.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Another process holding the file makes a write wait at most this long before it is refused.
constexpr int kBusyTimeoutMs = 50;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Only what shows the file itself is not a store of ours is damage. Trouble around a healthy file (cannot
// open, read-only, full disk, a lock, an I/O error) never is: such a file must not be set aside.
SqlitePreferencesStore::Failure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_SCHEMA:
        case SQLITE_FORMAT:
            return SqlitePreferencesStore::Failure::Damaged;
        default:
            return SqlitePreferencesStore::Failure::Unavailable;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " [" + std::to_string(rc) + "]";
}

// One step of the open; on failure it says why, so Open can report the first thing that went wrong.
struct Step {
    int rc = SQLITE_OK;
    std::string problem;
    bool Failed() const { return !problem.empty(); }
};

Step SqliteFailure(sqlite3* db, int rc) {
    return {rc, Describe(db, rc)};
}
Step ContentFailure(std::string problem) {
    return {SQLITE_CORRUPT, std::move(problem)};
}

Step Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? Step{} : SqliteFailure(db, rc);
}

// Runs sql and collects the first column of every row as text.
Step QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    Statement statement;
    if (Step step = Prepare(db, sql, statement); step.Failed()) return step;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rc == SQLITE_DONE ? Step{} : SqliteFailure(db, rc);
}

Step CheckIntegrity(sqlite3* db) {
    std::vector<std::string> rows;
    if (Step step = QueryColumn(db, "PRAGMA quick_check", rows); step.Failed()) return step;
    if (rows.size() == 1 && rows[0] == "ok") return {};
    return ContentFailure("integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]));
}

// A file with no tables at all is a new store; any other shape is not ours to write into.
Step CheckSchema(sqlite3* db, bool& needsTable) {
    std::vector<std::string> columns;
    const char* describe =
        "SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info('prefs') ORDER BY cid";
    if (Step step = QueryColumn(db, describe, columns); step.Failed()) return step;
    if (columns.empty()) {
        std::vector<std::string> objects;
        if (Step step = QueryColumn(db, "SELECT name FROM sqlite_schema", objects); step.Failed())
            return step;
        if (!objects.empty()) return ContentFailure("it holds other tables and no prefs table");
        needsTable = true;
        return {};
    }
    const std::vector<std::string> expected = {"key TEXT 1", "kind INTEGER 0", "value  0"};
    if (columns != expected) return ContentFailure("its prefs table has another layout");
    return {};
}

// A row whose kind or value this store does not know: its key and its value as text.
struct DamagedRow {
    std::string key;
    std::string text;
};

Step LoadValues(sqlite3* db, PreferenceMap& values, std::vector<DamagedRow>& damaged) {
    Statement select;
    if (Step step = Prepare(db, "SELECT key, kind, value FROM prefs", select); step.Failed()) return step;
    sqlite3_stmt* row = select.get();
    int rc;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return ContentFailure("a key is not text");
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        const int valueType = sqlite3_column_type(row, 2);
        const int kind = sqlite3_column_int(row, 1);
        if (kind == kKindInt && valueType == SQLITE_INTEGER) {
            values.Set(key, sqlite3_column_int(row, 2));
        } else if (kind == kKindFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            values.Set(key, static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (kind == kKindFloat && valueType == SQLITE_NULL) {
            // SQLite stores a bound NaN as NULL.
            values.Set(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == kKindString && valueType == SQLITE_TEXT) {
            values.Set(key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
        } else {
            // One bad row is set aside on its own; every other value still counts.
            const unsigned char* text = sqlite3_column_text(row, 2);
            damaged.push_back({key, text ? std::string(reinterpret_cast<const char*>(text),
                                                       static_cast<std::size_t>(sqlite3_column_bytes(row, 2)))
                                         : std::string()});
        }
    }
    return rc == SQLITE_DONE ? Step{} : SqliteFailure(db, rc);
}

Step Execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Step{} : SqliteFailure(db, rc);
}

Step UseWriteAheadLog(sqlite3* db) {
    std::vector<std::string> mode;
    if (Step step = QueryColumn(db, "PRAGMA journal_mode = WAL", mode); step.Failed()) return step;
    if (mode.empty() || mode[0] != "wal") return {SQLITE_CANTOPEN, "the file refuses write-ahead logging"};
    // NORMAL in WAL mode: a commit is in the log before the set returns, so it outlives a crash of the
    // game; only a power loss can take the last few.
    if (Step step = Execute(db, "PRAGMA synchronous = NORMAL"); step.Failed()) return step;
    // Checkpoints run on the background connection: folding the log in costs 10-15 ms now and then,
    // which would land inside whichever frame made the write that crossed the threshold.
    sqlite3_wal_autocheckpoint(db, 0);
    return {};
}

Step PrepareWriting(sqlite3* db, bool needsTable, Statement& upsert) {
    if (sqlite3_db_readonly(db, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};
    if (Step step = UseWriteAheadLog(db); step.Failed()) return step;
    if (needsTable) {
        if (Step step = Execute(db, kCreateTable); step.Failed()) return step;
    }
    return Prepare(db, kUpsert, upsert);
}

bool Bind(sqlite3_stmt* upsert, const std::string& key, const PreferenceMap::Value& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::visit(
        [upsert](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                sqlite3_bind_int(upsert, 2, kKindInt);
                sqlite3_bind_int(upsert, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_int(upsert, 2, kKindFloat);
                sqlite3_bind_double(upsert, 3, static_cast<double>(v));
            } else {
                sqlite3_bind_int(upsert, 2, kKindString);
                sqlite3_bind_text(upsert, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            }
        },
        value);
    return true;
}

}  // namespace

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::Open(
    const std::filesystem::path& file, std::chrono::milliseconds checkpointInterval) {
    OpenResult result;
    auto fail = [&result](const Step& step) {
        result.failure = Classify(step.rc);
        result.problem = step.problem;
        return std::move(result);
    };

    std::unique_ptr<SqlitePreferencesStore> store(new SqlitePreferencesStore());
    store->file = file;
    store->checkpointInterval = checkpointInterval;
    store->owner = std::this_thread::get_id();

    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        // No file and none can be made (a read-only folder): nothing is lost by playing a new game from
        // memory while trying to create the file later.
        if (!existed) {
            store->needsTable = true;
            store->HoldBack("", Describe(raw, rc));
            result.wasEmpty = true;
            result.store = std::move(store);
            return result;
        }
        return fail(SqliteFailure(raw, rc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Read-only checks first: a file that fails them is set aside byte for byte as it was found.
    PreferenceMap values;
    std::vector<DamagedRow> damaged;
    bool needsTable = false;
    const auto readFailed = [&](const Step& step) {
        // Cannot be read now (locked by another program, a folder where SQLite's companion files cannot
        // be made, a full disk): the values may still be read without them.
        if (Classify(step.rc) == Failure::Unavailable) {
            db.reset();
            if (OpenToReadOnly(*store, step.problem)) {
                result.store = std::move(store);
                return std::move(result);
            }
        }
        return fail(step);
    };
    if (Step step = CheckIntegrity(db.get()); step.Failed()) return readFailed(step);
    if (Step step = CheckSchema(db.get(), needsTable); step.Failed()) return readFailed(step);
    if (!needsTable) {
        if (Step step = LoadValues(db.get(), values, damaged); step.Failed()) return readFailed(step);
    }
    store->values = std::move(values);
    store->needsTable = needsTable;
    result.wasEmpty = needsTable;

    // The values are read: from here on nothing is damage, at worst the file cannot be written yet.
    Statement upsert;
    if (Step step = PrepareWriting(db.get(), needsTable, upsert); step.Failed()) {
        upsert.reset();
        db.reset();
        store->HoldBack("", step.problem);
    } else {
        store->needsTable = false;
        store->db = db.release();
        store->upsert = upsert.release();
        store->checkpointer = std::make_unique<WalCheckpointer>(file, checkpointInterval);
    }
    for (const DamagedRow& row : damaged) store->KeepDamagedRow(row.key, row.text);
    result.store = std::move(store);
    return result;
}

void SqlitePreferencesStore::KeepDamagedRow(const std::string& key, const std::string& text) {
    // Never over another damaged value: each one found stays.
    const std::string base = key + ".damaged";
    std::string aside;
    for (int n = 1; n <= 100 && aside.empty(); ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        const std::string* held = std::get_if<std::string>(values.Find(candidate));
        if (!values.Has(candidate) || (held && *held == text)) aside = candidate;
    }
    if (!aside.empty() && !values.Has(aside)) Write(aside, text);
    Log::Error("Preferences store: the value of key '", key, "' in ", file.string(),
               " has an unknown type; it is left out",
               aside.empty() ? std::string() : " and kept as text under '" + aside + "'",
               ", and every other value is read");
}

bool SqlitePreferencesStore::OpenToReadOnly(SqlitePreferencesStore& store, const std::string& why) {
    // Immutable: no locks, no companion files; only the main file is read. Progress still in the
    // write-ahead log of a game that was killed is not seen until the file can be opened properly.
    const std::string uri = "file:" + store.file.string() + "?mode=ro&immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return false;
    PreferenceMap values;
    std::vector<DamagedRow> damaged;
    bool needsTable = false;
    // Whatever fails here says nothing about the file (it may be read mid-write): never damage.
    if (CheckIntegrity(db.get()).Failed() || CheckSchema(db.get(), needsTable).Failed()) return false;
    if (!needsTable && LoadValues(db.get(), values, damaged).Failed()) return false;
    db.reset();
    store.values = std::move(values);
    store.needsTable = needsTable;
    store.HoldBack("", why);
    std::error_code ec;
    std::filesystem::path wal = store.file;
    wal += "-wal";
    if (std::filesystem::file_size(wal, ec) > 0 && !ec)
        Log::Warning("Preferences store: ", wal.string(),
                     " cannot be read now; the latest progress in it comes back once the file can be opened");
    for (const DamagedRow& row : damaged) store.KeepDamagedRow(row.key, row.text);
    return true;
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    // A batch still open at the end is written with the rest rather than dropped.
    pending.insert(batched.begin(), batched.end());
    if (!pending.empty() && !TryFlush()) {
        Log::Error("Preferences store: ", pending.size(), " values could not be saved to ", file.string());
    }
    checkpointer.reset();
    sqlite3_finalize(upsert);
    // The last connection to close folds the rest of the log into the file and removes it.
    sqlite3_close(db);
}

void SqlitePreferencesStore::SetRetryInterval(std::chrono::milliseconds interval) {
    retryInterval = interval;
    nextRetry = std::min(nextRetry, std::chrono::steady_clock::now() + interval);
}

void SqlitePreferencesStore::AssertOwner() const {
    assert(std::this_thread::get_id() == owner && "a preferences store is used by the thread that opened it");
}

int SqlitePreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    AssertOwner();
    return values.Get(key, defaultValue);
}

float SqlitePreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    AssertOwner();
    return values.Get(key, defaultValue);
}

std::string SqlitePreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    AssertOwner();
    return values.Get(key, defaultValue);
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const {
    AssertOwner();
    return values.Has(key);
}

bool SqlitePreferencesStore::SetInt(const std::string& key, int value) {
    return Write(key, value);
}

bool SqlitePreferencesStore::SetFloat(const std::string& key, float value) {
    return Write(key, value);
}

bool SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, value);
}

void SqlitePreferencesStore::Checkpoint() {
    AssertOwner();
    // The game checkpoints on pause and quit: the moments to try once more whatever waits.
    if (!CanWrite()) TryFlush();
    if (checkpointer) checkpointer->Request();
}

void SqlitePreferencesStore::HoldBack(const std::string& key, const std::string& reason) {
    if (!key.empty()) pending.insert(key);
    nextRetry = std::chrono::steady_clock::now() + retryInterval;
    // Said once per spell of trouble: a full disk would otherwise log on every set of every frame.
    if (saidCannotSave) return;
    saidCannotSave = true;
    Log::Error("Preferences store: progress cannot be saved to ", file.string(), " (", reason,
               "); the game plays on from memory and keeps trying to save");
}

bool SqlitePreferencesStore::Upsert(const std::string& key, const PreferenceMap::Value& value, int& rc) {
    Bind(upsert, key, value);
    // Outside a transaction each step is its own commit: the set is in the log when it returns.
    rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc == SQLITE_DONE;
}

void SqlitePreferencesStore::BeginBatch() {
    AssertOwner();
    ++batchDepth;
}

bool SqlitePreferencesStore::EndBatch() {
    AssertOwner();
    assert(batchDepth > 0 && "EndBatch without BeginBatch");
    if (batchDepth == 0 || --batchDepth > 0) return true;
    if (batched.empty()) return CanWrite();
    if (!CanWrite()) {
        pending.insert(batched.begin(), batched.end());
        batched.clear();
        if (std::chrono::steady_clock::now() < nextRetry) return false;
        return TryFlush();
    }
    int rc = SQLITE_OK;
    const bool written = CommitAll(batched, rc);
    if (!written) {
        pending.insert(batched.begin(), batched.end());
        HoldBack("", Describe(db, rc));
    }
    batched.clear();
    return written;
}

bool SqlitePreferencesStore::CommitAll(const std::unordered_set<std::string>& keys, int& rc) {
    if (Step step = Execute(db, "BEGIN IMMEDIATE"); step.Failed()) {
        rc = step.rc;
        return false;
    }
    for (const std::string& key : keys) {
        if (!Upsert(key, *values.Find(key), rc)) {
            Execute(db, "ROLLBACK");
            return false;
        }
    }
    if (Step step = Execute(db, "COMMIT"); step.Failed()) {
        rc = step.rc;
        Execute(db, "ROLLBACK");
        return false;
    }
    return true;
}

bool SqlitePreferencesStore::Write(const std::string& key, PreferenceMap::Value value) {
    AssertOwner();
    values.Set(key, std::move(value));
    if (batchDepth > 0) {
        batched.insert(key);
        return true;
    }
    if (!CanWrite()) {
        pending.insert(key);
        if (std::chrono::steady_clock::now() < nextRetry) return false;
        return TryFlush();
    }
    int rc = SQLITE_OK;
    if (Upsert(key, *values.Find(key), rc)) return true;
    HoldBack(key, Describe(db, rc));
    return false;
}

bool SqlitePreferencesStore::OpenForWriting(std::string& problem) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Connection connection(raw);
    if (rc != SQLITE_OK) {
        problem = Describe(raw, rc);
        return false;
    }
    sqlite3_extended_result_codes(connection.get(), 1);
    sqlite3_busy_timeout(connection.get(), kBusyTimeoutMs);
    Statement statement;
    if (Step step = PrepareWriting(connection.get(), needsTable, statement); step.Failed()) {
        problem = step.problem;
        return false;
    }
    needsTable = false;
    db = connection.release();
    upsert = statement.release();
    if (!checkpointer) checkpointer = std::make_unique<WalCheckpointer>(file, checkpointInterval);
    return true;
}

bool SqlitePreferencesStore::TryFlush() {
    nextRetry = std::chrono::steady_clock::now() + retryInterval;
    std::string problem;
    if (!db && !OpenForWriting(problem)) return false;
    if (pending.empty()) return true;
    // One commit for everything held back: either all of it is on disk or none of it.
    int rc = SQLITE_OK;
    if (!CommitAll(pending, rc)) return false;
    Log::Info("Preferences store: saving to ", file.string(), " again (", pending.size(),
              " held-back values written)");
    pending.clear();
    saidCannotSave = false;
    return true;
}

}  // namespace holdout
