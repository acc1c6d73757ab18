// The preferences store on a SQLite file: one committed upsert per set (one transaction per batch), reads
// from a copy loaded at open.
// A file that can be read but not written (read-only, full disk) is played from memory and written again
// as soon as it can be.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>

#include "platform/store/PreferenceMap.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/SaveFolderLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace holdout {

class WalCheckpointer;

/// One thread owns a store: the one that opened it (asserted in debug builds). Its connection is opened
/// without SQLite's mutex; the background checkpointer has a connection of its own.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    /// Damaged: the file is not a usable store and should be set aside. Unavailable: the file may be fine
    /// but cannot be read now (cannot be opened, locked by another program, out of memory).
    enum class Failure { None, Damaged, Unavailable };
    struct OpenResult {
        std::unique_ptr<SqlitePreferencesStore> store;  ///< null when the open failed
        Failure failure = Failure::None;
        std::string problem;    ///< what went wrong, for the log
        bool wasEmpty = false;  ///< the file held no table (new, or zero bytes): a fresh store
    };

    /// Opens or creates the store file and loads every value. Nothing in the file is changed unless the
    /// values were read, so a failed file can be set aside as it was. A file whose values were read but
    /// that cannot be written opens holding its writes back (see CanWrite); so does one that can only be
    /// read without locks (another program holds it, its folder is read-only, the disk is full). A row
    /// of an unknown kind is left out and kept as text under "<key>.damaged"; the rest is read.
    static OpenResult Open(const std::filesystem::path& file,
                           std::chrono::milliseconds checkpointInterval = std::chrono::seconds(5));
    ~SqlitePreferencesStore() override;

    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::pair<std::string, PreferenceValue>> Entries() const override { return values.Entries(); }
    /// True when the value is on disk. False while the file cannot be written: the value is still taken
    /// (read back at once) and written with every other held-back value on the next successful try.
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    /// Asks the background connection for a checkpoint and returns at once; also retries held-back writes.
    void Checkpoint() override;
    void BeginBatch() override;
    bool EndBatch() override;

    std::size_t KeyCount() const { return values.Size(); }
    /// False while writes are held back (read-only file, full disk, failing device).
    bool CanWrite() const { return db != nullptr && pending.empty(); }
    /// How many keys have a value that is not on disk yet.
    std::size_t PendingCount() const { return pending.size(); }
    /// Time between two tries to write held-back values (1 s); sets in between only collect.
    void SetRetryInterval(std::chrono::milliseconds interval);
    /// Keeps the save folder's lock for as long as the store lives.
    void AdoptFolderLock(SaveFolderLock lock) { folderLock = std::move(lock); }

private:
    SqlitePreferencesStore() = default;
    bool Write(const std::string& key, PreferenceMap::Value value);
    bool Upsert(const std::string& key, const PreferenceMap::Value& value, int& rc);
    /// Opens the connection for writing if it is not, then writes every held-back value in one commit.
    bool TryFlush();
    /// Writes the values of keys in one transaction; false (and nothing written) on any failure.
    bool CommitAll(const std::unordered_set<std::string>& keys, int& rc);
    bool OpenForWriting(std::string& problem);
    void HoldBack(const std::string& key, const std::string& reason);
    /// Reads the values with no locks and no companion files (the file cannot be opened for reading
    /// and writing now); true when they were read: the store then holds its writes back.
    static bool OpenToReadOnly(SqlitePreferencesStore& store, const std::string& why);
    /// Keeps a row of an unknown kind as text under "<key>.damaged" (the key itself reads as absent).
    void KeepDamagedRow(const std::string& key, const std::string& text);
    void AssertOwner() const;

    SaveFolderLock folderLock;  ///< first member: released after everything else is closed
    std::filesystem::path file;
    std::chrono::milliseconds checkpointInterval{0};
    sqlite3* db = nullptr;  ///< null while the file cannot be opened for writing
    sqlite3_stmt* upsert = nullptr;
    bool needsTable = false;
    PreferenceMap values;
    std::unordered_set<std::string> pending;
    int batchDepth = 0;
    std::unordered_set<std::string> batched;  ///< keys set inside the open batch, not on disk yet
    std::chrono::milliseconds retryInterval = std::chrono::seconds(1);
    std::chrono::steady_clock::time_point nextRetry{};
    bool saidCannotSave = false;
    std::unique_ptr<WalCheckpointer> checkpointer;
    std::thread::id owner;
};

}  // namespace holdout
