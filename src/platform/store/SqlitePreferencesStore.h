// The preferences store on a SQLite file: one committed upsert per set, reads from a copy loaded at open.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/PreferenceMap.h"
#include "platform/store/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace holdout {

class WalCheckpointer;

class SqlitePreferencesStore final : public PreferencesStore {
public:
    /// Damaged: the file is not a usable store and should be set aside. Unavailable: the file may be fine
    /// but cannot be used now (locked by another process, out of memory).
    enum class Failure { None, Damaged, Unavailable };
    struct OpenResult {
        std::unique_ptr<SqlitePreferencesStore> store;  ///< null when the open failed
        Failure failure = Failure::None;
        std::string problem;  ///< what went wrong, for the log
    };

    /// Opens or creates the store file and loads every value. Nothing in the file is changed unless the
    /// open succeeds, so a failed file can be set aside as it was.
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
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    /// Asks the background connection for a checkpoint and returns at once.
    void Checkpoint() override;

    std::size_t KeyCount() const { return values.Size(); }

private:
    SqlitePreferencesStore() = default;
    bool Write(const std::string& key, PreferenceMap::Value value);

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    PreferenceMap values;
    std::unique_ptr<WalCheckpointer> checkpointer;
    bool lastWriteFailed = false;
};

}  // namespace holdout
