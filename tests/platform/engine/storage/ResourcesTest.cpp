/*
 * Checks how Resources finds, reads and refuses text assets, against real files and symlinks in a
 * temporary folder. The fixture builds the same tree for each test and points the static Resources
 * state at it, and each test then runs once per resolution mode. Results are judged in two ways:
 * by the assets returned and by the severity captured in the log, where a resource that isn't
 * found gives a warning and a refused path or unusable root gives an error. The last test adds a
 * second thread that changes the tree while loads are running.
 */
#include "platform/engine/storage/Resources.h"

#include "platform/engine/storage/ResourceRequest.h"
#include "platform/engine/storage/TextAsset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <thread>

namespace ResourcesTest {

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
// Every case runs with the kernel's resolution and with the component walk that stands in for it.
class ResourcesTest : public ::testing::TestWithParam<Resources::Resolution> {
protected:
    void SetUp() override {
        Resources::SetResolution(GetParam());
        WriteFile(root() / "Dir/Name.json", "{\"from\":\"json\"}");
        WriteFile(root() / "Dir/Name.txt", "from txt");
        WriteFile(root() / "Dir/Other.txt", "other");
        // The s suffix makes a std::string with its full length of four bytes. As a plain C string
        // it would end at the leading NUL and the file would be empty.
        WriteFile(root() / "Dir/Blob.bytes", "\x00\x01\xFF\n"s);
        WriteFile(root() / "Dir/Sub/Deep.json", "[]");
        WriteFile(root() / "Dir/picture.png", "not a text asset");
        WriteFile(root() / "Dir/Plain", "no extension");
        WriteFile(temp.Path() / "x.json", "outside the root");
        WriteFile(temp.Path() / "outside/x.json", "outside the root");
        Resources::SetRoot(root());
    }
    // The resolution is set through a static call and would outlast the fixture, so it is put back
    // for whatever runs next in the process.
    void TearDown() override { Resources::SetResolution(Resources::Resolution::Auto); }

    fs::path root() const { return temp.Path() / "root"; }

    TempFolder temp;
};

TEST_P(ResourcesTest, LoadsByExactOrExtensionlessPath) {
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
        // A fresh capture for each path ties the log check to that path alone.
        LogCapture log;
        const auto asset = Resources::Load<TextAsset>(c.path);
        ASSERT_NE(asset, nullptr) << c.path << "\n" << log.Text();
        EXPECT_EQ(asset->name(), c.name) << c.path;
        EXPECT_EQ(asset->text(), c.text) << c.path;
        // Building the string from iterators compares by length, so the NUL at the start of Blob
        // doesn't cut the comparison short.
        EXPECT_EQ(std::string(asset->bytes().begin(), asset->bytes().end()), c.text) << c.path;
        EXPECT_TRUE(log.Empty()) << c.path << "\n" << log.Text();
    }
}

TEST_P(ResourcesTest, MissingResourcesGiveNullAndAWarning) {
    // "Dir/Other.json" must not fall back to Other.txt; "Dir/Plain" has no extension to match;
    // "Dir" is a folder.
    for (const char* path : {"Dir/Missing", "Dir/Other.json", "Dir/Plain", "Dir", "", "Nowhere/Name"}) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        // The count is exact: an extensionless path that fails on several candidate extensions
        // must still report once.
        EXPECT_EQ(log.Count(LogType::Warning), 1) << path << "\n" << log.Text();
    }
}

TEST_P(ResourcesTest, LoadAllReturnsTheFolderTreeSortedByPath) {
    std::vector<std::string> seen;
    for (const auto& asset : Resources::LoadAll<TextAsset>("Dir"))
        seen.push_back(asset->name());
    // Order follows the path, not the name: Deep comes last because it is Dir/Sub/Deep.json. Both
    // Name files appear, since the .json before .txt preference applies only to a single load.
    // picture.png and Plain are left out, although Load accepts picture.png when its extension is
    // given.
    EXPECT_EQ(seen, (std::vector<std::string>{"Blob", "Name", "Name", "Other", "Deep"}));

    const auto sub = Resources::LoadAll<TextAsset>("Dir/Sub/");
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_EQ(sub[0]->text(), "[]");

    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nowhere").empty());
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
}

TEST_P(ResourcesTest, PathsLeavingTheRootAreRefused) {
    fs::create_symlink(temp.Path() / "outside/x.json", root() / "Dir/Out.json");
    fs::create_symlink(temp.Path() / "outside", root() / "Link");
    // Escape is judged on the path even when a folder in it doesn't exist: a/../../x goes down one
    // level and up two, ending above the root, so it is an error and not a missing resource.
    const char* paths[] = {"../x",    "../x.json",    "/etc/passwd", "a/../../x",  "Dir/../../x",
                           "Dir/Out", "Dir/Out.json", "Link/x",      "Link/x.json"};
    for (const char* path : paths) {
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogType::Error), 1) << path << "\n" << log.Text();
    }
    // Without the s suffix the string would stop at "Dir/" and the embedded NUL would never reach
    // Load.
    const std::string withNul = "Dir/\0../../x"s;
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>(withNul), nullptr);
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("..").empty());
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Link").empty());
    // One error for each of the three refused calls above.
    EXPECT_EQ(log.Count(LogType::Error), 3) << log.Text();

    // A walk of the folder skips the escaping link and keeps the rest.
    log.Clear();
    std::vector<std::string> seen;
    for (const auto& asset : Resources::LoadAll<TextAsset>(""))
        seen.push_back(asset->name());
    EXPECT_EQ(seen, (std::vector<std::string>{"Blob", "Name", "Name", "Other", "Deep"}));
    // The one error is for Dir/Out.json. Link is a folder link met during the walk, and it is
    // neither entered nor reported. Named directly as the starting folder, as above, it is an
    // error.
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
}

TEST_P(ResourcesTest, WithoutARootNothingLoads) {
    Resources::SetRoot({});
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>("Dir/Name"), nullptr);
    Resources::SetRoot(temp.Path() / "no-such-root");
    EXPECT_EQ(Resources::Load<TextAsset>("Dir/Name"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2) << log.Text();
}

TEST_P(ResourcesTest, AsyncLoadHappensOnTheFirstPoll) {
    const auto request = Resources::LoadAsync<TextAsset>("Dir/Other");
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_EQ(request->asset(), nullptr);

    // Nothing was read at creation: a change made before the poll is what the poll sees.
    WriteFile(root() / "Dir/Other.txt", "changed");
    // Polling through the base type shows that the load runs for callers who know only
    // AsyncOperation. Reading progress() and asset() earlier did not start it.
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

TEST_P(ResourcesTest, AsyncFailuresCompleteWithNoAsset) {
    LogCapture log;
    const auto missing = Resources::LoadAsync<TextAsset>("Dir/Missing");
    const auto escaping = Resources::LoadAsync<TextAsset>("../x");
    // Even the escaping path is not reported at creation; both messages appear only once isDone()
    // is called.
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(escaping->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_EQ(escaping->asset(), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1) << log.Text();
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
}

TEST_P(ResourcesTest, LinksAreFollowedOnlyWhileTheyStayBeneathTheRoot) {
    fs::create_symlink("Name.json", root() / "Dir/Alias.json");
    fs::create_symlink("Dir", root() / "Folder");
    fs::create_symlink("../Other.txt", root() / "Dir/Sub/Up.txt");
    // Relative targets start from the link's own folder. Round goes from Dir up to the root,
    // through the Folder link back into Dir, then to Sub, so Dir/Round/Deep crosses two links and
    // still ends inside.
    fs::create_symlink("../Folder/Sub", root() / "Dir/Round");
    fs::create_symlink(root() / "Dir/Name.json", root() / "Dir/Absolute.json");
    fs::create_symlink("../../x.json", root() / "Dir/Climb.json");
    // Goes down into Sub, then up through Dir and the root to the temporary folder. The x.json
    // there exists, so a null result comes from the refusal and not from a missing file.
    fs::create_symlink("Sub/../../../x.json", root() / "Dir/Zigzag.json");
    fs::create_symlink("Loop.json", root() / "Dir/Loop.json");
    const struct {
        const char* path;
        const char* text; // nullptr: refused with one error
    } cases[] = {
        {"Dir/Alias", "{\"from\":\"json\"}"},
        {"Folder/Other", "other"},
        {"Dir/Sub/Up", "other"},
        {"Dir/Round/Deep", "[]"},
        {"Dir/Absolute", nullptr}, // absolute targets are refused even when they point inside
        {"Dir/Climb", nullptr},
        {"Dir/Zigzag", nullptr},
        {"Dir/Loop", nullptr},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto asset = Resources::Load<TextAsset>(c.path);
        if (c.text) {
            ASSERT_NE(asset, nullptr) << c.path << "\n" << log.Text();
            EXPECT_EQ(asset->text(), c.text) << c.path;
            EXPECT_TRUE(log.Empty()) << c.path << "\n" << log.Text();
        } else {
            EXPECT_EQ(asset, nullptr) << c.path;
            EXPECT_EQ(log.Count(LogType::Error), 1) << c.path << "\n" << log.Text();
        }
    }

    // A walk through a link to a folder inside: links to files inside are read, the rest refused.
    LogCapture log;
    std::vector<std::string> seen;
    for (const auto& asset : Resources::LoadAll<TextAsset>("Folder"))
        seen.push_back(asset->name());
    // Deep appears once: the walk does not enter Round, a folder link to Sub. Up is a file link
    // and is read under its own name.
    EXPECT_EQ(seen, (std::vector<std::string>{"Alias", "Blob", "Name", "Name", "Other", "Deep", "Up"}));
    // Loop.json adds neither an asset nor an error here, although loading it directly is an error.
    EXPECT_EQ(log.Count(LogType::Error), 3) << log.Text(); // Absolute, Climb, Zigzag
}

// One thread keeps exchanging a real folder with a link to the outside; loads through it get
// the inside file or nothing, never the outside one.
TEST_P(ResourcesTest, AFolderSwappedDuringLoadsNeverLeadsOutside) {
    WriteFile(root() / "Swap/x.json", "inside");
    fs::create_symlink(temp.Path() / "outside", root() / "Other");
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        const std::string a = (root() / "Swap").string(), b = (root() / "Other").string();
        for (int i = 0; i < 1000000 && !stop.load(); ++i) {
            // RENAME_EXCHANGE swaps the two names atomically, so neither is ever absent. Only
            // successful swaps are counted.
            if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) ++swaps;
        }
    });
    int inside = 0, leaked = 0;
    {
        LogCapture log; // refusals are expected while the link is in place
        for (int i = 0; i < 3000; ++i) {
            std::vector<std::shared_ptr<TextAsset>> got;
            // One of the two names is the real folder at any moment, so alternating between them
            // gives loads a chance to succeed in either state.
            if (auto asset = Resources::Load<TextAsset>(i % 2 ? "Swap/x" : "Other/x")) got.push_back(asset);
            if (i % 50 == 0) {
                for (auto& asset : Resources::LoadAll<TextAsset>("Swap"))
                    got.push_back(asset);
            }
            // Any text other than "inside" counts as a leak, not just the known outside content.
            for (const auto& asset : got)
                (asset->text() == "inside" ? inside : leaked) += 1;
        }
    }
    stop.store(true);
    // The thread must be joined before it goes out of scope, or the program terminates. An ASSERT
    // placed between its start and this line could return early and cause that.
    swapper.join();
    EXPECT_EQ(leaked, 0);
    EXPECT_GT(inside, 0);
    // Without enough swaps, zero leaks would prove nothing.
    EXPECT_GT(swaps.load(), 100) << "the race did not run";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ResourcesTest,
                         ::testing::Values(Resources::Resolution::Auto, Resources::Resolution::Walk),
                         [](const auto& info) {
                             // The name becomes the test's suffix and must be unique. Everything
                             // except Auto maps to Walk, so a third mode needs its own name here.
                             return info.param == Resources::Resolution::Auto ? std::string("Kernel")
                                                                              : std::string("Walk");
                         });

} // namespace

} // namespace ResourcesTest
