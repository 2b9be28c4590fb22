/*
 * Checks that TextureResource decodes the image at its path anew on each read, and gives null when
 * there is nothing usable. Images are encoded to PNG and written below a temporary resource root.
 */
#include "core/editor_tools/EditorToolsRuntime.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace TextureResourceTest {

namespace {

using KorvaneModules::EditorTools::TextureResource;

class TextureResourceTest : public ::testing::Test {
protected:
    void WritePng(const std::string& relative, int width, int height) {
        // The pixels do not matter: the tests tell one file from another by its size.
        Engine::Texture2D image(width, height);
        root_.Write(relative, image.EncodeToPNG());
    }
    TestSupport::ResourceRoot root_{"texture-resource"};
};

TEST_F(TextureResourceTest, LoadsTheTextureAtItsPathOnEveryRead) {
    WritePng("Art/badge.png", 2, 3);
    TextureResource resource{"Art/badge"};
    auto first = resource.Texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 2);
    EXPECT_EQ(first->height(), 3);

    // Not cached: a replaced file is what the next read sees.
    WritePng("Art/badge.png", 4, 1);
    auto second = resource.Texture();
    ASSERT_NE(second, nullptr);
    // The first texture is still held, so the second cannot merely have reused its address.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width(), 4);
}

TEST_F(TextureResourceTest, MissingOrUndecodableTextureIsAbsent) {
    EXPECT_EQ(TextureResource{"Art/none"}.Texture(), nullptr);
    // The file exists but does not decode, and the result is null just as for a missing one.
    root_.Write("Art/broken.png", "not an image");
    EXPECT_EQ(TextureResource{"Art/broken"}.Texture(), nullptr);
    EXPECT_EQ(TextureResource{"../outside"}.Texture(), nullptr);
}

} // namespace

} // namespace TextureResourceTest
