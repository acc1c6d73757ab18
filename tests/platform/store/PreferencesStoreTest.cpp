/*
 * Runs the same typed values through the memory store and the file store, then checks what only a
 * file can show. Entries supplies the values, Write picks the setter from the type held, and
 * ExpectReadsBack asks all three getters about the key. The later tests reopen the file to prove
 * that values last, wait for a checkpoint to reach it, and block the folder to force the fallback
 * to memory. The last one covers the process-wide active store, which is cleared before the store
 * it pointed to goes away.
 */
#include "platform/store/PreferencesStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <variant>

#include "StoreTestSupport.h"

namespace holdout {
namespace {

using holdout::testing::LogCapture;
using holdout::testing::TempSaveDir;

using Value = std::variant<int, float, std::string>;
// The type held by value decides which setter is used and which getter must answer, so literals in
// the table need the right type: 4 is an int, 3.5f a float.
struct Entry {
    std::string key;
    Value value;
};

// Sentinels no entry uses, so a getter that wrongly answers from another type's value shows.
constexpr int kNoInt = -777;
// Exactly representable as a float, so it can be compared with EXPECT_EQ.
constexpr float kNoFloat = -777.5f;
const std::string kNoString = "<none>";

// Keys must be unique, since the tests write the whole list before they read any of it. The
// explicit length of 3 keeps the text after the embedded zero byte, and the last entry shows that
// an empty key is allowed.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"Money", 1250},
        {"Negative", -42},
        {"IntMax", INT_MAX},
        {"IntMin", INT_MIN},
        {"Speed", 3.75f},
        {"Tiny", 1e-30f},
        {"Huge", std::numeric_limits<float>::max()},
        {"PlayerName", std::string("Worker Camp")},
        {"Empty", std::string()},
        {"Unicode key \xc3\xa9", std::string("\xe2\x9c\x93 value")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        // Keys and values reach SQLite as bound parameters; quoting them into SQL would break here.
        {"it's\"; DROP TABLE prefs; --", std::string("x'); DELETE FROM prefs; --")},
        {"", 7},
    };
    return entries;
}

bool Write(PreferencesStore& store, const Entry& entry) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Only the branch for the held type is compiled, so an int cannot slip into SetFloat
            // by conversion.
            if constexpr (std::is_same_v<T, int>) return store.SetInt(entry.key, v);
            if constexpr (std::is_same_v<T, float>) return store.SetFloat(entry.key, v);
            if constexpr (std::is_same_v<T, std::string>) return store.SetString(entry.key, v);
        },
        entry.value);
}

void ExpectReadsBack(const PreferencesStore& store, const Entry& entry) {
    SCOPED_TRACE("key '" + entry.key + "'");
    EXPECT_TRUE(store.HasKey(entry.key));
    const Value& v = entry.value;
    EXPECT_EQ(store.GetInt(entry.key, kNoInt), std::holds_alternative<int>(v) ? std::get<int>(v) : kNoInt);
    EXPECT_EQ(store.GetFloat(entry.key, kNoFloat),
              std::holds_alternative<float>(v) ? std::get<float>(v) : kNoFloat);
    EXPECT_EQ(store.GetString(entry.key, kNoString),
              std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : kNoString);
}

struct Backend {
    const char* name;
    std::function<std::unique_ptr<PreferencesStore>(const std::filesystem::path&)> open;
};

void PrintTo(const Backend& backend, std::ostream* os) {
    *os << backend.name;
}

class PreferencesStoreBackend : public ::testing::TestWithParam<Backend> {
protected:
    // Each call opens the same folder. The returned store is a local of the test, so it is
    // destroyed before the fixture's folder object.
    std::unique_ptr<PreferencesStore> Open() { return GetParam().open(dir.path); }

    LogCapture log;
    TempSaveDir dir;
};

TEST_P(PreferencesStoreBackend, EachValueReadsBackOnlyThroughItsOwnType) {
    auto store = Open();
    for (const Entry& entry : Entries()) EXPECT_TRUE(Write(*store, entry)) << entry.key;
    // Reading starts only after all writes, so an entry that overwrote another one would be
    // noticed.
    for (const Entry& entry : Entries()) ExpectReadsBack(*store, entry);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_P(PreferencesStoreBackend, MissingKeysReadAsTheCallersDefault) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("Money", 5));
    // Keys are case-sensitive: Money is stored, money is not.
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_EQ(store->GetInt("money", 9), 9);
    // Without a default argument, a missing key gives 0, 0.f or an empty string.
    EXPECT_EQ(store->GetInt("money"), 0);
    EXPECT_EQ(store->GetFloat("Speed", 2.5f), 2.5f);
    EXPECT_EQ(store->GetFloat("Speed"), 0.f);
    EXPECT_EQ(store->GetString("Name", "Camp"), "Camp");
    EXPECT_EQ(store->GetString("Name"), "");
}

TEST_P(PreferencesStoreBackend, SettingAnotherTypeReplacesTheValue) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("Slot", 3));
    ASSERT_TRUE(store->SetString("Slot", "three"));
    // A key holds one value of one type. After the string is set, GetInt must give its default and
    // no longer the 3.
    ExpectReadsBack(*store, {"Slot", std::string("three")});
    ASSERT_TRUE(store->SetFloat("Slot", 3.5f));
    ExpectReadsBack(*store, {"Slot", 3.5f});
    ASSERT_TRUE(store->SetInt("Slot", 4));
    ExpectReadsBack(*store, {"Slot", 4});
}

// Each TEST_P above runs once per backend, so both must behave alike.
INSTANTIATE_TEST_SUITE_P(
    Backends, PreferencesStoreBackend,
    ::testing::Values(
        Backend{"InMemory", [](const std::filesystem::path&) { return PreferencesStore::InMemory(); }},
        Backend{"SqliteFile",
                [](const std::filesystem::path& dir) { return PreferencesStore::OpenFile(dir); }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

// Matches anywhere in the name, so companion files of a store set aside count as well.
bool HasDamagedFile(const std::filesystem::path& dir) {
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
        if (item.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

TEST(SqlitePreferencesStore, ValuesSurviveReopeningTheFile) {
    LogCapture log;
    TempSaveDir dir;
    {
        auto store = PreferencesStore::OpenFile(dir.path);
        for (const Entry& entry : Entries()) ASSERT_TRUE(Write(*store, entry)) << entry.key;
        // One key changes its type and the other only its value; in both cases the reopened file
        // must hold just the last set.
        ASSERT_TRUE(store->SetString("Replaced", "first"));
        ASSERT_TRUE(store->SetInt("Replaced", 11));
        ASSERT_TRUE(store->SetInt("Overwritten", 1));
        ASSERT_TRUE(store->SetInt("Overwritten", 2));
        store->Checkpoint();
    }
    auto reopened = PreferencesStore::OpenFile(dir.path);
    for (const Entry& entry : Entries()) ExpectReadsBack(*reopened, entry);
    ExpectReadsBack(*reopened, {"Replaced", 11});
    ExpectReadsBack(*reopened, {"Overwritten", 2});
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_FALSE(HasDamagedFile(dir.path));
}

// SQLite stores a NaN as NULL; reading that back must not make the file look damaged on the next run.
TEST(SqlitePreferencesStore, UnusualFloatsSurviveReopeningWithoutSettingTheFileAside) {
    LogCapture log;
    TempSaveDir dir;
    {
        auto store = PreferencesStore::OpenFile(dir.path);
        ASSERT_TRUE(store->SetFloat("NaN", std::numeric_limits<float>::quiet_NaN()));
        ASSERT_TRUE(store->SetFloat("Inf", std::numeric_limits<float>::infinity()));
        ASSERT_TRUE(store->SetFloat("NegZero", -0.f));
        ASSERT_TRUE(store->SetFloat("Denormal", std::numeric_limits<float>::denorm_min()));
    }
    auto reopened = PreferencesStore::OpenFile(dir.path);
    // NaN never equals itself, so isnan is used. The default of 1 shows that the NaN was stored
    // and is not a fallback.
    EXPECT_TRUE(std::isnan(reopened->GetFloat("NaN", 1.f)));
    EXPECT_EQ(reopened->GetFloat("Inf"), std::numeric_limits<float>::infinity());
    // -0.f compares equal to 0.f, so only the sign bit can tell whether it was kept.
    EXPECT_TRUE(std::signbit(reopened->GetFloat("NegZero", 1.f)));
    EXPECT_EQ(reopened->GetFloat("Denormal"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_FALSE(HasDamagedFile(dir.path));
}

// The game's connection never checkpoints, so unless the background one does, the log only grows.
TEST(SqlitePreferencesStore, CheckpointFoldsTheLogIntoTheFileWhileTheStoreStaysOpen) {
    LogCapture log;
    TempSaveDir dir;
    auto store = PreferencesStore::OpenFile(dir.path);
    const auto file = dir.path / "prefs.db";
    // Taken after the open, which creates the file, and before any set.
    const auto emptySize = std::filesystem::file_size(file);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(store->SetString("Key" + std::to_string(i), std::string(100, 'v')));
    // 500 values of 100 characters are 50000 bytes, yet the main file has not grown. They are
    // still in the log, so later growth must come from the checkpoint.
    ASSERT_EQ(std::filesystem::file_size(file), emptySize);

    store->Checkpoint();
    // Generous: this waits for the background thread to run at all, it does not time it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop ends on growth or at the deadline; the check after it decides which of the two it
    // was.
    while (std::filesystem::file_size(file) == emptySize && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(std::filesystem::file_size(file), emptySize);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(SqlitePreferencesStore, FallsBackToMemoryWhenTheSaveFolderCannotBeCreated) {
    LogCapture log;
    TempSaveDir dir;
    // A plain file where a folder should be stops the folder from being made, even for root.
    std::ofstream(dir.path / "blocker") << "x";
    auto store = PreferencesStore::OpenFile(dir.path / "blocker" / "save");
    // The caller still gets a usable store, and the logged error names the path that failed.
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.front().find("blocker"), std::string::npos) << log.errors.front();
    EXPECT_TRUE(store->SetInt("Money", 10));
    EXPECT_EQ(store->GetInt("Money"), 10);
}

TEST(PreferencesStoreActive, IsTheStoreLastSetAndNeverNull) {
    LogCapture log;
    auto store = PreferencesStore::InMemory();
    PreferencesStore::SetActive(store.get());
    EXPECT_EQ(PreferencesStore::Active(), store.get());
    // Null does not leave the game without a store: Active then returns a different one that
    // accepts sets. It also drops the pointer to the local store before that is destroyed.
    PreferencesStore::SetActive(nullptr);
    ASSERT_NE(PreferencesStore::Active(), nullptr);
    EXPECT_NE(PreferencesStore::Active(), store.get());
    EXPECT_TRUE(PreferencesStore::Active()->SetInt("Money", 1));
}

}  // namespace
}  // namespace holdout
