// The game's progress store: typed values under string keys, durable on every set, read from memory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace holdout {

/// A stored value as the store types it.
using PreferenceValue = std::variant<int, float, std::string>;

/// A persistent map from string keys to int, float and string values (the game's progress).
/// A key holds one type at a time: a getter of another type returns its default, and a set of another
/// type replaces the value. Keys are never deleted.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    /// True when the key holds a value of any type.
    virtual bool HasKey(const std::string& key) const = 0;
    /// Every key with its value, sorted by key (state dumps and recordings compare them).
    virtual std::vector<std::pair<std::string, PreferenceValue>> Entries() const = 0;

    /// Each set is durable when it returns true (survives a crash right after). False: refused, and the
    /// store keeps the previous value.
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;

    /// Moves the write-ahead log into the main file; the game calls it on pause and quit. Never stalls long.
    virtual void Checkpoint() {}

    /// A SQLite file `prefs.db` in saveDir (created with the folder if missing). Never fails: a file that
    /// cannot be opened or read is moved aside under a timestamped name (never deleted), the log says so,
    /// and a fresh store is used. If even the fresh one cannot be created, falls back to memory and logs it.
    static std::unique_ptr<PreferencesStore> OpenFile(const std::filesystem::path& saveDir);
    /// A store that lives and dies with the object (tests, and the fallback when no file can be used).
    static std::unique_ptr<PreferencesStore> InMemory();

    /// The store the game reads and writes (set by the app or a test harness); never null after SetActive.
    /// Before any SetActive it is a process-wide memory store, and a warning says so once.
    static PreferencesStore* Active();
    /// Does not take ownership: the caller keeps the store alive while it is active. Null restores the
    /// process-wide memory store.
    static void SetActive(PreferencesStore* store);
};

}  // namespace holdout
