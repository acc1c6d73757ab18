#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "FaultyVfs.h"
#include "StoreTestSupport.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/SqlitePreferencesStore.h"

namespace holdout {
namespace {

namespace fs = std::filesystem;
using holdout::testing::LogCapture;
using holdout::testing::TempSaveDir;

// A file that cannot be opened reads as an empty string, so callers check for emptiness before
// they compare.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string Garbage(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A failed ASSERT here leaves only this helper, not the test that called it.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& saveDir)> damage;  ///< leaves a bad prefs.db in saveDir
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& damage, std::ostream* os) {
    *os << damage.name;
}

const DamageCase kCases[] = {
    {"GarbageBytes", [](const fs::path& dir) { WriteBytes(dir / "prefs.db", Garbage(8192)); }},
    {"WrongTableLayout",
     [](const fs::path& dir) {
         RunSql(dir / "prefs.db",
                "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('a', 1);");
     }},
    {"SomeoneElsesDatabase",
     [](const fs::path& dir) {
         // A valid SQLite database, but with no prefs table at all, unlike the case above, where
         // the name matches and the columns do not.
         RunSql(dir / "prefs.db", "CREATE TABLE scores (id INTEGER PRIMARY KEY, points INTEGER);");
     }},
    // A real store whose table pages were overwritten: the header still says SQLite, the rows are gone.
    {"OverwrittenTablePages",
     [](const fs::path& dir) {
         {
             auto store = PreferencesStore::OpenFile(dir);
             // 300 values of 40 characters are 12000 bytes, enough to spread the table past the
             // two 4096-byte blocks that the size check below asks for.
             for (int i = 0; i < 300; ++i) store->SetString("Key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = ReadBytes(dir / "prefs.db");
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes stay, which include the SQLite header. The rest is replaced by
         // garbage of equal length, so the file size does not change.
         bytes.replace(4096, bytes.size() - 4096, Garbage(bytes.size() - 4096));
         WriteBytes(dir / "prefs.db", bytes);
     }},
};

class DamagedStoreFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreFile, IsSetAsideUntouchedAndAFreshStoreIsUsed) {
    TempSaveDir dir;
    GetParam().damage(dir.path);
    // Read before the store opens, because afterwards prefs.db is a different file and there would
    // be nothing left to compare the moved one with.
    const std::string original = ReadBytes(dir.path / "prefs.db");
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
        auto store = PreferencesStore::OpenFile(dir.path);
        // Key1 comes from the overwritten store and a from the wrong layout; neither may show
        // through in the fresh one.
        EXPECT_FALSE(store->HasKey("Key1"));
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->SetInt("Money", 40));
    }

    std::vector<fs::path> aside;
    for (const auto& item : fs::directory_iterator(dir.path)) {
        const std::string name = item.path().filename().string();
        // rfind with position 0 is a starts-with test. The -wal and -shm companions are skipped,
        // so exactly one main file must remain.
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            aside.push_back(item.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);

    ASSERT_EQ(log.errors.size(), 1u);
    const std::string& line = log.errors[0];
    EXPECT_NE(line.find((dir.path / "prefs.db").string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

    // The fresh store is a real file: what it took survives, and it is not set aside again.
    auto reopened = PreferencesStore::OpenFile(dir.path);
    EXPECT_EQ(reopened->GetInt("Money"), 40);
    // The capture keeps counting across both opens, so a total still at one means the second open
    // reported nothing.
    EXPECT_EQ(log.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.name);
                         });

// One row of a kind the store does not know is set aside on its own (kept as text beside it), never the
// whole store.
TEST(DamagedStoreRow, IsKeptAsideAloneAndEveryOtherValueIsRead) {
    TempSaveDir dir;
    {
        auto store = PreferencesStore::OpenFile(dir.path);
        ASSERT_TRUE(store->SetInt("Money", 40));
        ASSERT_TRUE(store->SetString("PlayerInventory", "{\"Wood\":3}"));
    }
    RunSql(dir.path / "prefs.db", "INSERT INTO prefs (key, kind, value) VALUES ('Odd', 7, 'xyz')");
    LogCapture log;
    {
        auto store = PreferencesStore::OpenFile(dir.path);
        EXPECT_EQ(store->GetInt("Money"), 40);
        EXPECT_EQ(store->GetString("PlayerInventory"), "{\"Wood\":3}");
        EXPECT_FALSE(store->HasKey("Odd"));
        EXPECT_EQ(store->GetString("Odd.damaged"), "xyz");
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("'Odd'"), std::string::npos) << log.errors[0];
        // The game's own value for the key replaces the bad row.
        EXPECT_TRUE(store->SetInt("Odd", 1));
    }
    for (const auto& item : fs::directory_iterator(dir.path))
        EXPECT_EQ(item.path().filename().string().find(".damaged-"), std::string::npos) << item.path();
    auto reopened = PreferencesStore::OpenFile(dir.path);
    EXPECT_EQ(reopened->GetInt("Odd"), 1);
    EXPECT_EQ(reopened->GetString("Odd.damaged"), "xyz");
    EXPECT_EQ(log.errors.size(), 1u);
}

// Trouble around a healthy store: the file is never set aside, and nothing set while it lasts is lost.
namespace trouble {

using holdout::testing::FaultyVfs;

// Picks the checks a case gets: sets return false but stay readable, a second open is turned down,
// or an empty file is used as a new store.
enum class Outcome { ReadOnlyPlay, Refused, Fresh };

struct TroubleCase {
    const char* name;
    bool storeExists;                                  ///< a store with Money=40, Wood=3 is there first
    std::function<void(const fs::path& dir)> prepare;  ///< before the game opens the folder
    std::function<void()> begin;                       ///< after the open, before the game's sets
    Outcome outcome;
    std::function<void()> lift = [] {};                ///< ends trouble of its own (besides the file system's)
};

// Another program holding the file with an exclusive lock (not a game: it takes no folder lock).
sqlite3* gHolder = nullptr;
void HoldExclusively(const fs::path& dir) {
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &gHolder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(gHolder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(gHolder);
}
void Release() {
    sqlite3_exec(gHolder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(gHolder);
    gHolder = nullptr;
}

void PrintTo(const TroubleCase& c, std::ostream* os) {
    *os << c.name;
}

const TroubleCase kTrouble[] = {
    {"ReadOnlyFile", true, [](const fs::path&) { FaultyVfs::readOnly = true; }, [] {}, Outcome::ReadOnlyPlay},
    {"DiskFills", true, [](const fs::path&) {}, [] { FaultyVfs::diskFull = true; }, Outcome::ReadOnlyPlay},
    {"DiskFullFromTheStart", false, [](const fs::path&) { FaultyVfs::diskFull = true; }, [] {},
     Outcome::ReadOnlyPlay},
    {"HeldByAnotherGame", true, [](const fs::path&) {}, [] {}, Outcome::Refused},
    // The store's companion files cannot be made: its values are still read.
    {"ReadOnlyFolder", true, [](const fs::path&) { FaultyVfs::folderReadOnly = true; }, [] {},
     Outcome::ReadOnlyPlay},
    {"DiskFullAtStart", true, [](const fs::path&) { FaultyVfs::diskFull = true; }, [] {}, Outcome::ReadOnlyPlay},
    {"LockedByAnotherProgram", true, HoldExclusively, [] {}, Outcome::ReadOnlyPlay, Release},
    {"ZeroLengthFile", false, [](const fs::path& dir) { WriteBytes(dir / "prefs.db", ""); }, [] {},
     Outcome::Fresh},
};

bool AnythingSetAside(const fs::path& dir) {
    for (const auto& item : fs::directory_iterator(dir))
        if (item.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

class StoreTrouble : public ::testing::TestWithParam<TroubleCase> {
protected:
    void SetUp() override { FaultyVfs::Install(); }
    // Runs even when an assertion ends the test early, so one case's switches do not reach the
    // next.
    void TearDown() override { FaultyVfs::Uninstall(); }
};

TEST_P(StoreTrouble, NeverSetsAHealthyStoreAsideAndLosesNothing) {
    const TroubleCase& c = GetParam();
    TempSaveDir dir;
    if (c.storeExists) {
        auto store = PreferencesStore::OpenFile(dir.path);
        ASSERT_TRUE(store->SetInt("Money", 40));
        ASSERT_TRUE(store->SetInt("Wood", 3));
    }
    const int startMoney = c.storeExists ? 40 : 0;
    LogCapture log;
    c.prepare(dir.path);

    if (c.outcome == Outcome::Refused) {
        auto first = PreferencesStore::OpenFile(dir.path);
        ASSERT_NE(first, nullptr);
        std::string refusal;
        auto second = PreferencesStore::OpenFile(dir.path, &refusal);
        EXPECT_EQ(second, nullptr);
        EXPECT_NE(refusal.find("another running game"), std::string::npos) << refusal;
        // The game that holds the folder plays on undisturbed, and the folder is free once it closes.
        EXPECT_TRUE(first->SetInt("Money", 41));
        first.reset();
        auto later = PreferencesStore::OpenFile(dir.path);
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(later->GetInt("Money"), 41);
        EXPECT_FALSE(AnythingSetAside(dir.path));
        return;
    }

    {
        auto store = PreferencesStore::OpenFile(dir.path);
        ASSERT_NE(store, nullptr);
        auto* file = dynamic_cast<SqlitePreferencesStore*>(store.get());
        ASSERT_NE(file, nullptr) << "the game must not fall back to memory here";
        file->SetRetryInterval(std::chrono::milliseconds(0));
        c.begin();
        // The game plays from the stored values.
        EXPECT_EQ(store->GetInt("Money"), startMoney);
        if (c.storeExists) {
            EXPECT_EQ(store->GetInt("Wood"), 3);
        }
        const bool trouble = c.outcome == Outcome::ReadOnlyPlay;
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(store->SetInt("Money", startMoney + i), !trouble);
            EXPECT_EQ(store->GetInt("Money"), startMoney + i);
        }
        EXPECT_EQ(store->SetString("Inventory", "{\"Wood\":9}"), !trouble);
        if (trouble) {
            // Said once, however many sets were held back.
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find("cannot be saved"), std::string::npos) << log.errors[0];
            EXPECT_FALSE(file->CanWrite());
            c.lift();
            FaultyVfs::readOnly = FaultyVfs::diskFull = FaultyVfs::folderReadOnly = false;
            // The next set writes everything held back with it.
            EXPECT_TRUE(store->SetInt("Stone", 2));
            EXPECT_TRUE(file->CanWrite());
        } else {
            EXPECT_TRUE(log.errors.empty()) << log.errors.front();
            bool saidNew = false;
            for (const auto& line : log.lines) saidNew |= line.find("no progress yet") != std::string::npos;
            EXPECT_TRUE(saidNew);
        }
    }
    EXPECT_FALSE(AnythingSetAside(dir.path));
    auto reopened = PreferencesStore::OpenFile(dir.path);
    EXPECT_EQ(reopened->GetInt("Money"), startMoney + 5);
    EXPECT_EQ(reopened->GetString("Inventory"), "{\"Wood\":9}");
    if (c.storeExists) {
        EXPECT_EQ(reopened->GetInt("Wood"), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreTrouble, ::testing::ValuesIn(kTrouble),
                         [](const ::testing::TestParamInfo<TroubleCase>& info) {
                             return std::string(info.param.name);
                         });

// A quit while the trouble lasts cannot save what was held back; it says so rather than staying silent.
TEST(StoreTrouble, AQuitDuringTroubleSaysWhatWasNotSaved) {
    FaultyVfs::Install();
    TempSaveDir dir;
    LogCapture log;
    {
        auto store = PreferencesStore::OpenFile(dir.path);
        FaultyVfs::diskFull = true;
        EXPECT_FALSE(store->SetInt("Money", 7));
    }
    // Comes after the store's scope ends, so that its closing still meets the full disk. The first
    // error is from the failed set, the second from the close.
    FaultyVfs::Uninstall();
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("1 values could not be saved"), std::string::npos) << log.errors[1];
}

}  // namespace trouble

}  // namespace
}  // namespace holdout
