/*
 * Checks how fonts and materials that were stripped from labels are put back at run time. A test
 * builds a small object tree, gives its labels a placeholder font, records the wanted ids in a tag
 * component, and lets the linker walk the tree from a given object. The linker resolves the ids
 * through a database read from a JSON resource that the fixture writes. That database stays loaded
 * between tests, so the fixture must offer the same font objects each time. Captured error logs
 * show which entries could not be resolved.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/FontAsset.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "ui/rich_text_stripping/RichTextAssetLinker.h"
#include "ui/rich_text_stripping/StrippableRichTextDatabase.h"
#include "ui/rich_text_stripping/StrippedRichTextTag.h"

#include <gtest/gtest.h>
#include <map>

namespace RichTextStrippingTest {

namespace {

using namespace KorvaneModules::RichTextStripping;
using Engine::UI::FontAsset;
using Engine::UI::RichTextLabel;

// The database of the test's resources: "Title" under ids "title" (a later handle wins over an
// earlier one) and "body"; one material for "title".
class RichTextStrippingTest : public testing::Test {
protected:
    // Runs after the members below are initialised, so the fonts and the resource folder already
    // exist. "Title" and "Stale" are registered by name because the JSON refers to fonts by
    // handle; both stand under the id "title" so that the choice between them can be seen.
    RichTextStrippingTest() {
        FontAsset::Register("Title", title);
        FontAsset::Register("Stale", stale);
        root.Write("StrippableRichTextDatabase.json", R"({
            "fontHandles": [{"ID": "title", "FontHandle": "Stale"}, {"ID": "title", "FontHandle": "Title"},
                            {"ID": "body", "FontHandle": "Default"}],
            "materialHandles": [{"ID": "title_outline", "MaterialHandle": "Title Outline"}]})");
    }

    RichTextLabel* Label(Engine::GameObject& parent, const char* name) {
        return Engine::GameObject::Create(name, parent.transform())->AddComponent<RichTextLabel>();
    }

    // The database is loaded once a process: its fonts are too.
    static std::shared_ptr<FontAsset> Shared(const char* name) {
        // GoogleTest builds a new fixture for each test, but this map outlives them all. The tests
        // compare fonts by pointer, so a fresh "Title" per fixture would not equal the one the
        // loaded database holds.
        static std::map<std::string, std::shared_ptr<FontAsset>> fonts;
        auto& font = fonts[name];
        if (!font) font = std::make_shared<FontAsset>(name, U"ABC");
        return font;
    }
    std::shared_ptr<FontAsset> title = Shared("Title");
    std::shared_ptr<FontAsset> stale = Shared("Stale");
    // A placeholder with no characters, new for each test. As its pointer differs from the
    // database's fonts, a label that still has it was not touched by the linker.
    std::shared_ptr<FontAsset> stripped = std::make_shared<FontAsset>("Dummy", U"");
    TestSupport::ResourceRoot root;
    RichTextAssetLinker linker{nullptr};
};

TEST_F(RichTextStrippingTest, TagsUnderTheObjectPutFontsAndMaterialsBackEvenWhenInactive) {
    Engine::GameObject* view = Engine::GameObject::Create("View");
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", view->transform());
    // The tag and both labels sit below an inactive object, so a walk that visited active objects
    // only would leave the placeholder font in place.
    hidden->SetActive(false);
    RichTextLabel* heading = Label(*hidden, "Heading");
    RichTextLabel* body = Label(*hidden, "Body");
    heading->SetFont(stripped);
    body->SetFont(stripped);
    auto* tag = hidden->AddComponent<StrippedRichTextTag>();
    tag->AddTextData(heading, "title", "title_outline");
    // The font id is known but the material id is not in the database. The label then gets the
    // font with that font's own material, and nothing is logged about the missing one.
    tag->AddTextData(body, "body", "no_such_material");
    TestSupport::LogCapture logs;
    linker.LinkReferencesOnObject(view);
    EXPECT_EQ(heading->font(), title) << "the later handle of an id wins";
    ASSERT_NE(heading->fontSharedMaterial(), nullptr);
    EXPECT_EQ(heading->fontSharedMaterial()->name(), "Title Outline");
    EXPECT_EQ(body->font(), FontAsset::defaultFontAsset());
    EXPECT_EQ(body->fontSharedMaterial(), FontAsset::defaultFontAsset()->material()) << "font only";
    EXPECT_TRUE(logs.Empty()) << logs.Text();
}

TEST_F(RichTextStrippingTest, EachBadEntryIsLoggedAndTheWalkGoesOn) {
    Engine::GameObject* view = Engine::GameObject::Create("View");
    RichTextLabel* unknown = Label(*view, "Unknown");
    RichTextLabel* gone = Label(*view, "Gone");
    RichTextLabel* good = Label(*view, "Good");
    unknown->SetFont(stripped);
    good->SetFont(stripped);
    auto* tag = view->AddComponent<StrippedRichTextTag>();
    tag->AddTextData(unknown, "missing", "");
    tag->AddTextData(gone, "body", "");
    tag->AddTextData(good, "title", "");
    // Destroyed only after its entry was added, so the tag still holds an entry whose label is
    // gone when the linker reaches it.
    Engine::Object::DestroyImmediate(gone->gameObject());
    TestSupport::LogCapture logs;
    linker.LinkReferencesOnObject(view);
    // A null root is reported and the call returns; it adds the last of the three expected
    // messages.
    linker.LinkReferencesOnObject(nullptr);
    // The messages come in the order of the tag's entries, followed by the null call. The 1 in the
    // second message matches the place of the destroyed label's entry, counted from zero.
    EXPECT_EQ(logs.Console(Engine::LogType::Error),
              (std::vector<std::string>{"Font not found for id: missing",
                                        "Text is null on View text  1 with text id body",
                                        "Cant link references on null object"}));
    // An id that cannot be resolved leaves the label's font as it was, and the valid entry after
    // the two bad ones is still applied.
    EXPECT_EQ(unknown->font(), stripped);
    EXPECT_EQ(good->font(), title);
}

TEST_F(RichTextStrippingTest, ATemplateWithoutTagsIsLeftAloneQuietly) {
    Engine::GameObject* view = Engine::GameObject::Create("View");
    RichTextLabel* label = Label(*view, "Label");
    label->SetFont(stripped);
    TestSupport::LogCapture logs;
    linker.LinkReferencesOnObject(view);
    EXPECT_EQ(label->font(), stripped);
    EXPECT_TRUE(logs.Empty()) << logs.Text();
}

TEST_F(RichTextStrippingTest, TheDatabaseAnswersByIdAndTheFactoryMakesOneLinker) {
    auto database = StrippableRichTextDatabase::Instance();
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->HasFont("title"));
    // "Title" is a font handle in the JSON, while "title" is the id that points to it; only ids
    // are looked up.
    EXPECT_FALSE(database->HasFont("Title")) << "ids match exactly";
    std::shared_ptr<Engine::Material> material;
    // Font ids and material ids are separate sets: "title" names a font here and is not found as a
    // material.
    EXPECT_FALSE(database->TryGetMaterial("title", material));
    EXPECT_TRUE(database->TryGetMaterial("title_outline", material));
    EXPECT_EQ(StrippableRichTextDatabase::GetPath(),
              "Assets/[Settings]/RichTextStripping/Resources/StrippableRichTextDatabase.asset");
    RichTextAssetLinkerFactory factory;
    const auto linkers = factory.MakeComponentLinkers(nullptr);
    ASSERT_EQ(linkers.size(), 1u);
    EXPECT_NE(dynamic_cast<RichTextAssetLinker*>(linkers[0].get()), nullptr);
}

TEST(StrippableRichTextDatabase, TheGamesOwnDatabaseNamesTheDefaultFont) {
    // Uses the "resources" folder rather than the fixture's JSON, and loads through Resources
    // instead of Instance(), so the outcome does not depend on the database the other tests share.
    TestSupport::ResourceRoot root("resources", {"StrippableRichTextDatabase.json"});
    auto database = Engine::Resources::Load<StrippableRichTextDatabase>(
        StrippableRichTextDatabase::AssetPathToResourcePath(*StrippableRichTextDatabase::GetPath()));
    ASSERT_NE(database, nullptr);
    std::shared_ptr<FontAsset> font;
    ASSERT_TRUE(database->TryGetFont("Default", font));
    EXPECT_EQ(font, FontAsset::defaultFontAsset());
}

} // namespace

} // namespace RichTextStrippingTest
