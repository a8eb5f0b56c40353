// The database opened on a thread while the window is built: start-up must get exactly what a
// direct open gives, and the real file must open through it with the real password.

#include "store/early_opener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "app/catalogue.h"
#include "store/password.h"
#include "store/sqlcipher_store.h"
#include "support/fakes.h"

namespace zorvel {
namespace {

// Remembers the thread each open ran on; one open at a time, as the fake is not thread-safe.
class ThreadNoting final : public ContentOpener {
public:
    explicit ThreadNoting(ContentOpener& inner) : inner_(inner) {}
    Result open(const std::string& folder, const std::string& table) override {
        const std::lock_guard lock(mutex_);
        threads.push_back(std::this_thread::get_id());
        return inner_.open(folder, table);
    }
    std::vector<std::thread::id> threads;

private:
    ContentOpener& inner_;
    std::mutex mutex_;
};

TEST(EarlyOpener, StartUpsRequestGetsTheResultOpenedOnAnotherThread) {
    test::MemoryOpener memory(test::Columns{{"行", {"1"}}});
    ThreadNoting noting(memory);
    EarlyOpener early(noting, "/opt/zorvel", "加减乘除");
    const ContentOpener::Result r = early.open("/opt/zorvel", "加减乘除");
    ASSERT_NE(r.store, nullptr);
    EXPECT_EQ(r.store->cell("行", 1), "1");
    ASSERT_EQ(noting.threads.size(), 1u);
    EXPECT_NE(noting.threads[0], std::this_thread::get_id());
}

// Any request but the first one for the same folder and table opens afresh, here and now.
TEST(EarlyOpener, OtherRequestsOpenNow) {
    test::MemoryOpener memory(test::Columns{{"行", {"1"}}});
    ThreadNoting noting(memory);
    EarlyOpener early(noting, "/opt/zorvel", "加减乘除");
    EXPECT_NE(early.open("/opt/zorvel", "其他").store, nullptr);
    EXPECT_NE(early.open("/opt/zorvel", "加减乘除").store, nullptr);  // the early one
    EXPECT_NE(early.open("/opt/zorvel", "加减乘除").store, nullptr);  // afresh
    ASSERT_EQ(noting.threads.size(), 3u);
    // Two of the three ran here; the early one, whenever it ran, did not.
    EXPECT_EQ(std::count(noting.threads.begin(), noting.threads.end(), std::this_thread::get_id()),
              2);
}

TEST(EarlyOpener, AFailureComesThroughWordForWord) {
    test::MemoryOpener failing = test::MemoryOpener::failing("内容数据库“/x/data.dll”是空文件。");
    EarlyOpener early(failing, "/x", "加减乘除");
    const ContentOpener::Result r = early.open("/x", "加减乘除");
    EXPECT_EQ(r.store, nullptr);
    EXPECT_EQ(r.error, "内容数据库“/x/data.dll”是空文件。");
}

// Never asked: the thread is waited for, not left running past the opener.
TEST(EarlyOpener, NeverAskedStillEndsCleanly) {
    test::MemoryOpener memory(test::Columns{{"行", {"1"}}});
    { EarlyOpener early(memory, "/opt/zorvel", "加减乘除"); }
    EXPECT_EQ(memory.opens, 1);
}

TEST(EarlyOpener, OpensTheBuiltDatabaseAsADirectOpenDoes) {
    SqlCipherOpener sqlcipher(databasePassword());
    const std::string table(kCatalogueTable);
    const ContentOpener::Result direct = sqlcipher.open(ZORVEL_TEST_DATA_DIR, table);
    ASSERT_NE(direct.store, nullptr) << direct.error;
    EarlyOpener early(sqlcipher, ZORVEL_TEST_DATA_DIR, table);
    const ContentOpener::Result r = early.open(ZORVEL_TEST_DATA_DIR, table);
    ASSERT_NE(r.store, nullptr) << r.error;
    for (const char* column : {"行", "加法"})
        for (int row = 1; row <= kCatalogueRows; ++row)
            EXPECT_EQ(r.store->cell(column, row), direct.store->cell(column, row)) << column << row;
}

}  // namespace
}  // namespace zorvel
