#include "platform/engine/ui/RichTextLabel.h"

#include "platform/engine/backend/RichTextDraw.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/FontAsset.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SpriteAsset.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace RichTextLabelTest {

namespace {

using namespace Engine;
using namespace Engine::UI;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Upper final : public ITextPreprocessor {
public:
    std::string PreprocessText(const std::string& text) override {
        ++calls;
        std::string out = text;
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    }
    int calls = 0;
};

class RichTextLabelTest : public testing::Test {
protected:
    RichTextLabel* MakeLabel(const std::string& text, Vector2 size = {400, 100}) {
        GameObject* go = GameObject::Create("Label");
        RectTransform::Of(go)->SetSizeDelta(size);
        auto* label = go->AddComponent<RichTextLabel>();
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    }
    Player player;
};

TEST_F(RichTextLabelTest, CharactersLinesAndQuadsFollowTheParsedText) {
    RichTextLabel* label = MakeLabel("<b>ab</b> c\nd<sprite name=\"Coin\">");
    label->ForceMeshUpdate();
    const RichTextInfo& info = label->textInfo();
    // Tags take no character; the sprite takes one.
    ASSERT_EQ(info.characterCount, 7);
    EXPECT_EQ(info.characterInfo[2].character, U' ');
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_FALSE(info.characterInfo[4].isVisible) << "the line feed";
    EXPECT_TRUE(info.characterInfo[6].isSprite);
    EXPECT_EQ(info.characterInfo[6].spriteName, "Coin");
    ASSERT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.lineInfo[0].firstCharacterIndex, 0);
    EXPECT_EQ(info.lineInfo[0].lastCharacterIndex, 4);
    EXPECT_EQ(info.lineInfo[1].firstCharacterIndex, 5);
    EXPECT_EQ(info.lineInfo[1].lastCharacterIndex, 6);
    EXPECT_EQ(info.lineInfo[1].visibleCharacterCount, 2);
    // Glyphs in the font's sub-mesh, the sprite in its own; four vertices each.
    ASSERT_EQ(info.meshInfo.size(), 2u);
    EXPECT_EQ(info.meshInfo[0].vertices.size(), 4u * 4);
    EXPECT_EQ(info.meshInfo[0].colors32.size(), 4u * 4);
    EXPECT_TRUE(info.meshInfo[1].isSprites);
    EXPECT_EQ(info.characterInfo[6].materialReferenceIndex, 1);
    EXPECT_EQ(info.characterInfo[6].vertexIndex, 0);
    EXPECT_EQ(info.characterInfo[5].vertexIndex, 12);
    // Quads go left to right and lines downwards, one em high.
    const auto& v = info.meshInfo[0].vertices;
    EXPECT_FLOAT_EQ(v[4].x - v[0].x, 20 * RichTextLabel::AdvancePerEm(U'a'));
    EXPECT_FLOAT_EQ(v[1].y - v[0].y, 20.0f);
    EXPECT_LT(v[12].y, v[0].y);
}

TEST_F(RichTextLabelTest, TextThatOnlyLooksLikeATagIsDrawn) {
    RichTextLabel* label = MakeLabel("a < b <3");
    label->ForceMeshUpdate();
    EXPECT_EQ(label->textInfo().characterCount, 8);
}

TEST_F(RichTextLabelTest, GlyphsTheFontLacksComeFromItsFallbacksInTheirOwnSubMesh) {
    auto primary = std::make_shared<FontAsset>("Latin", U"ab");
    auto cjk = std::make_shared<FontAsset>("Cjk", U"\u4E2D");
    primary->fallbackFontAssetTable.push_back(cjk);
    cjk->fallbackFontAssetTable.push_back(primary); // a cycle ends the search, not the process
    // U+0378 is no character at all: no font has it.
    RichTextLabel* label = MakeLabel("a\u4E2D\u0378");
    label->SetFont(primary);
    label->ForceMeshUpdate();
    const RichTextInfo& info = label->textInfo();
    EXPECT_EQ(info.characterInfo[0].fontAsset, primary.get());
    EXPECT_EQ(info.characterInfo[1].fontAsset, cjk.get());
    EXPECT_EQ(info.characterInfo[1].materialReferenceIndex, 1);
    // In no font of the chain, nor in the default asset: not drawn.
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_EQ(primary->FindFontForCharacter(U'\u0378'), nullptr);
    cjk->fallbackFontAssetTable.clear();
}

TEST_F(RichTextLabelTest, ThePreprocessorRewritesEachLayoutAndTheStoredTextStays) {
    Upper upper;
    RichTextLabel* label = MakeLabel("ab");
    label->SetTextPreprocessor(&upper);
    int preRenders = 0;
    std::u32string firstCharacters;
    auto sub = label->onPreRenderText().Subscribe([&](RichTextInfo& info) {
        ++preRenders;
        firstCharacters.push_back(info.characterInfo[0].character);
    });
    player.Step(0.016);
    EXPECT_EQ(label->text(), "ab");
    EXPECT_EQ(label->parsedText(), "AB");
    EXPECT_EQ(preRenders, 1);
    EXPECT_FALSE(label->havePropertiesChanged());
    // Unchanged labels are not laid out again.
    player.Step(0.016);
    EXPECT_EQ(upper.calls, 1);
    label->SetText("cd");
    EXPECT_TRUE(label->havePropertiesChanged());
    player.Step(0.016);
    EXPECT_EQ(upper.calls, 2);
    EXPECT_EQ(label->parsedText(), "CD");
    EXPECT_EQ(firstCharacters, U"AC");
}

TEST_F(RichTextLabelTest, EveryLayoutIsAnnouncedForAnyLabelAfterItsOwnHandlers) {
    RichTextLabel* label = MakeLabel("ab");
    RichTextLabel* other = MakeLabel("cd");
    std::vector<std::string> order;
    auto own = label->onPreRenderText().Subscribe([&](RichTextInfo&) { order.push_back("own"); });
    auto any = RichTextLabel::TextChanged().Subscribe([&](RichTextLabel& changed) {
        order.push_back(&changed == label ? "label" : &changed == other ? "other" : "?");
    });
    label->ForceMeshUpdate();
    EXPECT_EQ(order, (std::vector<std::string>{"own", "label"}));
    order.clear();
    player.Step(0.016); // only the still-pending label lays out
    EXPECT_EQ(order, (std::vector<std::string>{"other"}));
    order.clear();
    any.Reset();
    label->ForceMeshUpdate();
    EXPECT_EQ(order, (std::vector<std::string>{"own"}));
}

TEST_F(RichTextLabelTest, SettingAFontDropsTheMaterialSetBefore) {
    RichTextLabel* label = MakeLabel("a");
    auto own = std::make_shared<Material>(Shader::Find("UI/RichText"));
    label->SetFontSharedMaterial(own);
    EXPECT_EQ(label->fontSharedMaterial(), own);
    auto font = std::make_shared<FontAsset>("Other", U"a");
    label->SetFont(font);
    EXPECT_EQ(label->fontSharedMaterial(), font->material());
}

TEST(FontFiles, FontsAreReadThroughTheFontLibraryAndUnreadableFilesGiveNothing) {
    TestSupport::TempFolder folder;
    const auto broken = folder.Write("fonts/Broken.ttf", "not a font");
    folder.Write("fonts/readme.txt", "x");
    EXPECT_EQ(Font::CreateFromFile(broken.string()), nullptr);
    EXPECT_EQ(FontAsset::CreateFontAsset(nullptr), nullptr);
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu font installed";
    std::filesystem::create_directories(folder / "fonts/sub");
    std::filesystem::copy_file(kDejaVu, folder / "fonts/sub/DejaVuSans.ttf");
    Font::SetOSFontFolders({(folder / "fonts").string()});
    const auto paths = Font::GetPathsToOSFonts();
    ASSERT_EQ(paths.size(), 2u) << "font files only, sorted";
    EXPECT_EQ(std::filesystem::path(paths[0]).filename(), "Broken.ttf");
    auto font = Font::CreateFromFile(paths[1]);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "DejaVuSans");
    auto asset = FontAsset::CreateFontAsset(font);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->HasCharacter(U'A'));
    EXPECT_FALSE(asset->HasCharacter(U'\u4E2D'));
}

// The game hangs the device's fonts on the default one as it boots, and data registers fonts by
// name: both are the run's, so a restarted game starts from the bare default and finds none of the
// old run's names.
TEST(FontRegistry, ARestartedEngineStartsFromTheBareDefaultFont) {
    const auto accents = std::make_shared<FontAsset>("Accents", U"\u0151");
    FontAsset::defaultFontAsset()->fallbackFontAssetTable.push_back(accents);
    FontAsset::Register("Title", accents);
    ASSERT_EQ(FontAsset::defaultFontAsset()->FindFontForCharacter(U'\u0151'), accents.get());

    TestSupport::RestartEngine();
    EXPECT_TRUE(FontAsset::defaultFontAsset()->fallbackFontAssetTable.empty());
    EXPECT_EQ(FontAsset::defaultFontAsset()->FindFontForCharacter(U'\u0151'), nullptr);
    EXPECT_EQ(FontAsset::Named("Title"), nullptr);
    EXPECT_TRUE(FontAsset::defaultFontAsset()->HasCharacter(U'A'));
}

TEST(SpriteAssets, EntriesAreReadByNameAndBadOnesAreLoggedAndLeftOut) {
    TestSupport::ResourceRoot root;
    root.Write("Icons.json", R"({"sprites": [{"name": "Coin", "image": "Nowhere/Coin"}, {"image": "x"}]})");
    root.Write("Broken.json", "[1, 2");
    TestSupport::LogCapture logs;
    auto icons = Resources::Load<SpriteAsset>("Icons");
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->sprites().size(), 1u);
    EXPECT_EQ(icons->Find("Coin")->name(), "Coin");
    EXPECT_EQ(icons->Find("Gem"), nullptr);
    EXPECT_TRUE(logs.Contains("has an entry without a name"));
    auto broken = Resources::Load<SpriteAsset>("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->sprites().empty());
    EXPECT_TRUE(logs.Contains("is not an object"));
}

TEST(SpriteAssets, TheGameShipsTheCoinInTheDefaultSpriteAsset) {
    TestSupport::ResourceRoot root("resources",
                                   {"RichText/DefaultSpriteAsset.json", "RichText/Currency_Coin.png"});
    auto coin = SpriteAsset::defaultSpriteAsset()->Find("Currency_Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->isPlaceholder());
}

} // namespace

namespace {

// Neighbouring glyphs of a line are drawn as one run, which the font spaces itself, spaces
// between words included: drawn one glyph per cell of the label's even grid, narrow letters stood
// apart ("Refi l l"), and words drawn apart lost the space between them to the font's widths.
TEST_F(RichTextLabelTest, NeighbouringGlyphsAreDrawnAsOneRunWithTheirSpaces) {
    const struct {
        const char* text;
        std::vector<std::string> runs;
    } cases[] = {
        {"Your name", {"Your name"}},
        {"a  b", {"a  b"}},
        {" padded ", {"padded"}},
        // A sprite and a line end end a run; the spaces beside a sprite are not drawn.
        {"Refill <sprite name=\"Coin\"> 1200", {"Refill", "1200"}},
        {"ab\ncd", {"ab", "cd"}},
        {"ab \n cd", {"ab", "cd"}},
    };
    RichTextLabel* label = MakeLabel("");
    for (const auto& c : cases) {
        label->SetText(c.text);
        label->ForceMeshUpdate();
        std::vector<std::string> texts;
        for (const DrawCommand& command : RichTextDrawCommands(*label, Rect(0, 0, 400, 100), 1.0f))
            if (command.kind == DrawCommand::Kind::Text) texts.push_back(command.lines.at(0));
        EXPECT_EQ(texts, c.runs) << c.text;
    }
}

// A run over spaces still covers its cells: the words stand where the label laid them out.
TEST_F(RichTextLabelTest, ARunOverSpacesCoversTheCellsOfItsWords) {
    RichTextLabel* label = MakeLabel("ab cd");
    label->ForceMeshUpdate();
    const auto commands = RichTextDrawCommands(*label, Rect(0, 0, 400, 100), 1.0f);
    ASSERT_EQ(commands.size(), 1u);
    const auto& ch = label->textInfo().characterInfo;
    const auto& mesh = label->textInfo().meshInfo.at(0);
    const float left = mesh.vertices.at(static_cast<std::size_t>(ch.at(0).vertexIndex)).x;
    const float right = mesh.vertices.at(static_cast<std::size_t>(ch.at(4).vertexIndex) + 2).x;
    const float origin = RectTransform::Of(label->gameObject())->rect().xMin();
    EXPECT_FLOAT_EQ(commands[0].rect.xMin(), left - origin);
    EXPECT_FLOAT_EQ(commands[0].rect.xMax(), right - origin);
    float width = 0;
    for (const char32_t c : std::u32string(U"ab cd"))
        width += 20 * RichTextLabel::AdvancePerEm(c);
    EXPECT_FLOAT_EQ(right - left, width);
}

// Each character advances as the window's font sets it: a narrow "i" takes less room than a wide
// "m", so a word whose letters are drawn one by one keeps the font's own spacing.
TEST_F(RichTextLabelTest, GlyphAdvancesAreTheWindowFontsOwn) {
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans on this machine";
    const auto font = Font::CreateFromFile(kDejaVu);
    ASSERT_NE(font, nullptr);
    std::u32string characters;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        characters.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        characters.push_back(c);
    for (const char32_t c : characters) {
        if (!font->HasCharacter(c)) continue;
        EXPECT_NEAR(RichTextLabel::AdvancePerEm(c) * Font::kOpenedSize, font->Advance(c), 1.0)
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_LT(RichTextLabel::AdvancePerEm(U'i'), RichTextLabel::AdvancePerEm(U'm'));
    EXPECT_FLOAT_EQ(RichTextLabel::AdvancePerEm(U'\u4E2D'), RichTextLabel::kAdvancePerEm)
        << "outside the table";
}

// A bent word (each quad turned along an arc, as the tutorial cards' titles are) is drawn glyph by
// glyph: every glyph at the label's one size, each centred where the font would set it.
TEST_F(RichTextLabelTest, ABentWordKeepsOneSizeAndTheFontsSpacing) {
    RichTextLabel* label = MakeLabel("Bombs Prisms", {800, 100});
    label->SetFontSize(72);
    label->ForceMeshUpdate();
    auto& info = label->textInfo();
    // Bend as the tutorial card does: about a circle of radius 2400 below the word.
    const float radius = 2400;
    for (auto& mesh : info.meshInfo)
        for (auto& v : mesh.vertices) {
            const float a = v.x / radius, r = radius + v.y;
            v = {r * std::sin(a), r * std::cos(a) - radius, v.z};
        }
    label->UpdateVertexData(VertexDataUpdateFlags::Vertices);
    const auto commands = RichTextDrawCommands(*label, Rect(0, 0, 800, 100), 1.0f);
    std::vector<const DrawCommand*> glyphs;
    for (const DrawCommand& command : commands)
        if (command.kind == DrawCommand::Kind::Text) glyphs.push_back(&command);
    ASSERT_EQ(glyphs.size(), 11u) << "each bent glyph is drawn on its own";
    const std::u32string letters = U"BombsPrisms";
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_NEAR(glyphs[i]->fontSize, 72.0f, 0.01f) << "glyph " << i << " is drawn at a size of its own";
    for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
        if (i == 4) continue; // the space between the words
        const float gap = Vector2::Distance(glyphs[i + 1]->rect.center(), glyphs[i]->rect.center());
        const float set =
            72 * (RichTextLabel::AdvancePerEm(letters[i]) + RichTextLabel::AdvancePerEm(letters[i + 1])) / 2;
        EXPECT_NEAR(gap, set, 1.5f) << "between glyphs " << i << " and " << i + 1;
    }
}

} // namespace

} // namespace RichTextLabelTest
