// Folds a SQLite write-ahead log back into its database from a thread of its own, so the game's writes
// never pay for a checkpoint.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace holdout {

class WalCheckpointer {
public:
    /// Opens its own connection to file and checkpoints every interval and on request. If that connection
    /// cannot be opened the log says so and nothing runs (the log is then folded in when the store closes).
    WalCheckpointer(const std::filesystem::path& file, std::chrono::milliseconds interval);
    /// Stops the thread after the checkpoint in progress, if any, and closes the connection.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint soon; returns at once.
    void Request();

private:
    void Run();
    void CheckpointOnce();

    sqlite3* db = nullptr;
    std::chrono::milliseconds interval;
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool stopping = false;
    bool loggedFailure = false;
    std::thread thread;
};

}  // namespace holdout
