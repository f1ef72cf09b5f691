// Preferences on a healthy disk: typed values survive a reopen exactly, reads of the wrong type fall back,
// deletes and listing, concurrent checkpoints, and a WAL that stays bounded without any Checkpoint() call.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/storage/storage.h"
#include "storage_test_util.h"

namespace {

using engine::Preferences;
using engine::PrefValue;
using storage_test::LogWatch;
using storage_test::TempDir;

struct ValueCase {
    const char* name;
    std::string key;
    PrefValue value;
};

std::vector<ValueCase> ValueCases() {
    return {
        {"zero", "level", int64_t{0}},
        {"negative", "neg", int64_t{-1}},
        {"int64 min", "min", std::numeric_limits<int64_t>::min()},
        {"int64 max (ticks)", "pet1ticks", std::numeric_limits<int64_t>::max()},
        {"float", "Iaa", 0.1 + 0.2},
        {"float huge", "huge", -1e300},
        {"float denormal", "tiny", std::numeric_limits<double>::denorm_min()},
        {"float infinity", "inf", std::numeric_limits<double>::infinity()},
        {"float whole number stays float", "whole", 3.0},
        {"text empty", "empty", std::string()},
        {"text Chinese key and value", "头发", std::string("初始头发")},
        {"text that looks like a number", "numeric", std::string("00123")},
        {"text with NUL and quotes", "nul", std::string("a\0b'\"\\;", 7)},
        {"key that is SQL", "'); DROP TABLE prefs; --", std::string("still here")},
        {"key with NUL", std::string("k\0ey", 4), int64_t{7}},
        {"empty key", "", int64_t{42}},
        {"text of 1 MiB", "big", std::string(1 << 20, 'x')},
    };
}

void Set(Preferences& p, const std::string& key, const PrefValue& v) {
    bool ok = std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int64_t>)
                return p.SetInt(key, x);
            else if constexpr (std::is_same_v<T, double>)
                return p.SetFloat(key, x);
            else
                return p.SetString(key, x);
        },
        v);
    EXPECT_TRUE(ok) << key;
}

void ExpectHolds(const Preferences& p, const ValueCase& c) {
    SCOPED_TRACE(c.name);
    std::optional<PrefValue> got = p.Get(c.key);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->index(), c.value.index()) << "type changed";
    EXPECT_TRUE(*got == c.value);
    EXPECT_TRUE(p.Has(c.key));
    // The typed reads answer only for their own type; the others give their fallback.
    EXPECT_EQ(p.GetInt(c.key, -77),
              std::holds_alternative<int64_t>(c.value) ? std::get<int64_t>(c.value) : -77);
    if (auto* d = std::get_if<double>(&c.value))
        EXPECT_EQ(p.GetFloat(c.key, -7.5), *d);
    else
        EXPECT_EQ(p.GetFloat(c.key, -7.5), -7.5);
    if (auto* s = std::get_if<std::string>(&c.value))
        EXPECT_EQ(p.GetString(c.key, "fb"), *s);
    else
        EXPECT_EQ(p.GetString(c.key, "fb"), "fb");
}

TEST(Preferences, TypedValuesReadBackAndSurviveReopen) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    LogWatch log;
    {
        auto p = Preferences::Open(path);
        for (const auto& c : ValueCases()) Set(*p, c.key, c.value);
        for (const auto& c : ValueCases()) ExpectHolds(*p, c);
    }
    auto p = Preferences::Open(path);
    for (const auto& c : ValueCases()) ExpectHolds(*p, c);
    EXPECT_EQ(p->All().size(), ValueCases().size());
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

TEST(Preferences, MissingKeysGiveTheFallback) {
    TempDir dir;
    auto p = Preferences::Open(dir / "prefs.sqlite3");
    EXPECT_FALSE(p->Has("data"));
    EXPECT_FALSE(p->Get("data").has_value());
    EXPECT_EQ(p->GetInt("data"), 0);
    EXPECT_EQ(p->GetInt("data", 5), 5);
    EXPECT_EQ(p->GetFloat("data", 2.5), 2.5);
    EXPECT_EQ(p->GetString("data"), "");
    EXPECT_EQ(p->GetString("data", "none"), "none");
}

TEST(Preferences, ASetReplacesValueAndType) {
    TempDir dir;
    auto p = Preferences::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(p->SetInt("count", 3));
    ASSERT_TRUE(p->SetInt("count", 4));
    EXPECT_EQ(p->GetInt("count"), 4);
    ASSERT_TRUE(p->SetString("count", "four"));
    EXPECT_EQ(p->GetInt("count", -1), -1);
    EXPECT_EQ(p->GetString("count"), "four");
    ASSERT_TRUE(p->SetFloat("count", 4.0));
    EXPECT_EQ(p->GetString("count", "x"), "x");
    EXPECT_EQ(p->GetFloat("count"), 4.0);
    EXPECT_EQ(p->All().size(), 1u);
}

// SQLite turns a bound NaN into NULL; the store must still say it holds a float and read back NaN.
TEST(Preferences, NaNReadsBackAsNaN) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    {
        auto p = Preferences::Open(path);
        ASSERT_TRUE(p->SetFloat("nan", std::nan("")));
    }
    auto p = Preferences::Open(path);
    ASSERT_TRUE(p->Has("nan"));
    EXPECT_TRUE(std::isnan(p->GetFloat("nan", 1.0)));
    EXPECT_EQ(p->GetInt("nan", 9), 9);
}

TEST(Preferences, DeleteDeleteAllAndSortedListing) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    {
        auto p = Preferences::Open(path);
        p->SetString("data", "{}");
        p->SetInt("count", 2);
        p->SetFloat("Iaa", 0.25);
        p->SetInt("Z", 1);
        p->SetInt("头发", 1);

        auto all = p->All();
        std::vector<std::string> keys;
        for (auto& [k, v] : all) keys.push_back(k);
        // Byte order: upper case before lower case, UTF-8 multibyte after ASCII.
        EXPECT_EQ(keys, (std::vector<std::string>{"Iaa", "Z", "count", "data", "头发"}));
        EXPECT_TRUE(all[0].second == PrefValue(0.25));
        EXPECT_TRUE(all[3].second == PrefValue(std::string("{}")));

        p->Delete("count");
        p->Delete("never there");
        EXPECT_FALSE(p->Has("count"));
        EXPECT_TRUE(p->Has("data"));
    }
    {
        auto p = Preferences::Open(path);
        EXPECT_FALSE(p->Has("count"));  // the delete was kept
        EXPECT_EQ(p->All().size(), 4u);
        p->DeleteAll();
        EXPECT_TRUE(p->All().empty());
        EXPECT_TRUE(p->SetInt("after", 1));  // the store still works after clearing
    }
    auto p = Preferences::Open(path);
    ASSERT_EQ(p->All().size(), 1u);
    EXPECT_EQ(p->GetInt("after"), 1);
}

// The lead checkpoints from scene changes or a worker while the game thread keeps setting.
TEST(Preferences, CheckpointFromAnotherThreadWhileSetting) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    auto p = Preferences::Open(path);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        while (!done) p->Checkpoint();
    });
    std::string value(1000, 'v');
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(p->SetInt("counter", i));
        ASSERT_TRUE(p->SetString("data", value + std::to_string(i)));
        ASSERT_EQ(p->GetInt("counter"), i);
    }
    done = true;
    worker.join();
    p.reset();
    auto again = Preferences::Open(path);
    EXPECT_EQ(again->GetInt("counter"), 399);
    EXPECT_EQ(again->GetString("data"), value + "399");
}

off_t FileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// A save per frame for minutes, with nobody calling Checkpoint(): the WAL must stop growing, even when
// the sets come back to back. Without the folds, these 10000 sets of 1 KiB leave a WAL of about 41 MB.
TEST(Preferences, WalStaysBoundedWithoutExplicitCheckpoints) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    auto p = Preferences::Open(path);
    std::string value(1024, 'd');
    off_t largest = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(p->SetString("data", value + std::to_string(i)));
        if (i % 100 == 0) largest = std::max(largest, FileSize(path + "-wal"));
    }
    largest = std::max(largest, FileSize(path + "-wal"));
    EXPECT_GT(largest, 0);
    EXPECT_LT(largest, 12 << 20) << "the WAL grew to " << largest << " bytes";
}

TEST(Preferences, ExplicitCheckpointFoldsTheWal) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    auto p = Preferences::Open(path);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(p->SetString("data", std::string(1024, 'a' + i % 26)));
    p->Checkpoint();
    // The database file now holds the latest value by itself: a copy without the WAL reads it.
    std::filesystem::copy_file(path, dir / "copy.sqlite3");
    auto copy = Preferences::Open(dir / "copy.sqlite3");
    EXPECT_EQ(copy->GetString("data"), std::string(1024, 'a' + 49 % 26));
}

TEST(Preferences, UnopenablePathGivesAWorkingMemoryStore) {
    TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "afile", "x"));
    LogWatch log;
    // The parent "folder" is a regular file: nothing can be created there, whoever runs the test.
    auto p = Preferences::Open(dir / "afile/prefs.sqlite3");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.Warned("in memory")) << (log.Warnings().empty() ? "" : log.Warnings().front());
    EXPECT_TRUE(p->SetInt("count", 3));
    EXPECT_EQ(p->GetInt("count"), 3);
    p->Checkpoint();  // harmless
    EXPECT_EQ(storage_test::Listing(dir.path()), std::vector<std::string>{"afile"});
}

}  // namespace
