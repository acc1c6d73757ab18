// Keeps a save folder to one running game: an advisory lock on a file in the folder, released when the
// holder closes it or dies, so a killed game never leaves the folder locked.
#pragma once

#include <filesystem>
#include <string>

namespace holdout {

class SaveFolderLock {
public:
    enum class Outcome {
        Held,         ///< this object holds the folder
        HeldByOther,  ///< another process (or another open in this one) holds it
        Unlockable,   ///< the lock file cannot be made (read-only folder): nobody can write there anyway
    };

    SaveFolderLock() = default;
    ~SaveFolderLock();
    SaveFolderLock(SaveFolderLock&& other) noexcept;
    SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    /// Tries once, without waiting, to hold `saveDir` (which must exist). `problem` says why when the
    /// outcome is not Held.
    static Outcome Take(const std::filesystem::path& saveDir, SaveFolderLock& out, std::string& problem);

    bool Holds() const { return fd_ >= 0; }
    /// The lock file's name inside the save folder.
    static constexpr const char* kFileName = "prefs.lock";

private:
    int fd_ = -1;
};

}  // namespace holdout
