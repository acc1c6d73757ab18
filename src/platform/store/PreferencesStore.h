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

    /// Groups sets into one commit (prefer the guard `Batch` below). Between BeginBatch and its EndBatch
    /// every set is taken at once (every get sees it, and a set returns true once taken) but none reaches
    /// the disk; the outermost EndBatch writes them all in one transaction. A crash before that commit
    /// leaves none of them in the file, a crash after it all of them. Batches nest: an inner one joins
    /// the outer, and only the outermost commits.
    virtual void BeginBatch() {}
    /// Ends one level of batching. At the outermost level: true when every set of the batch is on disk
    /// (as durable as a single set that returned true); false when the file cannot be written now (the
    /// values are kept and written with every other held-back value on the next successful try, all
    /// together). Inner levels return true.
    virtual bool EndBatch() { return true; }

    /// One step's sets as one commit: every set on the store (directly or through the game's `Prefs`)
    /// while a Batch lives lands with the others when the outermost Batch ends, or none does.
    ///
    ///     {
    ///         PreferencesStore::Batch batch;          // on the active store
    ///         inventory->Remove(wood, paid);          // the inventory's text is set...
    ///         Prefs::SetInt("PA" + key, provided);    // ...and the area's paid amount
    ///     }                                           // both written here, in one transaction
    ///
    /// A frame's writes can be batched the same way (one Batch around the frame's updates). Keep a batch
    /// to one step of the game: nothing it holds is durable before it ends. Commit() ends it early and
    /// says whether it is on disk; the destructor commits if Commit was not called.
    class Batch {
    public:
        /// Batches the active store (the one current when the batch begins).
        Batch() : Batch(Active()) {}
        explicit Batch(PreferencesStore* store) : store_(store) {
            if (store_) store_->BeginBatch();
        }
        ~Batch() { Commit(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        /// Ends the batch now; the result of EndBatch (true for an inner batch). A second call returns
        /// the first call's result and does nothing.
        bool Commit() {
            if (store_) {
                committed_ = store_->EndBatch();
                store_ = nullptr;
            }
            return committed_;
        }

    private:
        PreferencesStore* store_;
        bool committed_ = true;
    };

    /// A SQLite file `prefs.db` in saveDir (created with the folder if missing), held for this game alone
    /// by a lock in the folder while the store lives. Only a damaged file (not a database, failed
    /// integrity check, another schema) is moved aside under a timestamped name (never deleted) for a
    /// fresh store; an empty file is a new store. A file that can be read but not written (read-only file or
    /// folder, full disk, locked by another program) is played from its values and written as soon as it
    /// can be; the log says so once. A row of an unknown kind is kept aside as "<key>.damaged" on its own. Falls back
    /// to memory (and logs it) when even that is impossible. `fresh` first sets an existing file aside.
    /// Returns null only when another running game holds the folder; `refusal` then says so.
    static std::unique_ptr<PreferencesStore> OpenFile(const std::filesystem::path& saveDir,
                                                      std::string* refusal = nullptr, bool fresh = false);
    /// A store that lives and dies with the object (tests, and the fallback when no file can be used).
    static std::unique_ptr<PreferencesStore> InMemory();

    /// The store the game reads and writes (one thread: the game's) (set by the app or a test harness); never
    /// null after SetActive. Before any SetActive it is a process-wide memory store, and a warning says so
    /// once.
    static PreferencesStore* Active();
    /// Does not take ownership: the caller keeps the store alive while it is active. Null restores the
    /// process-wide memory store.
    static void SetActive(PreferencesStore* store);
};

}  // namespace holdout
