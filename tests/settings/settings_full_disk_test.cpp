// A disk that fills up under the store. SQLite's own file layer is wrapped by a small one that
// refuses (SQLITE_FULL, as a full disk does) any write that would make the store's folder hold
// more than its budget, or every write while the disk is "full": the store must fold and empty
// its WAL to make room, keep what it could not save to save it again, and say so while it fails.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "SettingsFixture.h"
#include "platform/settings/SettingsStore.h"

namespace smtest {
namespace {

namespace fs = std::filesystem;

// The disk of the test: a folder, how many bytes it may hold, and whether it is full now.
struct Disk {
    std::string folder;
    std::uintmax_t budget = UINTMAX_MAX;
    bool full = false;
};
Disk disk;
sqlite3_vfs* real = nullptr;

std::uintmax_t Used() {
    std::uintmax_t used = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(disk.folder, ec))
        if (e.is_regular_file(ec)) used += e.file_size(ec);
    return used;
}

// A file of the wrapping layer: its methods, then the real layer's file right after it.
struct ShimFile {
    sqlite3_file base;
};
sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<ShimFile*>(f) + 1);
}

int ShimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* r = Real(f);
    sqlite3_int64 size = 0;
    r->pMethods->xFileSize(r, &size);
    const sqlite3_int64 growth = std::max<sqlite3_int64>(0, offset + amount - size);
    if (disk.full || Used() + static_cast<std::uintmax_t>(growth) > disk.budget) return SQLITE_FULL;
    return r->pMethods->xWrite(r, data, amount, offset);
}

// Every other call goes straight to the real file.
#define FORWARD(name, params, args)                                                                          \
    int Shim##name params { return Real(f)->pMethods->x##name args; }
FORWARD(Read, (sqlite3_file * f, void* p, int n, sqlite3_int64 o), (Real(f), p, n, o))
FORWARD(Truncate, (sqlite3_file * f, sqlite3_int64 s), (Real(f), s))
FORWARD(Sync, (sqlite3_file * f, int flags), (Real(f), flags))
FORWARD(FileSize, (sqlite3_file * f, sqlite3_int64* s), (Real(f), s))
FORWARD(Lock, (sqlite3_file * f, int l), (Real(f), l))
FORWARD(Unlock, (sqlite3_file * f, int l), (Real(f), l))
FORWARD(CheckReservedLock, (sqlite3_file * f, int* out), (Real(f), out))
FORWARD(FileControl, (sqlite3_file * f, int op, void* arg), (Real(f), op, arg))
FORWARD(SectorSize, (sqlite3_file * f), (Real(f)))
FORWARD(DeviceCharacteristics, (sqlite3_file * f), (Real(f)))
FORWARD(ShmMap, (sqlite3_file * f, int region, int size, int extend, void volatile** p),
        (Real(f), region, size, extend, p))
FORWARD(ShmLock, (sqlite3_file * f, int offset, int n, int flags), (Real(f), offset, n, flags))
FORWARD(ShmUnmap, (sqlite3_file * f, int remove), (Real(f), remove))
FORWARD(Fetch, (sqlite3_file * f, sqlite3_int64 o, int n, void** p), (Real(f), o, n, p))
FORWARD(Unfetch, (sqlite3_file * f, sqlite3_int64 o, void* p), (Real(f), o, p))
#undef FORWARD
void ShimShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShimClose(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

const sqlite3_io_methods kShimMethods = {
    3,
    ShimClose,
    ShimRead,
    ShimWrite,
    ShimTruncate,
    ShimSync,
    ShimFileSize,
    ShimLock,
    ShimUnlock,
    ShimCheckReservedLock,
    ShimFileControl,
    ShimSectorSize,
    ShimDeviceCharacteristics,
    ShimShmMap,
    ShimShmLock,
    ShimShmBarrier,
    ShimShmUnmap,
    ShimFetch,
    ShimUnfetch,
};

int ShimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_file* r = Real(f);
    std::memset(r, 0, static_cast<std::size_t>(real->szOsFile));
    const int rc = real->xOpen(real, name, r, flags, outFlags);
    f->pMethods = rc == SQLITE_OK && r->pMethods ? &kShimMethods : nullptr;
    (void)vfs;
    return rc;
}

// The wrapping layer, made the default while a test runs.
class FullDiskTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        real = sqlite3_vfs_find(nullptr);
        shim_ = *real;
        shim_.zName = "sm-full-disk";
        shim_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
        shim_.xOpen = ShimOpen;
        shim_.pAppData = nullptr;
        ASSERT_EQ(sqlite3_vfs_register(&shim_, 1), SQLITE_OK);
        disk = {};
        disk.folder = fs::path(path).parent_path().string();
    }
    void TearDown() override {
        store.Close();
        sqlite3_vfs_unregister(&shim_);
        sqlite3_vfs_register(real, 1);
        SettingsTest::TearDown();
    }
    // What a restart reads, through the real file layer.
    int SavedCoins() {
        sqlite3_vfs_unregister(&shim_);
        engine::SettingsStore other;
        EXPECT_TRUE(other.Open(path));
        const int coins = other.GetInt("Coins", -1);
        other.Close();
        sqlite3_vfs_register(&shim_, 1);
        return coins;
    }

    sqlite3_vfs shim_{};
    engine::SettingsStore store;
};

// A folder with room for the store and a few saves in its WAL: every save still succeeds, since a
// save that finds the disk full folds the WAL into the main file, which frees its room.
TEST_F(FullDiskTest, ASaveThatFindsTheDiskFullFoldsTheWalAndSucceeds) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("Coins", 0);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Checkpoint());
    disk.budget = Used() + 40 * 1024;
    for (int i = 1; i <= 40; ++i) {
        store.SetInt("Coins", i);
        ASSERT_TRUE(store.Save()) << "save " << i;
    }
    // Forty saves of the header and table pages are far more than the budget: the WAL was
    // folded and emptied along the way, by the saves that found the disk full.
    EXPECT_TRUE(store.saveFailure().empty());
    EXPECT_EQ(SavedCoins(), 40);
    EXPECT_LE(Used(), disk.budget);
}

// A disk with no room at all: the save fails, says so, and keeps what it could not write; once
// there is room again the next save writes it all and the words go.
TEST_F(FullDiskTest, WhileTheDiskIsFullTheValuesWaitAndTheFailureIsSaid) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("Coins", 100);
    ASSERT_TRUE(store.Save());
    disk.full = true;
    store.SetInt("Coins", 250);
    store.SetInt("LevelNumber", 7);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.saveFailure(), "The device is full: progress is not being saved");
    EXPECT_EQ(LinesContaining("Settings: save failed: database or disk is full").size(), 1u);
    EXPECT_EQ(store.GetInt("Coins"), 250);
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(SavedCoins(), 100);

    disk.full = false;
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.saveFailure().empty());
    EXPECT_EQ(LinesContaining("Settings: saves reach the store again").size(), 1u);
    EXPECT_EQ(SavedCoins(), 250);
}

} // namespace
} // namespace smtest
