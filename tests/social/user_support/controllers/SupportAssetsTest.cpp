// The picture chooser's adapter, the link finder of messages and the link opener.

#include "social/user_support/controllers/SupportAssets.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/sdk/image_picker/ImagePicker.h"
#include "social/user_support/views/ImageSelectors.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace SupportAssetsTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::ImageUploading;
using Sdk::ImagePicker::ImagePicker;

// Table test of the parser: bare hosts gain a secure scheme, plain http becomes https, and text
// without an address gives an empty list.
TEST(SupportLinksTest, AddressesAreFoundAndMadeSecure) {
    RegexUrlsTextParser parser;
    struct Case {
        const char* text;
        std::vector<std::string> urls;
    };
    // The second row holds one address, not two: the one after `next=` stays part of the query,
    // yet its scheme is changed as well. The full stop that ends a sentence does not turn "words."
    // into a link.
    const Case cases[] = {
        {"Have a look at www.example.com for more", {"https://www.example.com"}},
        {"see http://a.example.org/x?next=http://b.example.org now",
         {"https://a.example.org/x?next=https://b.example.org"}},
        {"https://help.example.com/faq stays", {"https://help.example.com/faq"}},
        {"two: example.com and https://other.net/p", {"https://example.com", "https://other.net/p"}},
        {"no address here, just words.", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parser.ParseFrom(c.text).Urls(), c.urls) << c.text;
}

// Over 200,000 characters stand between two addresses, and only the one at the front may be found.
TEST(SupportLinksTest, AHugeMessageIsSearchedOnlyAtItsStart) {
    RegexUrlsTextParser parser;
    const std::string text = "start example.com " + std::string(200000, 'a') + " late.example.com";
    const auto began = std::chrono::steady_clock::now();
    const UrlCollection urls = parser.ParseFrom(text);
    EXPECT_EQ(urls.Urls(), std::vector<std::string>{"https://example.com"});
    // The limit is wide on purpose of the check: it catches a search whose time explodes with the
    // text's length, not a slow machine. The steady clock cannot jump when the system time is set.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
}

TEST(SupportLinksTest, TheOpenerHandsTheAddressToTheDevice) {
    // The list of opened addresses is static and may already hold entries from other tests, so the
    // check compares sizes instead of expecting one entry.
    const std::size_t before = Engine::Application::openedURLs().size();
    EngineUrlService().Open("https://example.com/help");
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_EQ(Engine::Application::openedURLs().size(), before + 1);
    EXPECT_EQ(Engine::Application::openedURLs().back(), "https://example.com/help");
}

TEST(SupportImageSelectorTest, TheScaleFactorFitsTheLargerSide) {
    struct Case {
        ImageDimensions size;
        float factor;
    };
    // The factor is the limit divided by the larger side and never exceeds 1: 500x2048 gives 1024
    // / 2048 = 0.5, while 1024x768 sits exactly on the limit and stays at 1. An empty size also
    // gives 1, so no division by zero shows up as a factor.
    const Case cases[] = {{{1024, 500}, 1.0f},
                          {{500, 2048}, 0.5f},
                          {{3000, 2000}, 1024.0f / 3000.0f},
                          {{1024, 768}, 1.0f},
                          {{1025, 1}, 1024.0f / 1025.0f},
                          {{0, 0}, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ImageSelectorBase::GetScaleFactor(1024, c.size), c.factor)
            << c.size.Width << "x" << c.size.Height;
    // Only the last extension goes; an earlier dot belongs to the name.
    EXPECT_EQ(ImageSelectorBase::GetFileNameWithoutExtension("/a/b/shot.final.png"), "shot.final");
}

// Gives a test its own folder and a player to step. The process id in the name keeps test
// processes running side by side apart, and the destructor empties the folder for the next test of
// the same process.
class PickTest : public testing::Test {
protected:
    PickTest() {
        folder = std::filesystem::temp_directory_path() / ("support_pick_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The scaled copies go to the cache folder: this test's, not the working directory.
        Engine::Application::SetTemporaryCachePath((folder / "cache").string());
    }
    ~PickTest() override { std::filesystem::remove_all(folder); }

    // Writes a one-colour PNG and returns its path. The width is widened before the multiplication
    // so the pixel count is not computed in int.
    std::string WritePicture(const std::string& name, int width, int height) {
        Engine::Texture2D picture(width, height);
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * height,
                                            Engine::Color32(200, 40, 40, 255));
        picture.SetPixels32(pixels);
        const auto path = folder / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone gets the path.
        std::ofstream(path, std::ios::binary) << picture.EncodeToPNG();
        return path.string();
    }

    // Binary mode keeps the bytes as they are on disk, which the before-and-after comparison
    // needs.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    Engine::Player player;
    std::filesystem::path folder;
};

TEST_F(PickTest, APickedPictureIsScaledAsACopyAndTheChooserIsMadeOnce) {
    // The larger side is twice the limit of 1024, so the factor is 0.5 and 2048x4 must arrive as
    // 1024x2.
    const std::string path = WritePicture("big.png", 2048, 4);
    const std::string original = Bytes(path);
    ImageSelectorAndroid selector;
    std::vector<std::shared_ptr<Engine::Texture2D>> loaded;
    selector.SetOnImageLoadedCallback([&](std::shared_ptr<Engine::Texture2D> t) { loaded.push_back(t); });
    // The scripted answer has to be in place before Select, which opens the chooser.
    ImagePicker::ScriptNextPick(path);
    selector.Select();
    // Kept to compare with the chooser after the second pick.
    auto* picker = selector.Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->LastTitle(), "Select Image");
    // The picture is looked for only after a frame has run.
    player.Step(1.0 / 60);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->width(), 1024);
    EXPECT_EQ(loaded[0]->height(), 2);
    EXPECT_EQ(loaded[0]->name(), "big");
    EXPECT_EQ(Bytes(path), original) << "the player's file is never scaled in place";

    // The second pick reuses the chooser; the desktop chooser takes the folder's newest picture.
    WritePicture("small.png", 4, 4);
    // With the large picture gone, the small one is the only picture left directly in the folder,
    // so the result does not hang on two files' modification times.
    std::filesystem::remove(path);
    ImagePicker::SetPictureFolder(folder.string());
    selector.Select();
    EXPECT_EQ(selector.Picker(), picker);
    EXPECT_EQ(ImagePicker::ShowCount(), 2);
    player.Step(1.0 / 60);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]->width(), 4) << "a picture that fits is not scaled";
}

// One selector goes through two failures and then a good pick, so any state left behind by a
// failure would show in the last step.
TEST_F(PickTest, ANothingOrBrokenPickGivesNoCallbackAndTheSelectorStaysUsable) {
    ImageSelectorAndroid selector;
    int calls = 0;
    selector.SetOnImageLoadedCallback([&](std::shared_ptr<Engine::Texture2D>) { ++calls; });
    ImagePicker::SetPictureFolder(folder.string());
    selector.Select(); // an empty folder: the chooser reports a failure
    player.Step(1.0 / 60);
    const auto broken = folder / "broken.png";
    // The file exists and has a picture's extension, so only its contents can make the pick fail.
    std::ofstream(broken, std::ios::binary) << "not a picture";
    ImagePicker::ScriptNextPick(broken.string());
    selector.Select();
    player.Step(1.0 / 60);
    // Checked once after both failures; a callback from either would have raised the count.
    EXPECT_EQ(calls, 0);
    ImagePicker::ScriptNextPick(WritePicture("ok.png", 4, 4));
    selector.Select();
    player.Step(1.0 / 60);
    EXPECT_EQ(calls, 1);
}

} // namespace SupportAssetsTest
