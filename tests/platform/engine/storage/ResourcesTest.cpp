#include "platform/engine/storage/Resources.h"

#include "platform/engine/storage/ResourceRequest.h"
#include "platform/engine/storage/TextAsset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::LogType;
using Engine::Resources;
using Engine::TextAsset;
using TestSupport::LogCapture;
using TestSupport::TempFolder;
using TestSupport::WriteFile;
namespace fs = std::filesystem;
using namespace std::string_literals;

// <temp>/root is the resource root; <temp>/x.json and <temp>/outside/ are what escapes would reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(root() / "Dir/Name.json", "{\"from\":\"json\"}");
        WriteFile(root() / "Dir/Name.txt", "from txt");
        WriteFile(root() / "Dir/Other.txt", "other");
        WriteFile(root() / "Dir/Blob.bytes", "\x00\x01\xFF\n"s);
        WriteFile(root() / "Dir/Sub/Deep.json", "[]");
        WriteFile(root() / "Dir/picture.png", "not a text asset");
        WriteFile(root() / "Dir/Plain", "no extension");
        WriteFile(temp.Path() / "x.json", "outside the root");
        WriteFile(temp.Path() / "outside/x.json", "outside the root");
        Resources::SetRoot(root());
    }
    void TearDown() override { Resources::SetRoot({}); }

    fs::path root() const { return temp.Path() / "root"; }

    TempFolder temp;
};

TEST_F(ResourcesTest, LoadsByExactOrExtensionlessPath) {
    const struct {
        const char* path;
        const char* name;
        std::string text;
    } cases[] = {
        {"Dir/Name", "Name", "{\"from\":\"json\"}"}, // .json before .txt
        {"Dir/Other", "Other", "other"},             // .txt when there is no .json
        {"Dir/Blob", "Blob", "\x00\x01\xFF\n"s},     // .bytes last, binary intact
        {"Dir/Name.txt", "Name", "from txt"},        // an extension is exact
        {"Dir/picture.png", "picture", "not a text asset"},
        {"Dir/Sub/Deep", "Deep", "[]"},
        {"./Dir//Sub/../Name", "Name", "{\"from\":\"json\"}"}, // stays inside, so allowed
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto asset = Resources::Load<TextAsset>(c.path);
        ASSERT_NE(asset, nullptr) << c.path << "\n" << log.Text();
        EXPECT_EQ(asset->name(), c.name) << c.path;
        EXPECT_EQ(asset->text(), c.text) << c.path;
        EXPECT_EQ(std::string(asset->bytes().begin(), asset->bytes().end()), c.text) << c.path;
        EXPECT_TRUE(log.Empty()) << c.path << "\n" << log.Text();
    }
}

TEST_F(ResourcesTest, MissingResourcesGiveNullAndAWarning) {
    // "Dir/Other.json" must not fall back to Other.txt; "Dir/Plain" has no extension to match;
    // "Dir" is a folder.
    for (const char* path : {"Dir/Missing", "Dir/Other.json", "Dir/Plain", "Dir", "", "Nowhere/Name"}) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogType::Warning), 1) << path << "\n" << log.Text();
    }
}

TEST_F(ResourcesTest, LoadAllReturnsTheFolderTreeSortedByPath) {
    std::vector<std::string> seen;
    for (const auto& asset : Resources::LoadAll<TextAsset>("Dir"))
        seen.push_back(asset->name());
    EXPECT_EQ(seen, (std::vector<std::string>{"Blob", "Name", "Name", "Other", "Deep"}));

    const auto sub = Resources::LoadAll<TextAsset>("Dir/Sub/");
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_EQ(sub[0]->text(), "[]");

    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nowhere").empty());
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    fs::create_symlink(temp.Path() / "outside/x.json", root() / "Dir/Out.json");
    fs::create_symlink(temp.Path() / "outside", root() / "Link");
    const char* paths[] = {"../x",    "../x.json",    "/etc/passwd", "a/../../x",  "Dir/../../x",
                           "Dir/Out", "Dir/Out.json", "Link/x",      "Link/x.json"};
    for (const char* path : paths) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogType::Error), 1) << path << "\n" << log.Text();
    }
    const std::string withNul = "Dir/\0../../x"s;
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>(withNul), nullptr);
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("..").empty());
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Link").empty());
    EXPECT_EQ(log.Count(LogType::Error), 3) << log.Text();

    // A walk of the folder skips the escaping link and keeps the rest.
    log.Clear();
    std::vector<std::string> seen;
    for (const auto& asset : Resources::LoadAll<TextAsset>(""))
        seen.push_back(asset->name());
    EXPECT_EQ(seen, (std::vector<std::string>{"Blob", "Name", "Name", "Other", "Deep"}));
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
}

TEST_F(ResourcesTest, WithoutARootNothingLoads) {
    Resources::SetRoot({});
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>("Dir/Name"), nullptr);
    Resources::SetRoot(temp.Path() / "no-such-root");
    EXPECT_EQ(Resources::Load<TextAsset>("Dir/Name"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2) << log.Text();
}

TEST_F(ResourcesTest, AsyncLoadHappensOnTheFirstPoll) {
    const auto request = Resources::LoadAsync<TextAsset>("Dir/Other");
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_EQ(request->asset(), nullptr);

    // Nothing was read at creation: a change made before the poll is what the poll sees.
    WriteFile(root() / "Dir/Other.txt", "changed");
    Engine::AsyncOperation& operation = *request;
    EXPECT_TRUE(operation.isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    ASSERT_NE(request->asset(), nullptr);
    EXPECT_EQ(request->asset()->text(), "changed");

    // Polling a finished request does not load again.
    WriteFile(root() / "Dir/Other.txt", "changed twice");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset()->text(), "changed");
}

TEST_F(ResourcesTest, AsyncFailuresCompleteWithNoAsset) {
    LogCapture log;
    const auto missing = Resources::LoadAsync<TextAsset>("Dir/Missing");
    const auto escaping = Resources::LoadAsync<TextAsset>("../x");
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(escaping->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_EQ(escaping->asset(), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
}

} // namespace
