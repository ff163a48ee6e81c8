/*
 * Puts a thin layer between SQLite and the system's file access so a test can make writes fail at
 * will. Registration copies the system's layer under a new name and replaces how files are opened;
 * an opened file is a small header followed by the system's own file object. Calls pass through to
 * that inner file, except that writing and truncating first look at one flag shared by the whole
 * process. Register has to run before a store is opened by this name.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace test {

/// A SQLite file layer over the system's whose writes fail as on a full disk while `Full()` is set.
/// Registered once under kName; stores opened with that name see the disk fill and empty again.
class FullDiskVfs {
public:
    static constexpr const char* kName = "crowdlight-full-disk";

    static void Register() {
        // The static local makes the registration run once, however many tests ask for it.
        static const bool registered = [] {
            Base() = sqlite3_vfs_find(nullptr);
            // Copying keeps the system's other callbacks, such as deleting files. It is static
            // because SQLite keeps the pointer after registration.
            static sqlite3_vfs vfs = *Base();
            vfs.zName = kName;
            // SQLite allocates this many bytes per file, so the size must cover our header as well
            // as the system's object behind it.
            vfs.szOsFile = static_cast<int>(sizeof(File)) + Base()->szOsFile;
            vfs.xOpen = &Open;
            vfs.pNext = nullptr;
            // The 0 means not the default, so stores opened without this name still use the
            // system's layer directly.
            return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
        }();
        (void)registered;
    }
    // Looked at on each write, so a change also affects files that are already open. Whoever sets
    // it must clear it again, or later stores on this layer fail too.
    static std::atomic<bool>& Full() {
        static std::atomic<bool> full{false};
        return full;
    }

private:
    /// Our header, then the system's file in the same allocation.
    struct File {
        // Must stay the first member: SQLite passes a pointer to it, and the casts below treat
        // that pointer as the whole header.
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_vfs*& Base() {
        static sqlite3_vfs* base = nullptr;
        return base;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        // One header further on is where the system's object begins. With two 8-byte pointers in
        // the header, that is byte 16 of the allocation.
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        // SQLite calls xClose after a failed open if this is not null, so it has to be cleared
        // before the inner open can fail.
        shim->base.pMethods = nullptr;
        const int rc = Base()->xOpen(Base(), name, shim->real, flags, outFlags);
        if (shim->real->pMethods != nullptr) {
            // Built at the first open that yields methods and then shared. This works because the
            // forwarding looks up the inner file's methods at each call.
            static sqlite3_io_methods methods = Methods(*shim->real->pMethods);
            shim->base.pMethods = &methods;
        }
        return rc;
    }

    /// Forwards every call to the system's file with that file's own methods (journals and logs
    /// have other methods than the database).
    static sqlite3_io_methods Methods(const sqlite3_io_methods& real) {
        // Starting from a copy keeps iVersion, by which SQLite knows whether the shared memory and
        // fetch methods may be called.
        sqlite3_io_methods m = real;
        m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), p, n, o);
        };
        // The refusal comes before the system's file is touched, so its bytes stay as they were.
        // Reading, locking and syncing go on as usual.
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            return Full() ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), p, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Full() ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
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
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
        return m;
    }
};

}  // namespace test
