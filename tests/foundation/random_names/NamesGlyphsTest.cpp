// Every name the bots may carry is drawn with real glyphs: each of its characters is in one of the
// fonts the window draws text with, whatever the name's script (Latin, Cyrillic, Greek, Arabic,
// Georgian, Thai, Korean, Chinese, Japanese).

#include "foundation/random_names/NamesRepository.h"
#include "platform/engine/backend/SdlSceneRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace NamesGlyphsTest {

namespace {

using Engine::SdlSceneRenderer;

TEST(NamesGlyphsTest, EveryScriptOfTheNamesIsDrawnByTheFontChain) {
    // The check finds what is missing: a private-use character is in no font.
    ASSERT_EQ(SdlSceneRenderer::MissingGlyphs("A\xF4\x8F\xBF\xBD"), std::u32string(1, U'\U0010FFFD'))
        << "the fonts of the chain do not open";

    for (const std::string& name : KorvaneModules::RandomNames::NamesRepository::NameList()) {
        const std::u32string missing = SdlSceneRenderer::MissingGlyphs(name);
        EXPECT_TRUE(missing.empty()) << "\"" << name << "\" has " << missing.size()
                                     << " character(s) no font draws, the first U+" << std::hex
                                     << static_cast<std::uint32_t>(missing.empty() ? 0 : missing[0]);
    }
}

} // namespace

} // namespace NamesGlyphsTest
