// The board tutorial card over a blank screen: its timing, its reduced mid-level form, a skipped
// element without a picture, and an offscreen picture compared with its fixture.

#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialCard.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/gameboard_core/play/GameboardCoreView.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/TempFolder.h"
#include "tests/support/journeys/UiTree.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace SimplifiedGameboardTutorialCardTest {

using namespace Client::SimplifiedGameboardTutorials;
using Type = SimplifiedGameboardTutorialDataType;

// Used for the screen resolution, the offscreen renders and the pixel bounds alike. They have to
// agree, because screen rectangles are used directly as pixel positions in the rendered pictures.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

// Hands out the view it made, so the test can look at it.
class WatchedAssets final : public IAssetModel {
public:
    std::shared_ptr<ISimplifiedGameboardTutorialView> CreateSimplifiedGameboardTutorialView() override {
        auto view = inner.CreateSimplifiedGameboardTutorialView();
        // Shares ownership of the view, so a test can still hold a reference to it and ask IsAlive
        // after the card has closed. It stays null until a card is made, which is how a skipped
        // element is recognised.
        made = std::dynamic_pointer_cast<SimplifiedGameboardTutorialView>(view);
        return view;
    }
    Fibers::Routine CreateSimplifiedGameboardTutorialViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ISimplifiedGameboardTutorialView>>> result)
        override {
        // Delivers one step late, so the controller has to cope with a view that is not there at
        // once. The view is then made through the direct method, so made is recorded on this path
        // as well.
        co_yield nullptr;
        result->value = CreateSimplifiedGameboardTutorialView();
    }
    std::shared_ptr<ISimplifiedGameboardTutorialDatabase> GetSimplifiedGameboardTutorialDatabase() override {
        return inner.GetSimplifiedGameboardTutorialDatabase();
    }
    AssetModel inner;
    std::shared_ptr<SimplifiedGameboardTutorialView> made;
};

class CardFixture : public ::testing::Test {
protected:
    CardFixture() {
        // The last argument 0 keeps a video driver that is already set in the environment; the
        // offscreen one is only the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        Fibers::FiberCtrl::AttachTo(player);
    }
    // The destructor body runs before the members are destroyed, so the fiber controller lets go
    // of the player while it still exists.
    ~CardFixture() override { Fibers::FiberCtrl::Detach(); }
    // The caller owns the fiber and moves it on with Frames. Keeping it in the Manual bucket ties
    // the card's progress to the number of frames the test asks for.
    std::unique_ptr<Fibers::Fiber> Start(SimplifiedGameboardTutorialEntry entry, bool isDynamic) {
        auto fiber = std::make_unique<Fibers::Fiber>(controller.Run(std::move(entry), isDynamic),
                                                     Fibers::FiberBucket::Manual);
        return fiber;
    }
    void Frames(Fibers::Fiber& fiber, int count) {
        for (int i = 0; i < count; ++i) {
            // The card's fiber runs first, then the engine moves on by a sixtieth of a second.
            // Thirty frames are therefore 0.5 s of card time.
            fiber.Step();
            player.Step(1.0 / 60);
        }
    }
    // Calls the close button's click handler directly, without any hit test, so it works wherever
    // the button is on the screen. A card must already have been made.
    void Tap() {
        Engine::UI::PointerEventData tap;
        assets->made->closeButton.get()->OnPointerClick(tap);
    }

    Engine::Player player;
    // The order of these members matters: the controller at the end takes the presenter and the
    // assets in its initialiser, so both have to be constructed before it.
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<WatchedAssets> assets = std::make_shared<WatchedAssets>();
    SimplifiedGameboardTutorialViewController controller{
        ui.viewPresenter, assets, std::make_shared<SimplifiedGameboardTutorialPieceViewLoader>()};
};

TEST_F(CardFixture, TheCardLocksForASecondThenClosesOnATapWithItsFadeOut) {
    auto fiber = Start({Type::Piece, "n", "Pieces"}, false);
    // Half a second: past the 0.3 s fade-in, yet still within the first second, when taps are
    // ignored.
    Frames(*fiber, 30);
    ASSERT_NE(assets->made, nullptr);
    auto& view = *assets->made;
    EXPECT_TRUE(view.dimOverlay.get()->activeSelf());
    ASSERT_NE(view.PieceViewInstance(), nullptr) << "the content template placed under its pivot";
    EXPECT_EQ(view.PieceViewInstance()->transform()->parent(), view.pieceViewPivot.get());
    EXPECT_EQ(view.title.get()->text(), "Colour pieces");
    EXPECT_FLOAT_EQ(view.canvasGroup.get()->alpha(), 1.0f) << "faded in within 0.3 s";
    Tap();
    // Brings the card to 70 frames, about 1.17 s. The lock is over by then, so a card that is
    // still open shows that the early tap was dropped and not remembered.
    Frames(*fiber, 40);
    EXPECT_FALSE(fiber->IsTerminated()) << "a tap in the first second does nothing";
    TestSupport::ExpectScreenMatches("game/screenshots", "board_tutorial_card.png", kWidth, kHeight);

    Tap();
    // Two frames are about 0.03 s of a 0.3 s fade, so most of the alpha must still be there. A
    // fade that started from zero or jumped to its end would fail the check below.
    Frames(*fiber, 2);
    ASSERT_FALSE(fiber->IsTerminated());
    const float from = view.canvasGroup.get()->alpha();
    EXPECT_GT(from, 0.5f) << "the fade-out starts from the card's alpha";
    const float hintAlpha = view.closeHint.get()->alpha();
    Frames(*fiber, 3);
    EXPECT_FLOAT_EQ(view.closeHint.get()->alpha(), hintAlpha) << "the hint stops animating at once";
    // With the five frames before, this makes 25 since the tap, about 0.42 s and so well past the
    // fade.
    Frames(*fiber, 20);
    EXPECT_TRUE(fiber->IsTerminated()) << "gone after its 0.3 s fade";
    EXPECT_FALSE(view.IsAlive());
}

// The card comes up over the board: what its picture shows must not depend on what lies beneath.
TEST_F(CardFixture, ThePictureHidesWhateverLiesBehindTheCard) {
    // A white panel over the whole screen that is later turned black. Whatever changes between the
    // two pictures inside the card's own picture must have come through from behind.
    Engine::GameObject* behind = Engine::GameObject::Create("Behind");
    auto* under = behind->AddComponent<Engine::UI::Canvas>();
    Client::ViewTemplates::Place(*behind, {0, 0}, {1, 1});
    Engine::UI::Image* board = Client::ViewTemplates::Panel(*behind, Engine::Color(1, 1, 1));
    auto fiber = Start({Type::Piece, "n", "Pieces"}, false);
    Frames(*fiber, 30);
    ASSERT_NE(assets->made, nullptr);
    // The canvas behind can only be matched to the card's once the card exists, so its render
    // mode, camera and order are set after the card has started.
    auto* card = assets->made->gameObject()->GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(card, nullptr);
    // Right under the card, drawn the way the card is (a camera canvas draws under every overlay).
    under->SetRenderMode(card->renderMode());
    under->SetWorldCamera(card->worldCamera());
    under->SetSortingOrder(card->EffectiveSortingOrder() - 1);
    const Engine::Rect picture = TestSupport::Journeys::ScreenRect(
        *Engine::UI::RectTransform::Of(assets->made->pieceViewPivot->gameObject()));
    // A rectangle that had collapsed to nothing would leave no pixels to compare, and the final
    // check would pass without testing anything. The pixel count further down guards against the
    // same for a rectangle that lies off the screen.
    ASSERT_GT(picture.width, 10.0f);
    // Renders the scene as it stands, without stepping the player or the fiber. Between the two
    // calls only the panel's colour changes, so no animation on the card can add differences of
    // its own.
    const auto render = [] {
        std::string error;
        return Engine::SdlSceneRenderer::RenderToTexture(Engine::DrawList::Build(), kWidth, kHeight, error);
    };
    const auto onWhite = render();
    if (!onWhite) GTEST_SKIP() << "SDL cannot render offscreen";
    board->SetColor(Engine::Color(0, 0, 0));
    const auto onBlack = render();
    ASSERT_NE(onBlack, nullptr);
    int pixels = 0, showingThrough = 0;
    for (int y = static_cast<int>(picture.yMin()); y < static_cast<int>(picture.yMax()); ++y) {
        for (int x = static_cast<int>(picture.xMin()); x < static_cast<int>(picture.xMax()); ++x) {
            // The rectangle may reach past the edge of the screen; pixels outside the picture are
            // neither read nor counted.
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            ++pixels;
            const Engine::Color32 a = onWhite->GetPixel32(x, y);
            const Engine::Color32 b = onBlack->GetPixel32(x, y);
            // Takes the largest difference of the three channels and allows up to 8. The panel
            // goes from 255 to 0, so a card letting 5 percent of it through would differ by about
            // 13 and be counted, while 3 percent gives about 8 and lies at the limit.
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 8)
                ++showingThrough;
        }
    }
    ASSERT_GT(pixels, 100);
    EXPECT_EQ(showingThrough, 0) << "of " << pixels << " pixels of the picture";
    // The card was not tapped and would stay open, so the test ends its fiber itself.
    fiber->Terminate();
    Engine::Object::Destroy(behind);
}

TEST_F(CardFixture, AMidLevelCardShowsOnlyItsBannerAndNoDim) {
    auto fiber = Start({Type::PieceDynamicTutorial, "h_Dynamic", "Rocket"}, true);
    Frames(*fiber, 20);
    ASSERT_NE(assets->made, nullptr);
    auto& view = *assets->made;
    EXPECT_FALSE(view.dimOverlay.get()->activeSelf());
    // Not just hidden: a mid-level card has no piece view at all, whereas the full card in the
    // first test must have one.
    EXPECT_EQ(view.PieceViewInstance(), nullptr);
    for (const auto& hidden : view.hiddenForDynamicTutorials)
        EXPECT_FALSE(hidden.get()->activeSelf()) << hidden.get()->name();
    EXPECT_EQ(view.description.get()->text(),
              "Tap a rocket to clear the whole row or column it points along.");
    fiber->Terminate();
}

// The screen's rows that a rectangle covers, in pixels from the bottom.
std::pair<float, float> ScreenRows(Engine::GameObject* object) {
    auto* canvas = object->GetComponentInParent<Engine::UI::Canvas>()->rootCanvas();
    // Brings the root canvas up to date before the corners are read and converted, since the test
    // below changes the resolution between its passes.
    canvas->UpdateRoot();
    const auto corners = Engine::UI::RectTransform::Of(object)->GetWorldCorners();
    const float a = canvas->CanvasWorldToScreen(corners[0]).y, b = canvas->CanvasWorldToScreen(corners[2]).y;
    // Sorted, so callers can rely on the first value being the lower row whichever corner comes
    // first.
    return {std::min(a, b), std::max(a, b)};
}

// A mid-level card speaks of a piece on the board: its banner stands clear of the board's frame, on
// a phone and in a desktop window. It was drawn over the compass it described.
TEST_F(CardFixture, AMidLevelCardsBannerStandsClearOfTheBoard) {
    // Must come before the loop, which instantiates the board by its template path.
    BrisevaleGameboardGameCore::RegisterGameboardCoreViewTemplate();
    for (const auto& [width, height] : {std::pair{180, 390}, std::pair{540, 960}}) {
        // Set before the board and the card are made, so both are laid out for this size. The
        // larger size is still set when the test ends; the fixture's constructor sets the usual
        // one again for the next test.
        Engine::Screen::SetResolution(width, height);
        Engine::GameObject* board =
            Engine::Object::Instantiate(std::string(BrisevaleGameboardGameCore::GameboardCoreViewPath));
        ASSERT_NE(board, nullptr);
        auto fiber = Start({Type::PieceDynamicTutorial, "comp_Dynamic", "CompassOpen"}, true);
        Frames(*fiber, 20);
        ASSERT_NE(assets->made, nullptr);
        const auto [boardLow, boardHigh] = ScreenRows(board->transform()->Find("BoardBounds")->gameObject());
        const auto [low, high] = ScreenRows(assets->made->description.get()->gameObject());
        // Two ranges of rows are apart when one ends before the other begins; touching is allowed.
        // For a board from 100 to 300, a banner from 310 to 350 passes, while one from 290 to 350
        // overlaps it and fails.
        EXPECT_TRUE(low >= boardHigh || high <= boardLow)
            << width << "x" << height << ": the banner's rows " << low << ".." << high << ", the board's "
            << boardLow << ".." << boardHigh;
        Tap();
        Frames(*fiber, 30);
        // Ends the card whether or not the tap has already closed it, so the next size starts
        // without a card left over.
        fiber->Terminate();
        Engine::Object::Destroy(board);
        player.Step(1.0 / 60);
    }
}

TEST_F(CardFixture, AnElementWithoutAPictureIsSkippedAndLogged) {
    std::vector<std::string> warnings;
    // The sink writes to a local vector by reference, so the previous one has to be put back
    // before the test returns. The checks in between are EXPECT and not ASSERT, because an ASSERT
    // that failed would return early and leave the sink in place.
    auto previous = Engine::Debug::SetSink([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Warning) warnings.push_back(message);
    });
    auto fiber = Start({Type::Piece, "Unicorn", "Unicorn"}, false);
    Frames(*fiber, 5);
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_EQ(assets->made, nullptr) << "no card made";
    Engine::Debug::SetSink(previous);
    EXPECT_NE(std::ranges::find(warnings, "No piece view 'Unicorn' for simplified tutorial 'Unicorn'."),
              warnings.end());
}

// A label of three glyphs and a space with the bend on its object.
class TextBendFixture : public ::testing::Test {
protected:
    // The straight vertices are copied before any bend is added and serve as the reference for the
    // tests. The player is declared first because making the label needs the engine to be there.
    TextBendFixture() : label(MakeLabel("ab c")) { straight = label->textInfo().meshInfo[0].vertices; }
    static Engine::UI::RichTextLabel* MakeLabel(const std::string& text) {
        Engine::GameObject* object = Engine::GameObject::Create("Title");
        Engine::UI::RectTransform::Of(object)->SetSizeDelta({400, 100});
        auto* made = object->AddComponent<Engine::UI::RichTextLabel>();
        made->SetFontSize(20);
        made->SetText(text);
        // Lays the text out at once, so its vertices can be read without running a frame.
        made->ForceMeshUpdate();
        return made;
    }
    static TextBendModifier* AddBend(Engine::UI::RichTextLabel& to, float amount) {
        // The object is switched off while the component is added, so that bendAmount is set
        // before the component is first enabled. Otherwise it would come up with its default
        // amount.
        to.gameObject()->SetActive(false);
        auto* bend = to.gameObject()->AddComponent<TextBendModifier>();
        bend->bendAmount = amount;
        to.gameObject()->SetActive(true);
        return bend;
    }
    TextBendModifier* AddBend(float amount) { return AddBend(*label, amount); }
    // Refers to the label's live mesh, which changes with later layouts. Copy it to compare before
    // and after.
    const std::vector<Engine::Vector3>& Vertices() const { return label->textInfo().meshInfo[0].vertices; }

    Engine::Player player;
    Engine::UI::RichTextLabel* label = nullptr;
    std::vector<Engine::Vector3> straight;
};

TEST_F(TextBendFixture, TheTextFollowsAnArcAboutItsCentre) {
    AddBend(100);
    const auto& bent = Vertices();
    ASSERT_EQ(bent.size(), straight.size());
    // Bounds of the straight quads (the space has none); centre (cx, cy), half height h.
    float minX = straight[0].x, maxX = minX, minY = straight[0].y, maxY = minY;
    for (const auto& v : straight) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2, h = (maxY - minY) / 2;
    // The first glyph's bottom-left corner, worked by hand: a = (x - cx) / R, r = R + y + h.
    const float a = (straight[0].x - cx) / 100, r = 100 + straight[0].y + h;
    // The bend amount of 100 is the radius R. With cx 30, cy 0, h 10 and a corner at (10, -10), a
    // is -0.2 and r is 100, so the corner moves to about (10.13, -1.99).
    EXPECT_NEAR(bent[0].x, cx + r * std::sin(a), 1e-3);
    EXPECT_NEAR(bent[0].y, cy - 100 + r * std::cos(a), 1e-3);
    // An arch: each end glyph leans outwards (its outer bottom corner lower than its inner one),
    // the two ends mirror each other about the centre.
    const std::size_t last = bent.size() - 1;
    // Each glyph has four vertices and the space has none, so three glyphs give 12. Indices 0 and
    // 3 are the bottom corners of the first glyph, 11 and 8 those of the last.
    EXPECT_LT(bent[0].y, bent[3].y);
    EXPECT_LT(bent[last].y, bent[last - 3].y);
    EXPECT_NEAR(bent[0].y, bent[last].y, 1e-3);
    EXPECT_NEAR(bent[0].x + bent[last].x, 2 * cx, 1e-3);
    // Bending moves corners only, so no other vertex data should be sent again.
    EXPECT_EQ(label->lastUploadedData(), Engine::UI::VertexDataUpdateFlags::Vertices);
}

TEST_F(TextBendFixture, ABendOfZeroKeepsTheStraightLayout) {
    const int uploads = label->vertexUploads();
    AddBend(0);
    // Going to another text and back forces new layouts while the component is enabled, and ends
    // on the text whose straight vertices are known. The arc divides by the bend amount, so zero
    // has to be handled as no bend at all; the unchanged upload count shows that nothing was sent.
    label->SetText("abcd");
    player.Step(1.0 / 60);
    label->SetText("ab c");
    player.Step(1.0 / 60);
    EXPECT_EQ(Vertices(), straight);
    EXPECT_EQ(label->vertexUploads(), uploads);
}

TEST_F(TextBendFixture, ANewTextIsBentOnceAndTheBendsOwnLayoutDoesNotBendAgain) {
    AddBend(100);
    // The new text bent once, as a label that starts with it bends it.
    Engine::UI::RichTextLabel* fresh = MakeLabel("xy z");
    AddBend(*fresh, 100);
    // A copy taken from a second label that was laid out and bent separately, which gives the
    // expected result without repeating the arc formula.
    const std::vector<Engine::Vector3> bentOnce = fresh->textInfo().meshInfo[0].vertices;
    // Counted after the first bend, so only the work caused by the new text shows up in the
    // differences below.
    const int rebuilds = label->meshRebuilds(), uploads = label->vertexUploads();
    label->SetText("xy z");
    player.Step(1.0 / 60);
    // The frame's layout, then the bend's own: one upload, no third layout.
    EXPECT_EQ(label->meshRebuilds(), rebuilds + 2);
    EXPECT_EQ(label->vertexUploads(), uploads + 1);
    EXPECT_EQ(Vertices(), bentOnce) << "bent once, on the new text's own cells";
    // Disabled, it lets the next layout stand straight.
    label->gameObject()->GetComponent<TextBendModifier>()->SetEnabled(false);
    label->SetText("ab c");
    player.Step(1.0 / 60);
    EXPECT_EQ(Vertices(), straight);
}

TEST_F(TextBendFixture, ALabelOfOnlySpacesIsLeftAlone) {
    label->SetText("   ");
    label->ForceMeshUpdate();
    // Counted after the layout of the spaces, so that its own upload is left out. Spaces have no
    // quads and so no bounds to take a centre from; the bend has to stop before it works one out.
    const int uploads = label->vertexUploads();
    AddBend(100);
    EXPECT_EQ(label->vertexUploads(), uploads);
}

TEST(SimplifiedGameboardTutorialCatalogue, EveryShippedEntryHasItsPicture) {
    TestSupport::ResourceRoot resources(
        "resources", {"SimplifiedGameboardTutorials/SimplifiedGameboardTutorialDatabase.json"});
    // The check below asks the template registry, so the templates have to be registered first.
    RegisterSimplifiedGameboardTutorialTemplates();
    const auto database = SimplifiedGameboardTutorialDatabase::Load();
    // An empty database would skip the loop and let the test pass without checking a single entry.
    ASSERT_FALSE(database->Entries().empty());
    for (const auto& entry : database->Entries()) {
        // Builds the name from the loader's path constant and the entry's view name, so an entry
        // whose picture was never registered fails here with its id and not as a skipped card
        // during play.
        EXPECT_TRUE(Engine::ObjectTemplates::Contains(
            std::string(SimplifiedGameboardTutorialPieceViewLoader::PIECE_VIEWS_PATH) +
            entry.PieceViewName()))
            << entry.Id();
        if (entry.DataType() == Type::PieceDynamicTutorial)
            EXPECT_TRUE(entry.Id().ends_with(SimplifiedGameboardTutorialGetter::DYNAMIC_ID_SUFFIX))
                << entry.Id();
    }
}

} // namespace SimplifiedGameboardTutorialCardTest
