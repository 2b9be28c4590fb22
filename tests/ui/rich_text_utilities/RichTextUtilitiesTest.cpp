/*
 * Tests the helpers around rich text labels: an inline coin marker that becomes a sprite tag at
 * layout, a component that translates a label's text once, and the search for device fonts to use
 * as fallbacks. Labels are mostly built inactive, given their components and settings, and then
 * activated, because the components do their work on activation or in the first frame. A Player
 * supplies the frames, and a recording loader stands in for the start-up loader so that registered
 * tasks can be examined without running them.
 */
#include "boot/content/ISystemContentLoader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/FontAsset.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/SpriteAsset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/rich_text_utilities/InlineIconReplacer.h"
#include "ui/rich_text_utilities/LocalizedRichText.h"
#include "ui/rich_text_utilities/RichTextFallbacks.h"
#include "ui/rich_text_utilities/RichTextUtilitiesSystem.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace RichTextUtilitiesTest {

namespace {

using namespace KorvaneModules::RichTextUtilities;
using Engine::UI::RichTextLabel;
using Engine::UI::SpriteAsset;

// Keeps what is registered and runs nothing, so a test can read the id and weight of a start-up
// task without its side effects. The progress figures are fixed at zero, as nothing here
// completes.
class RecordingContentLoader final : public KorvaneModules::SystemContentLoader::ISystemContentLoader {
public:
    struct Task {
        std::string id;
        std::int32_t weight;
    };
    void RegisterInitializer(std::string id, Fibers::Routine enumerator, std::int32_t weight) override {
        tasks.push_back({std::move(id), weight});
        // The routine is moved into the list and so lives as long as the loader, but it is not
        // advanced by it.
        routines.push_back(std::move(enumerator));
    }
    void RegisterNetworkTask(std::string, Fibers::Routine, float, std::int32_t) override {}
    Fibers::Routine
    Run(std::shared_ptr<KorvaneModules::SystemContentLoader::SystemContentLoaderProgress>) override {
        // Makes the function a coroutine that finishes without doing any work.
        co_return;
    }
    std::int32_t NumTasks() const override { return static_cast<std::int32_t>(tasks.size()); }
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }

    std::vector<Task> tasks;
    std::vector<Fibers::Routine> routines;
};

// With active set to false the object is switched off before the label is added, so a test can add
// and configure further components before activation starts them. The caller must then activate
// the object itself.
RichTextLabel* MakeLabel(const std::string& text, bool active = true) {
    Engine::GameObject* go = Engine::GameObject::Create("Label");
    go->SetActive(active);
    Engine::UI::RectTransform::Of(go)->SetSizeDelta({400, 100});
    auto* label = go->AddComponent<RichTextLabel>();
    label->SetText(text);
    return label;
}

// The sprite names the label lays out, in order.
std::vector<std::string> Sprites(const RichTextLabel& label) {
    // Reads the laid out characters and not the text, so it shows what the preprocessor produced
    // even though text() still holds the marker. It is only as fresh as the last layout.
    std::vector<std::string> names;
    for (const auto& ch : label.textInfo().characterInfo) {
        if (ch.isSprite) names.push_back(ch.spriteName);
    }
    return names;
}

TEST(InlineIconReplacer, EveryExactMarkerBecomesTheCoinSpriteTag) {
    InlineIconReplacer replacer;
    const std::string tag = InlineIconReplacer::COIN_SPRITE_TAG;
    EXPECT_EQ(tag, "<sprite name=\"Currency_Coin\">");
    // The match is exact and case sensitive. In "[C[C]]" the first "[C" is followed by "[" and so
    // is no marker; the inner "[C]" is replaced, which leaves "[C" before the tag and "]" after
    // it.
    const std::pair<const char*, std::string> rows[] = {
        {"250[C]", "250" + tag},    {"[C] and [C]", tag + " and " + tag}, {"[c] stays", "[c] stays"},
        {"no marker", "no marker"}, {"[C[C]]", "[C" + tag + "]"},         {"", ""},
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(replacer.PreprocessText(text), expected) << text;
}

TEST(InlineIconReplacer, OnStartItTakesTheCoinsSpriteAssetAndLaysOutTheIconAtOnce) {
    Engine::Player player;
    auto coins = std::make_shared<SpriteAsset>("Coins");
    std::vector<std::string> asked;
    RecordingContentLoader loader;
    // The loader lives on the stack, so the shared pointer gets a deleter that does nothing; a
    // normal one would delete a local variable. The system is declared later and is therefore
    // destroyed before the loader.
    auto loaderPtr =
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader>(&loader, [](auto*) {});
    // The provider notes each id it is asked for, so the test can show that the replacer asked
    // once, for "Coin".
    RichTextUtilitiesSystem system(loaderPtr, nullptr, [&](const std::string& id) {
        asked.push_back(id);
        return coins;
    });
    ASSERT_EQ(loader.tasks.size(), 1u);
    EXPECT_EQ(loader.tasks[0].id, "RichTextFallbacks");
    EXPECT_EQ(loader.tasks[0].weight, 1);

    RichTextLabel* label = MakeLabel("Buy for 100[C]", false);
    auto* replacer = label->gameObject()->AddComponent<InlineIconReplacer>();
    label->gameObject()->SetActive(true);
    // The replacer has not taken its sprite asset until this frame; the checks that follow need
    // its start and a layout.
    player.Step(0.016);
    EXPECT_EQ(asked, std::vector<std::string>{"Coin"});
    EXPECT_EQ(label->spriteAsset(), coins);
    EXPECT_EQ(label->textPreprocessor(), replacer);
    EXPECT_EQ(label->text(), "Buy for 100[C]") << "the label keeps the marker";
    EXPECT_EQ(Sprites(*label), std::vector<std::string>{"Currency_Coin"});
    // "Buy for 100" has 11 characters and the sprite counts as one, so the result is 12. The
    // length of the tag itself does not count.
    EXPECT_EQ(label->textInfo().characterCount, 12);
    // Text set later by code is handled on its layout.
    label->SetText("[C][C]");
    player.Step(0.016);
    EXPECT_EQ(Sprites(*label), (std::vector<std::string>{"Currency_Coin", "Currency_Coin"}));
}

TEST(InlineIconReplacer, WithoutAProviderOrItemSpritesTheMarkerIsStillReplaced) {
    Engine::Player player;
    auto own = std::make_shared<SpriteAsset>("Own");
    // Two ways to have no coin sprites: an empty provider that cannot be called, and one that
    // returns a null asset.
    struct Case {
        const char* name;
        ItemSpriteAssets provider;
    };
    const Case cases[] = {{"no provider", nullptr}, {"item without sprites", [](const std::string&) {
                                                         return std::shared_ptr<SpriteAsset>();
                                                     }}};
    for (const Case& c : cases) {
        RichTextLabel* label = MakeLabel("5[C]", false);
        label->SetSpriteAsset(own);
        // The provider is injected while the object is inactive, so it is in place when the
        // replacer starts.
        label->gameObject()->AddComponent<InlineIconReplacer>()->InjectDependencies(c.provider);
        label->gameObject()->SetActive(true);
        player.Step(0.016);
        // Without sprites from a provider the label keeps the asset it had; it must not be
        // overwritten with null.
        EXPECT_EQ(label->spriteAsset(), own) << c.name;
        EXPECT_EQ(Sprites(*label), std::vector<std::string>{"Currency_Coin"}) << c.name;
    }
}

TEST(InlineIconReplacer, ALabelOutlivingItsReplacerStopsCallingIt) {
    Engine::Player player;
    RichTextLabel* label = MakeLabel("1[C]");
    auto* replacer = label->gameObject()->AddComponent<InlineIconReplacer>();
    player.Step(0.016);
    // The label refers to the replacer by plain pointer, so the replacer has to be taken off the
    // label when it is destroyed. Otherwise the forced layout below would call into a destroyed
    // object.
    Engine::Object::DestroyImmediate(replacer);
    EXPECT_EQ(label->textPreprocessor(), nullptr);
    label->ForceMeshUpdate();
    // With the preprocessor gone the marker is laid out as ordinary characters, hence no sprite.
    EXPECT_TRUE(Sprites(*label).empty());
}

// Supplies one translation whose text has a Windows line end, which tells the two localizing
// components apart. The translations are set up before the Player and, as members go in reverse
// order, outlast it.
class LocalizingComponentsTest : public testing::Test {
protected:
    LocalizingComponentsTest() { language.runtime->translations = {{"Hello", "Line one\r\nLine two"}}; }
    UiWidgetTests::ScopedTranslations language;
    Engine::Player player;
};

// The carriage return is replaced by a space and the line feed stays, so "one\r\nLine" becomes
// "one \nLine". The plain applier passes the translation on unchanged. Both act during SetActive,
// as no frame runs before the checks.
TEST_F(LocalizingComponentsTest, LocalizedRichTextTurnsCarriageReturnsIntoSpacesAndTheApplierDoesNot) {
    RichTextLabel* localized = MakeLabel("Hello", false);
    localized->gameObject()->AddComponent<LocalizedRichText>();
    RichTextLabel* applied = MakeLabel("Hello", false);
    auto* applier = applied->gameObject()->AddComponent<Client::Localization::RichTextLocalizationApplier>();
    localized->gameObject()->SetActive(true);
    applied->gameObject()->SetActive(true);
    EXPECT_EQ(localized->text(), "Line one \nLine two");
    EXPECT_EQ(applied->text(), "Line one\r\nLine two");
    EXPECT_EQ(applier->component(), applied);
    // Once only: a text set later stays as set.
    localized->SetText("Hello");
    // "Hello" is again a key with a translation, so a component that translated on each frame
    // would change it here.
    player.Step(0.016);
    EXPECT_EQ(localized->text(), "Hello");
}

TEST_F(LocalizingComponentsTest, LocalizedRichTextAddsOneIconReplacerWhenAsked) {
    RichTextLabel* label = MakeLabel("", false);
    auto* localized = label->gameObject()->AddComponent<LocalizedRichText>();
    localized->addInlineIconReplacer = true;
    // A replacer is already present when the label is activated, so the flag must not add a second
    // one. The other label below starts with none and gets exactly one.
    label->gameObject()->AddComponent<InlineIconReplacer>();
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "") << "an empty label is left alone";
    EXPECT_EQ(label->gameObject()->GetComponents<InlineIconReplacer>().size(), 1u);

    RichTextLabel* other = MakeLabel("Hello", false);
    other->gameObject()->AddComponent<LocalizedRichText>()->addInlineIconReplacer = true;
    other->gameObject()->SetActive(true);
    EXPECT_EQ(other->gameObject()->GetComponents<InlineIconReplacer>().size(), 1u);
}

TEST(RichTextFallbacks, DeviceFontsOfTheKnownFamiliesBecomeFallbacksOncePerFileName) {
    constexpr const char* dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(dejaVu)) GTEST_SKIP() << "no font to copy";
    TestSupport::TempFolder folder;
    // Copies of one valid font under different paths. The two Roboto files share a file name, so
    // only the first is taken; "Plain" matches no known family, and "Display" matches only through
    // its folder.
    for (const char* path : {"a/Roboto-Regular.ttf", "b/Roboto-Regular.ttf", "cjk/NotoSansCJK-Regular.otf",
                             "other/Plain.ttf", "SFUI/Display.ttf"}) {
        std::filesystem::create_directories((folder / path).parent_path());
        std::filesystem::copy_file(dejaVu, folder / path);
    }
    // The name matches a known family but the content is no font, which tests the loading step
    // apart from the name filter.
    folder.Write("broken/AppleSDGothicNeo.ttf", "not a font");
    Engine::UI::Font::SetOSFontFolders({folder.Path().string()});
    TestSupport::LogCapture logs;
    Fibers::Routine task = RichTextFallbacks::Init(nullptr);
    // The routine does its work when advanced, so the fallback table is read only after this call.
    task.Advance();
    EXPECT_TRUE(task.Done()) << "the task ends in its first step";

    const auto& fallbacks = Engine::UI::FontAsset::defaultFontAsset()->fallbackFontAssetTable;
    std::vector<std::string> names;
    for (const auto& f : fallbacks)
        names.push_back(f->sourceFont()->path());
    // The folder name counts too ("SFUI/"); the unreadable file is announced, then skipped.
    EXPECT_EQ(names, (std::vector<std::string>{(folder / "SFUI/Display.ttf").string(),
                                               (folder / "a/Roboto-Regular.ttf").string(),
                                               (folder / "cjk/NotoSansCJK-Regular.otf").string()}));
    // The paths come in byte order, where the capital "S" sorts before "a". The second Roboto is
    // not announced at all, so duplicates are dropped before the log line, while the broken file
    // is logged but missing from the table.
    EXPECT_EQ(logs.Console(Engine::LogType::Log),
              (std::vector<std::string>{
                  "Adding Fallback font " + (folder / "SFUI/Display.ttf").string(),
                  "Adding Fallback font " + (folder / "a/Roboto-Regular.ttf").string(),
                  "Adding Fallback font " + (folder / "broken/AppleSDGothicNeo.ttf").string(),
                  "Adding Fallback font " + (folder / "cjk/NotoSansCJK-Regular.otf").string()}));
}

TEST(RichTextFallbacks, ADeviceWithoutMatchingFontsAddsNone) {
    TestSupport::TempFolder folder;
    folder.Write("Plain.txt", "x");
    Engine::UI::Font::SetOSFontFolders({folder.Path().string()});
    // The folder holds only a text file. The call returns the number of fonts added, and the table
    // is checked too, so a wrong count could not hide an added font.
    EXPECT_EQ(RichTextFallbacks::AddDeviceFallbacks(), 0);
    EXPECT_TRUE(Engine::UI::FontAsset::defaultFontAsset()->fallbackFontAssetTable.empty());
}

} // namespace

} // namespace RichTextUtilitiesTest
