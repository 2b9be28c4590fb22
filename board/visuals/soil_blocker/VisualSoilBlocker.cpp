/*
 * Draws one soil cell as part of its group and reacts to its hits and removal. OnInitialized picks
 * the overlay, subscribes to the piece's states, shows the starting hit points and then calls
 * Draw, which turns the neighbours in the group into a bit pattern and looks up the matching tile
 * image. Later health changes swap the mark and play a crack, and removal plays the explosion.
 * Effects go through the board's pool and sounds through its player, so both need a visual board.
 */
#include "board/visuals/soil_blocker/VisualSoilBlocker.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

TileSet::TileSet() {
    // One image for each of the 16 combinations, so every result of CalculateNeighbours has a
    // match. The Bottom bit alone decides the type: 12 (Bottom and Top) is square, 11 (Left, Right
    // and Top) is long.
    for (std::int32_t pattern : NeighbourSetOptions)
        images.push_back({pattern, "", (pattern & Bottom) != 0 ? 1 : 0});
}

TileSet::TileSet(const TileSet& other) : ScriptBehaviour(other), images(other.images) {}

TileSet::~TileSet() = default;

// The cell itself and diagonal cells set no bit, and duplicates change nothing. For (2, 3) in a
// group of (2, 3), (1, 3), (2, 4) and (3, 4) the result is Left + Top = 9.
std::int32_t TileSet::CalculateNeighbours(Coord coord, const std::vector<Coord>& group) {
    std::int32_t flags = None;
    for (Coord c : group) {
        if (c == Coord(coord.x - 1, coord.y))
            flags |= Left;
        else if (c == Coord(coord.x + 1, coord.y))
            flags |= Right;
        else if (c == Coord(coord.x, coord.y - 1))
            flags |= Bottom;
        else if (c == Coord(coord.x, coord.y + 1))
            flags |= Top;
    }
    return flags;
}

const TileSetImage* TileSet::GetTileSetImageBasedOnGroupOfCoords(Coord coord,
                                                                 const std::vector<Coord>& group) const {
    const std::int32_t flags = CalculateNeighbours(coord, group);
    const auto found = std::find_if(images.begin(), images.end(), [flags](const TileSetImage& image) {
        return image.requiredNeighbours == flags;
    });
    // Points into images, so it holds only until that vector changes; null when no image has
    // exactly this pattern.
    return found != images.end() ? &*found : nullptr;
}

void VisualSoilBlocker::OnInitialized() {
    // Makes the first HandleHealthChange that shows a mark do so without effect or sound, as
    // nothing has been hit yet.
    ignoreInitialParticles_ = true;
    for (const VisualSoilCorner& entry : corners)
        if (Engine::GameObject* object = entry.corner.get()) object->SetActive(false);
    // With no overlay sprite or no names, nothing is drawn from the random stream.
    if (VisualSprite* overlay = pattern.get(); overlay != nullptr && !patternTextureNames.empty()) {
        KorvaneModules::Random::IRandom& random = ViewRandomOf(GetVisualBoard());
        const auto last = static_cast<std::int32_t>(patternTextureNames.size());
        overlay->SetSpriteName(patternTextureNames[static_cast<std::size_t>(random.Range(0, last))]);
    }
    IPiece* piece = GetVisualPiece()->Piece();
    VisualBoard* board = GetVisualBoard();
    soilBlockerSystem_ = board != nullptr && board->Board() != nullptr
                             ? board->Board()->GetSystem<SoilBlockerSystem>()
                             : nullptr;
    if (auto* soil = piece->GetState<SoilBlockerState>()) {
        Own(soil->IsBeingRemoved().Subscribe([this] { PieceIsBeingRemoved(); }));
        // Must be set before Draw below, which asks the system for this group.
        groupId_ = soil->GroupId;
    }
    healthState_ = piece->GetState<HealthState>();
    if (healthState_ != nullptr) {
        Own(healthState_->HitPointsChanged().Subscribe(
            [this](std::int32_t previous, std::int32_t current) { HandleHealthChange(previous, current); }));
        // Called by hand because the subscription reports only changes, not the starting value.
        HandleHealthChange(healthState_->HitPoints(), healthState_->HitPoints());
    }
    Draw();
}

void VisualSoilBlocker::HandleHealthChange(std::int32_t /*previousHitPoints*/,
                                           std::int32_t currentHitPoints) {
    const std::int32_t i = currentHitPoints - 1;
    // Zero hit points give -1 and end here, so the last mark stays and no crack plays; removal has
    // its own effects. A count above the number of marks ends here as well.
    if (i < 0 || i >= static_cast<std::int32_t>(healthSprites.size())) return;
    for (const auto& sprite : healthSprites)
        if (Engine::GameObject* object = sprite.get()) object->SetActive(false);
    if (Engine::GameObject* shown = healthSprites[static_cast<std::size_t>(i)].get()) shown->SetActive(true);
    if (ignoreInitialParticles_) {
        ignoreInitialParticles_ = false;
        return;
    }
    // A hit from 3 to 2 shows healthSprites[1], spawns crackEffect and plays breakSoundEffects[1].
    Spawn(currentHitPoints >= 4 ? smallCrackEffect : crackEffect, GetVfxPosition(0.0f));
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && static_cast<std::int32_t>(breakSoundEffects.size()) >= currentHitPoints &&
        breakSoundEffects[static_cast<std::size_t>(i)] != nullptr)
        board->SoundPlayer().Play(breakSoundEffects[static_cast<std::size_t>(i)]);
}

void VisualSoilBlocker::Draw() {
    const IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    const TileSet* tiles = tileSet.get();
    // Without the soil system, tile set, piece or cell there is no group to compare with, so the
    // sprites stay as they are.
    if (soilBlockerSystem_ == nullptr || tiles == nullptr || piece == nullptr || piece->Cell() == nullptr)
        return;
    const SoilBlockerGroup group = soilBlockerSystem_->Groups().GetGroup(groupId_);
    const Coord coord = piece->Cell()->coord();
    const TileSetImage* image = tiles->GetTileSetImageBasedOnGroupOfCoords(coord, group.Coords());
    if (image == nullptr) return;
    VisualSprite* square = spriteSquare.get();
    VisualSprite* longSprite = spriteLong.get();
    if (square != nullptr) square->gameObject()->SetActive(image->imageTypeId == 1);
    if (longSprite != nullptr) longSprite->gameObject()->SetActive(image->imageTypeId == 0);
    if (VisualSprite* shown = image->imageTypeId == 1 ? square : longSprite)
        shown->SetSpriteName(image->imageName);
    for (const VisualSoilCorner& entry : corners) {
        // Both side bits must be present, otherwise the corner is left as it was, which is hidden
        // on the first draw. At (2, 3) with pattern 9 the Left and Top corner passes, and it shows
        // if (1, 4) is not in the group.
        if ((image->requiredNeighbours & entry.requiredNeighbours) != entry.requiredNeighbours) continue;
        const Coord diagonal = coord + entry.checkAdjcentDirection;
        const bool filled =
            std::find(group.Coords().begin(), group.Coords().end(), diagonal) != group.Coords().end();
        if (Engine::GameObject* object = entry.corner.get()) object->SetActive(!filled);
    }
}

Engine::Vector3 VisualSoilBlocker::GetVfxPosition(float addToZ) const {
    const Engine::Vector3 l = transform()->localPosition();
    const Engine::Vector3 p = effectPivot ? effectPivot->localPosition() : Engine::Vector3{};
    // The z is at most -1, however far back the view lies. With view and pivot at z 0, addToZ 0
    // gives -1 and 3 gives -4.
    return {l.x + p.x, l.y + p.y, std::min(l.z + p.z - 1.0f - addToZ, -1.0f)};
}

void VisualSoilBlocker::Spawn(const Engine::GameObject* effect, Engine::Vector3 at) {
    VisualBoard* board = GetVisualBoard();
    // Effects are optional: an unset one, or a board without a pool, spawns nothing.
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*effect, at, gameObject()->layer(), nullptr, {});
}

void VisualSoilBlocker::PieceIsBeingRemoved() {
    Spawn(explosionCrackEffect, GetVfxPosition(0.0f));
    // The extra 3 sets the explosion apart in depth from the cracks, which share its x and y.
    Spawn(explosionEffect, GetVfxPosition(3.0f));
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && explosionSound != nullptr)
        board->SoundPlayer().Play(explosionSound);
}

} // namespace BoardEngine
