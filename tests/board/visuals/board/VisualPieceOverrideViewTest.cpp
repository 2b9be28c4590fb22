#include "board/engine/board/GameboardSessionServices.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/VisualBoardSettings.h"
#include "board/visuals/catalogue/VisualPieceCollection.h"
#include "platform/engine/core/Debug.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace VisualPieceOverrideViewTest {
namespace {

using namespace VisualBoardTesting;

class Overrides final : public IVisualPieceOverrideProvider {
public:
    explicit Overrides(std::vector<VisualPieceIdOverride> overrides) : overrides_(std::move(overrides)) {}
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return overrides_; }

private:
    std::vector<VisualPieceIdOverride> overrides_;
};

// The catalogue's normal piece has a "winter" variant whose template does not exist, so a view
// made from the variant shows as missing.
std::shared_ptr<VisualBoardSettings> CatalogueWithAWinterVariant() {
    auto settings = std::make_shared<VisualBoardSettings>();
    std::vector<VisualPieceCollection::VisualPieceList> lists;
    for (const std::string& id : CataloguedPieceIds()) {
        std::vector<OverrideVisualPieceEntry> variants;
        if (id == "n") variants.push_back(OverrideVisualPieceEntry{{id, "Nowhere"}, "winter"});
        lists.push_back({VisualPieceEntry{{id, id}}, std::move(variants)});
    }
    settings->visualPieceCollection = std::make_shared<VisualPieceCollection>(std::move(lists));
    return settings;
}

struct ViewCount {
    std::size_t normals = 0;
    std::size_t normalViews = 0;
    std::size_t otherPieces = 0;
    std::size_t otherViews = 0;
};

ViewCount CountViews(VisualBoardWorld& world, std::vector<VisualPieceIdOverride> overrides) {
    GameboardSessionCollaborators collaborators;
    collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
    collaborators.visualPieceOverrideProvider = std::make_shared<Overrides>(std::move(overrides));
    world.access = std::make_unique<GameboardAccess>(collaborators);
    auto previous = Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
    ViewCount count;
    {
        VisualSession s(world, "good_9x9", true, CatalogueWithAWinterVariant());
        EXPECT_TRUE(s.Ready());
        for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells)) {
            const bool normal = piece->Definition().Id() == "n";
            const bool viewed = s.visualBoard->GetVisualPiece(piece) != nullptr;
            (normal ? count.normals : count.otherPieces) += 1;
            (normal ? count.normalViews : count.otherViews) += viewed ? 1 : 0;
        }
    }
    Engine::Debug::SetSink(previous);
    return count;
}

TEST(VisualPieceOverrideView, TheBoardsOverrideChoosesTheCataloguesVariantForThatPieceIdOnly) {
    VisualBoardWorld world;
    const ViewCount overridden = CountViews(world, {{"n", "winter"}});
    ASSERT_GT(overridden.normals, 0u);
    EXPECT_EQ(overridden.normalViews, 0u) << "every normal piece took the missing variant";
    EXPECT_EQ(overridden.otherViews, overridden.otherPieces);

    for (const auto& overrides :
         {std::vector<VisualPieceIdOverride>{}, std::vector<VisualPieceIdOverride>{{"Box", "winter"}}}) {
        const ViewCount plain = CountViews(world, overrides);
        EXPECT_EQ(plain.normalViews, plain.normals) << "the default view, or an unknown variant's fallback";
        EXPECT_EQ(plain.otherViews, plain.otherPieces);
    }
}

} // namespace
} // namespace VisualPieceOverrideViewTest
