/*
 * Chooses which store the game plays from and keeps the pointer to the active one. Opening a
 * folder runs in a fixed order: create it, take its lock, set an old save aside if asked, then
 * open the SQLite file. A damaged file is renamed and the open tried a second time; other trouble
 * ends in a memory store, except a lock held elsewhere, which yields null. Opening does not
 * activate anything: the caller passes the result to SetActive.
 */
#include "platform/store/PreferencesStore.h"

#include <array>
#include <ctime>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/MemoryPreferencesStore.h"
#include "platform/store/SaveFolderLock.h"
#include "platform/store/SqlitePreferencesStore.h"

namespace holdout {
namespace {

namespace fs = std::filesystem;

// Not owned; null only until the first call of Active or SetActive.
PreferencesStore* gActive = nullptr;

PreferencesStore& ProcessStore() {
    // Built on first use and the same object on every call, so its values are still there when
    // SetActive(nullptr) comes back to it.
    static MemoryPreferencesStore store;
    return store;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

// SQLite keeps part of a database beside it; they travel together, or a stale log could be replayed
// into the fresh store that takes the old name.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

// A leftover companion counts as a taken name even without its main file, since a database moved
// there would be paired with it.
bool AnyExists(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec)) return true;
    for (const char* companion : kCompanions) {
        if (fs::exists(WithSuffix(file, companion), ec)) return true;
    }
    return false;
}

// Renames file (and its companions) to `<file><tag><local time>`, adding a counter when that name is
// taken. Never deletes anything.
bool SetAside(const fs::path& file, const std::string& tag, fs::path& aside, std::string& problem) {
    const fs::path base = WithSuffix(file, tag + Timestamp());
    aside = base;
    // With base taken, the next tries are base-2, then base-3; each starts from base again, so the
    // counters do not pile up.
    for (int counter = 2; AnyExists(aside); ++counter) {
        aside = WithSuffix(base, "-");
        aside += std::to_string(counter);
    }
    std::error_code ec;
    // The main file goes first: if this fails, no companion has moved and the save is still
    // together under its old name.
    fs::rename(file, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(from, ec)) continue;
        // SQLite looks for a log under the database's name plus the suffix, so the companion takes
        // the full new name, counter included, before its own suffix.
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) {
            problem = from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::unique_ptr<PreferencesStore> MemoryFallback() {
    Log::Error("Preferences store: progress is kept in memory only and is lost when the game quits");
    return PreferencesStore::InMemory();
}

std::unique_ptr<PreferencesStore> Opened(SqlitePreferencesStore::OpenResult opened, const fs::path& file,
                                         SaveFolderLock lock) {
    if (opened.wasEmpty)
        Log::Info("Preferences store: ", file.string(), " holds no progress yet; starting a new store");
    else
        Log::Info("Preferences store: opened ", file.string(), " (", opened.store->KeyCount(), " keys)");
    // The store takes over the lock, so the folder stays held while the store lives; on the memory
    // paths OpenFile's local lock is released at return.
    opened.store->AdoptFolderLock(std::move(lock));
    return std::move(opened.store);
}

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFile(const fs::path& saveDir, std::string* refusal,
                                                             bool fresh) {
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    if (ec) {
        Log::Error("Preferences store: cannot create the save folder ", saveDir.string(), " (", ec.message(),
                   ")");
        return MemoryFallback();
    }

    // Two games writing one store would each play from their own copy and overwrite the other's progress.
    SaveFolderLock lock;
    std::string lockProblem;
    switch (SaveFolderLock::Take(saveDir, lock, lockProblem)) {
        case SaveFolderLock::Outcome::Held:
            break;
        case SaveFolderLock::Outcome::HeldByOther:
            Log::Error("Preferences store: ", lockProblem);
            if (refusal) *refusal = lockProblem;
            return nullptr;
        case SaveFolderLock::Outcome::Unlockable:
            // A folder where no lock file can be made is one no game can write to either.
            Log::Warning("Preferences store: cannot lock the save folder (", lockProblem, ")");
            break;
    }

    const fs::path file = saveDir / "prefs.db";
    // Comes after the lock step and before SQLite opens the file, so this call has no connection
    // of its own to the file being renamed.
    if (fresh && AnyExists(file)) {
        fs::path aside;
        std::string problem;
        if (!SetAside(file, ".old-", aside, problem)) {
            Log::Error("Preferences store: cannot set the previous save aside for a fresh start (", problem,
                       ")");
            return MemoryFallback();
        }
        Log::Info("fresh start: the previous save was set aside as ", aside.filename().string());
    }

    auto opened = SqlitePreferencesStore::Open(file);
    if (opened.store) return Opened(std::move(opened), file, std::move(lock));
    // Checked before any rename: a file that is only busy or out of reach may hold good progress,
    // so it keeps its name.
    if (opened.failure == SqlitePreferencesStore::Failure::Unavailable) {
        Log::Error("Preferences store: cannot use ", file.string(), " now (", opened.problem,
                   "); it is left as it is");
        return MemoryFallback();
    }

    fs::path aside;
    std::string renameProblem;
    if (!SetAside(file, ".damaged-", aside, renameProblem)) {
        Log::Error("Preferences store: ", file.string(), " cannot be read (", opened.problem,
                   ") and could not be moved aside (", renameProblem, ")");
        return MemoryFallback();
    }
    Log::Error("Preferences store: ", file.string(), " cannot be read (", opened.problem, "); moved it to ",
               aside.string(), " and started a fresh store");

    // The old name is free now, so this open creates an empty database; it is tried once, with no
    // further renaming if it fails.
    auto renewed = SqlitePreferencesStore::Open(file);
    if (renewed.store) {
        renewed.wasEmpty = false;  // already said
        return Opened(std::move(renewed), file, std::move(lock));
    }
    Log::Error("Preferences store: cannot create a fresh ", file.string(), " (", renewed.problem, ")");
    return MemoryFallback();
}

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
    return std::make_unique<MemoryPreferencesStore>();
}

PreferencesStore* PreferencesStore::Active() {
    if (!gActive) {
        Log::Warning("Preferences store: none was set active; using one in memory");
        // Remembering the fallback keeps later calls from repeating the warning.
        gActive = &ProcessStore();
    }
    return gActive;
}

void PreferencesStore::SetActive(PreferencesStore* store) {
    gActive = store ? store : &ProcessStore();
}

}  // namespace holdout
