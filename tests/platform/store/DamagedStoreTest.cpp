#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "StoreTestSupport.h"
#include "platform/store/PreferencesStore.h"

namespace holdout {
namespace {

namespace fs = std::filesystem;
using holdout::testing::LogCapture;
using holdout::testing::TempSaveDir;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Garbage(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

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
         RunSql(dir / "prefs.db", "CREATE TABLE scores (id INTEGER PRIMARY KEY, points INTEGER);");
     }},
    // A real store whose table pages were overwritten: the header still says SQLite, the rows are gone.
    {"OverwrittenTablePages",
     [](const fs::path& dir) {
         {
             auto store = PreferencesStore::OpenFile(dir);
             for (int i = 0; i < 300; ++i) store->SetString("Key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = ReadBytes(dir / "prefs.db");
         ASSERT_GT(bytes.size(), 8192u);
         bytes.replace(4096, bytes.size() - 4096, Garbage(bytes.size() - 4096));
         WriteBytes(dir / "prefs.db", bytes);
     }},
};

class DamagedStoreFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreFile, IsSetAsideUntouchedAndAFreshStoreIsUsed) {
    TempSaveDir dir;
    GetParam().damage(dir.path);
    const std::string original = ReadBytes(dir.path / "prefs.db");
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
        auto store = PreferencesStore::OpenFile(dir.path);
        EXPECT_FALSE(store->HasKey("Key1"));
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->SetInt("Money", 40));
    }

    std::vector<fs::path> aside;
    for (const auto& item : fs::directory_iterator(dir.path)) {
        const std::string name = item.path().filename().string();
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
    EXPECT_EQ(log.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace holdout
