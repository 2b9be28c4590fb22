#include "core/json/CachedAllocator.h"

#include "core/json/JsonText.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_ASAN 1
#endif
#endif
#if defined(TEST_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace CachedAllocatorTest {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
namespace BlockCache = KorvaneModules::JSON::BlockCache;

namespace {

std::string Records(int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i != 0) out += ',';
        out += "{\"id\":" + std::to_string(i) + ",\"name\":\"Player " + std::to_string(i) +
               "\",\"position\":{\"x\":" + std::to_string(i % 9) + ",\"y\":2},\"stars\":[1,2,3]}";
    }
    return out + "]";
}

TEST(BlockCache, AFreedBlockServesTheNextContainerOfItsSizeOnTheSameThread) {
    BlockCache::Release();
    const void* first = nullptr;
    {
        ArrayList list(3, Value(1.0));
        first = list.data();
    }
    EXPECT_EQ(BlockCache::CachedBytes(), (3 * sizeof(Value) + 15) / 16 * 16); // rounded to its class
    ArrayList again(3, Value(2.0));
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(BlockCache::CachedBytes(), 0u);
    EXPECT_EQ(again[2], Value(2.0));

    // Large blocks are the heap's.
    { ArrayList big(100, Value(1.0)); }
    EXPECT_EQ(BlockCache::CachedBytes(), 0u);
}

TEST(BlockCache, StaysBoundedAfterALargeTreeAndReadsGiveTheSameValues) {
    BlockCache::Release();
    const std::string text = Records(20000); // about 100,000 containers
    std::optional<Value> first = JsonText::Read(text);
    ASSERT_TRUE(first.has_value());
    const Value copy = *first;
    first.reset();
    EXPECT_GT(BlockCache::CachedBytes(), 0u);
    EXPECT_LE(BlockCache::CachedBytes(), std::size_t{1} << 20);

    std::optional<Value> second = JsonText::Read(text);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, copy);
    const auto& records = *second->AsArray();
    ASSERT_EQ(records.size(), 20000u);
    EXPECT_EQ(*records[19999].AsObject()->Find("name"), Value("Player 19999"));

    second.reset();
    BlockCache::Release();
    EXPECT_EQ(BlockCache::CachedBytes(), 0u);
}

TEST(BlockCache, ATreeBuiltOnOneThreadCanEndOnAnother) {
    std::optional<Value> tree = JsonText::Read(Records(200));
    ASSERT_TRUE(tree.has_value());
    std::size_t cachedThere = 0;
    std::thread other([&] {
        tree.reset();
        cachedThere = BlockCache::CachedBytes();
        // The thread's cache goes back to the heap when it ends; the leak check sees the rest.
    });
    other.join();
    EXPECT_GT(cachedThere, 0u);
}

// A read tree's containers share slabs that end with their last block: a part kept past the rest
// of its tree, containers grown or copied after the read, and trees that end on another thread
// while this one goes on reading must all stay whole (the sanitizers see a slab ended too early,
// and the leak check one that never ends).
TEST(BlockCache, PartsOfReadTreesOutliveTheirTreesAndEndAnywhere) {
    std::optional<Value> tree = JsonText::Read(Records(3000));
    ASSERT_TRUE(tree.has_value());
    Value kept = std::move((*tree->AsArray())[1234]);
    ArrayList grown = std::move(*(*tree->AsArray())[17].AsObject()->Find("stars")->AsArray());
    tree.reset();
    grown.push_back(Value(4.0)); // leaves its slab block for an ordinary one
    EXPECT_EQ(grown, (ArrayList{Value(1.0), Value(2.0), Value(3.0), Value(4.0)}));
    EXPECT_EQ(*kept.AsObject()->Find("name"), Value("Player 1234"));
    EXPECT_EQ(*kept.AsObject()->Find("position")->AsObject()->Find("x"), Value(1234.0 - 137 * 9));

    std::vector<std::optional<Value>> trees;
    for (int i = 0; i < 40; ++i)
        trees.push_back(JsonText::Read(Records(50 + i * 10)));
    std::thread other([&] {
        for (std::size_t i = 0; i < trees.size(); i += 2)
            trees[i].reset();
    });
    for (int i = 0; i < 20; ++i) // this thread's slabs are cut from meanwhile
        EXPECT_EQ(JsonText::Read(Records(100))->AsArray()->size(), 100u);
    other.join();
    for (std::size_t i = 1; i < trees.size(); i += 2) {
        ASSERT_TRUE(trees[i].has_value());
        EXPECT_EQ(trees[i]->AsArray()->size(), 50 + i * 10);
        EXPECT_EQ(*trees[i]->AsArray()->back().AsObject()->Find("id"),
                  Value(static_cast<double>(49 + i * 10)));
    }
}

#if defined(TEST_ASAN)
// A fuzzer checks for leaks after every input, while the cache still keeps what the input freed.
TEST(BlockCache, KeptBlocksAreNoLeakToTheLeakChecker) {
    BlockCache::Release();
    for (int round = 0; round < 3; ++round) {
        std::vector<ArrayList> lists;
        for (int i = 0; i < 40; ++i)
            lists.emplace_back(2 + i % 5, Value(1.0));
        std::optional<Value> tree = JsonText::Read(Records(400)); // enough for slabs to be kept
    }
    ASSERT_GT(BlockCache::CachedBytes(), 0u);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    BlockCache::Release();
}

// The dying child's report is left unsymbolized: symbolizing it read the whole game's debug
// information, some seconds a test, and the checks want only the error's kind. The child is
// started afresh (the threadsafe style), so that it reads the option at its start.
class BlockCacheDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* options = std::getenv("ASAN_OPTIONS");
        if (options != nullptr) options_ = options;
        const std::string unsymbolized = (options_ ? *options_ + ":" : std::string()) + "symbolize=0";
        setenv("ASAN_OPTIONS", unsymbolized.c_str(), 1);
        style_ = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override {
        GTEST_FLAG_SET(death_test_style, style_);
        if (options_)
            setenv("ASAN_OPTIONS", options_->c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }

private:
    std::optional<std::string> options_;
    std::string style_;
};

TEST_F(BlockCacheDeathTest, AContainerOfAReadTreeUsedAfterItsEndIsCaught) {
    EXPECT_DEATH(
        {
            std::optional<Value> tree = JsonText::Read(Records(10));
            const Value* element = (*tree->AsArray())[3].AsObject()->Find("stars")->AsArray()->data();
            tree.reset(); // its slab lives on, for the blocks still to be cut from it
            volatile auto kind = element->GetKind();
            (void)kind;
        },
        "use-after-poison");
}
#endif

#if defined(TEST_ASAN)
TEST_F(BlockCacheDeathTest, AContainerUsedAfterItsEndIsStillCaught) {
    EXPECT_DEATH(
        {
            auto* list = new ArrayList(2, Value(1.0));
            const Value* element = list->data();
            delete list; // its block stays in the cache, poisoned
            volatile auto kind = element->GetKind();
            (void)kind;
        },
        "use-after-poison");
}
#endif

} // namespace

} // namespace CachedAllocatorTest
