/*
 * Reads merge animation lengths out of the bomb's and rocket's templates into three small tables,
 * then answers lookups from those tables alone. FromTemplates does all the template access and
 * returns a pointer to const, so the lengths stay fixed afterwards. Filling and lookup must agree
 * on one index layout, in which each yes-or-no choice, such as vertical or not, is one bit.
 */
#include "board/visuals/combos/TemplateComboMergeTimings.h"

#include "board/visuals/catalogue/VisualPieceCollection.h"
#include "board/visuals/power_pieces/VisualBomb.h"
#include "board/visuals/power_pieces/VisualRocket.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"

#include <string>

namespace BoardEngine {

namespace {

// Gives null when the id has no registered template, when loading gives no root, or when no C is
// found under it. Callers test that one result and otherwise leave their table at its zero start
// values.
template <class C> const C* TemplateComponent(const char* pieceId) {
    const std::string path = std::string(VisualPieceCollection::PATH) + pieceId;
    if (!Engine::ObjectTemplates::Contains(path)) return nullptr;
    const Engine::GameObject* root = Engine::ObjectTemplates::Load(path);
    return root != nullptr ? root->GetComponentInChildren<C>(true) : nullptr;
}

} // namespace

std::shared_ptr<const TemplateComboMergeTimings> TemplateComboMergeTimings::FromTemplates() {
    auto timings = std::make_shared<TemplateComboMergeTimings>();
    using D = Direction;
    if (const auto* bomb = TemplateComponent<VisualBomb>("b"))
        for (const bool line : {false, true}) {
            timings->bombBomb_[line ? 1 : 0] = bomb->GetBombBombMergeAnimDuration(line);
            for (const bool rocket : {false, true})
                timings->bombRocket_[Index(line, rocket)] =
                    bomb->GetBombRocketMergeAnimDuration(line, rocket ? D::Vertical : D::Horizontal);
        }
    if (const auto* rocket = TemplateComponent<VisualRocket>("h"))
        for (const bool first : {false, true})
            for (const bool line : {false, true})
                for (const bool other : {false, true})
                    timings->rocketRocket_[(first ? 4u : 0u) + Index(line, other)] =
                        rocket->GetRocketRocketMergeAnimDuration(first ? D::Vertical : D::Horizontal, line,
                                                                 other ? D::Vertical : D::Horizontal);
    return timings;
}

float TemplateComboMergeTimings::BombBomb(bool verticalLine) const {
    return bombBomb_[verticalLine ? 1 : 0];
}

float TemplateComboMergeTimings::BombRocket(bool verticalLine, Direction rocket) const {
    return bombRocket_[Index(verticalLine, rocket == Direction::Vertical)];
}

// For a vertical first rocket, a vertical line and a horizontal other, the slot is 4 + 2 + 0 = 6,
// the one FromTemplates filled for that case.
float TemplateComboMergeTimings::RocketRocket(Direction first, bool verticalLine, Direction other) const {
    return rocketRocket_[(first == Direction::Vertical ? 4u : 0u) +
                         Index(verticalLine, other == Direction::Vertical)];
}

} // namespace BoardEngine
