#include "platform/store/WalCheckpointer.h"

#include <sqlite3.h>

#include "platform/log/Log.h"

namespace holdout {

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file, std::chrono::milliseconds interval)
    : interval(interval) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A connection learns that the file is in WAL mode only when it first reads it; until then a
    // checkpoint is a silent no-op.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Preferences store: no background checkpoints for ", file.string(), " (",
                   db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), ")");
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    thread = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
    sqlite3_close(db);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex);
        requested = true;
    }
    wake.notify_one();
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        wake.wait_for(lock, interval, [this] { return stopping || requested; });
        if (stopping) break;
        requested = false;
        lock.unlock();
        CheckpointOnce();
        lock.lock();
    }
}

void WalCheckpointer::CheckpointOnce() {
    // Passive: copies what no reader still needs and never waits for, or blocks, the game's writes.
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        loggedFailure = false;
        return;
    }
    if (!loggedFailure) {
        Log::Error("Preferences store: background checkpoint failed (", sqlite3_errmsg(db), ")");
        loggedFailure = true;
    }
}

}  // namespace holdout
