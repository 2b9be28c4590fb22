/*
 * Checks the path helper and the asset accessors of the editor tools. The path tests work mostly
 * on plain strings; the asset tests write files below a temporary resource root and read them
 * back. SingletonAsset finds its file through a SingletonAssetPath specialisation and keeps what
 * it loaded, while TextAssetResource reads afresh on each access.
 */
#include "core/editor_tools/EditorToolsRuntime.h"
#include "core/editor_tools/KorvanePath.h"
#include "core/editor_tools/SingletonAsset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace EditorToolsTest {

using namespace KorvaneModules::EditorTools;
namespace fs = std::filesystem;

TEST(KorvanePath, CombineAndNormalise) {
    EXPECT_EQ(KorvanePath::NormalizeDirectorySeparators("a\\b\\c.txt"), "a/b/c.txt");
    EXPECT_EQ(KorvanePath::Combine("a", "b"), "a/b");
    EXPECT_EQ(KorvanePath::Combine("a\\x", "b"), "a/x/b");
    EXPECT_EQ(KorvanePath::Combine("a/", "b"), "a/b");
    // A rooted second part replaces the first instead of being appended to it.
    EXPECT_EQ(KorvanePath::Combine("a", "/abs"), "/abs");
    EXPECT_EQ(KorvanePath::Combine("", "b"), "b");
    EXPECT_EQ(KorvanePath::Combine("a", ""), "a");

    // The list form joins blindly.
    EXPECT_EQ(KorvanePath::Combine(std::vector<std::string>{"a/", "b"}), "a//b");
    // A separator goes between each pair of parts, so the rooted part does not restart the path as
    // it does in the two-part form.
    EXPECT_EQ(KorvanePath::Combine(std::vector<std::string>{"a", "/abs", "c"}), "a//abs/c");
}

TEST(KorvanePath, PartsOfAPath) {
    EXPECT_EQ(KorvanePath::GetDirectoryName("a/b/c.txt"), "a/b");
    EXPECT_EQ(KorvanePath::GetDirectoryName("/a"), "/");
    EXPECT_EQ(KorvanePath::GetDirectoryName("c.txt"), "");
    // Only the last dot of the file name counts, and a dot in a directory name does not, as the
    // next line shows.
    EXPECT_EQ(KorvanePath::GetExtension("a/b.tar.gz"), ".gz");
    EXPECT_EQ(KorvanePath::GetExtension("a.d/b"), "");
    EXPECT_EQ(KorvanePath::GetFileName("a/b.txt"), "b.txt");
    EXPECT_EQ(KorvanePath::GetFileNameWithoutExtension("a/b.txt"), "b");
    EXPECT_TRUE(KorvanePath::HasExtension("x.json"));
    EXPECT_FALSE(KorvanePath::HasExtension("x."));
    EXPECT_TRUE(KorvanePath::IsPathRooted("/x"));
    EXPECT_EQ(KorvanePath::GetPathRoot("/x/y"), "/");
    EXPECT_EQ(KorvanePath::GetPathRoot("x/y"), "");
    // The single dot is dropped, and b is cancelled by the two dots after it.
    EXPECT_EQ(KorvanePath::GetFullPath("/a/./b/../c"), "/a/c");
    EXPECT_EQ(KorvanePath::GetRandomFileName().size(), 12u);
    EXPECT_EQ(KorvanePath::GetTempPath().back(), '/');

    // The call creates the file as well as naming it, so the test has to remove it.
    const std::string temp = KorvanePath::GetTempFileName();
    EXPECT_TRUE(fs::exists(temp));
    fs::remove(temp);
}

namespace {

struct TestDatabase {
    static constexpr std::string_view Extensions[] = {".asset"};
    // Counts calls to FromResource over the whole process. No other test here loads this type, so
    // the count can be compared with exactly 1.
    static inline int loads = 0;
    static std::shared_ptr<TestDatabase> FromResource(Engine::ResourceFile file) {
        ++loads;
        auto db = std::make_shared<TestDatabase>();
        db->content = file.data;
        return db;
    }
    std::string content;
};

// Has no SingletonAssetPath specialisation on purpose. Its TypeName is the name the logged message
// begins with.
struct Unannotated {
    static constexpr std::string_view TypeName = "Unannotated";
    static constexpr std::string_view Extensions[] = {".asset"};
    static std::shared_ptr<Unannotated> FromResource(Engine::ResourceFile) {
        return std::make_shared<Unannotated>();
    }
};

struct MissingAsset {
    static constexpr std::string_view Extensions[] = {".asset"};
    static std::shared_ptr<MissingAsset> FromResource(Engine::ResourceFile) {
        return std::make_shared<MissingAsset>();
    }
};

} // namespace

} // namespace EditorToolsTest

// A specialisation cannot be declared inside an unrelated namespace, so the test namespace is
// closed above and reopened below. It must also come before the first use of SingletonAsset for
// this type.
template <> struct KorvaneModules::EditorTools::SingletonAssetPath<EditorToolsTest::TestDatabase> {
    static constexpr std::string_view path = "Assets/[Settings]/Stripping/Resources/Sub/TestDatabase.asset";
};
template <> struct KorvaneModules::EditorTools::SingletonAssetPath<EditorToolsTest::MissingAsset> {
    static constexpr std::string_view path = "Assets/Resources/Nowhere.asset";
};

namespace EditorToolsTest {

class SingletonAssetTest : public ::testing::Test {
protected:
    // Matches the declared path: what follows Resources/ without its extension is
    // Sub/TestDatabase, and the type's extension list adds .asset.
    void SetUp() override { root_.Write("Sub/TestDatabase.asset", "payload"); }
    TestSupport::ResourceRoot root_{"editortools"};
};

TEST_F(SingletonAssetTest, LoadsOnceFromTheDeclaredPath) {
    EXPECT_EQ(SingletonAsset<TestDatabase>::AssetPathToResourcePath(
                  "Assets/[Settings]/TMPStripping/Resources/StrippableTMPDatabase.asset"),
              "StrippableTMPDatabase");
    auto first = SingletonAsset<TestDatabase>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->content, "payload");
    // The same pointer as before, with no second call of the loader.
    EXPECT_EQ(SingletonAsset<TestDatabase>::Instance(), first);
    EXPECT_EQ(TestDatabase::loads, 1);
}

TEST_F(SingletonAssetTest, MissingAnnotationLogsAndMissingResourceIsRetried) {
    TestSupport::LogCapture capture;
    EXPECT_EQ(SingletonAsset<Unannotated>::Instance(), nullptr);
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().message, "Unannotated class needs [SingletonAssetPath] attribute!");
    EXPECT_EQ(capture.Lines().back().category, "EditorTools");

    // A failed load is not remembered: once the file has been written, the next call finds it.
    EXPECT_EQ(SingletonAsset<MissingAsset>::Instance(), nullptr);
    root_.Write("Nowhere.asset", "late");
    EXPECT_NE(SingletonAsset<MissingAsset>::Instance(), nullptr);
}

TEST_F(SingletonAssetTest, TextAssetResourceReadsEveryTime) {
    root_.Write("note.txt", "one");
    // The path is given without an extension; note.txt is found all the same.
    TextAssetResource resource{"note"};
    ASSERT_NE(resource.TextAsset(), nullptr);
    EXPECT_EQ(resource.TextAsset()->text(), "one");
    root_.Write("note.txt", "two");
    EXPECT_EQ(resource.TextAsset()->text(), "two");
    EXPECT_EQ(TextAssetResource{"absent"}.TextAsset(), nullptr);
}

} // namespace EditorToolsTest
