// A SQLite file system for tests that passes everything to the real one, except that it can open main
// database files read-only (as a file without write permission would be) and fail every write with a
// full disk. Root ignores file modes, so tests make such trouble here.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace holdout::testing {

class FaultyVfs {
public:
    /// Main database files open read-only while set.
    static inline bool readOnly = false;
    /// Every write fails with SQLITE_FULL while set, and so does growing the shared-memory file.
    static inline bool diskFull = false;
    /// No file can be created (a read-only folder): opening a companion file that does not exist fails.
    static inline bool folderReadOnly = false;

    /// Makes this the default file system of the process; Uninstall restores the real one.
    static void Install() {
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
            sqlite3_vfs v = *real;
            v.zName = "holdout-faulty";
            v.pAppData = real;
            v.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
            v.xOpen = &Open;
            return v;
        }();
        sqlite3_vfs_register(&vfs, 1);
    }
    static void Uninstall() {
        readOnly = diskFull = folderReadOnly = false;
        if (sqlite3_vfs* mine = sqlite3_vfs_find("holdout-faulty")) {
            sqlite3_vfs_register(static_cast<sqlite3_vfs*>(mine->pAppData), 1);
            sqlite3_vfs_unregister(mine);
        }
    }

private:
    struct File {
        // Must stay the first member, because SQLite passes a pointer to it and Real casts that
        // pointer back to File.
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        File* mine = reinterpret_cast<File*>(file);
        mine->real = reinterpret_cast<sqlite3_file*>(mine + 1);
        if (folderReadOnly && name && !(flags & SQLITE_OPEN_MAIN_DB)) {
            int exists = 0;
            real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists);
            if (!exists) {
                mine->base.pMethods = nullptr;
                return SQLITE_CANTOPEN;
            }
        }
        if (readOnly && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = real->xOpen(real, name, mine->real, flags, outFlags);
        if (outFlags && (flags & SQLITE_OPEN_READONLY))
            *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
        mine->base.pMethods = mine->real->pMethods ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                return Real(f)->pMethods->xRead(Real(f), p, n, at);
            };
            m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                if (diskFull) return SQLITE_FULL;
                return Real(f)->pMethods->xWrite(Real(f), p, n, at);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return Real(f)->pMethods->xTruncate(Real(f), size);
            };
            m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Real(f)->pMethods->xFileSize(Real(f), size);
            };
            m.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
            m.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                if (diskFull && extend) return SQLITE_IOERR_SHMSIZE;
                return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            };
            // No memory mapping: every write must pass through xWrite.
            m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            };
            m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
            return m;
        }();
        return methods;
    }
};

}  // namespace holdout::testing
