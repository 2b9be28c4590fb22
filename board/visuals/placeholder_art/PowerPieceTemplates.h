#pragma once

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/core/Forward.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonDataAsset;
}
} // namespace Engine

namespace BoardEngine::PowerPieceTemplates {

// One animation of a generated skeleton: its name, its length and its named events; the look it
// shows throughout (one of the skeleton's extra looks by name; empty keeps what it shows), and
// whether it folds the body away, gone at its end.
struct AnimationTrack {
    AnimationTrack(std::string trackName, float trackDuration,
                   std::vector<std::pair<std::string, float>> trackEvents = {}, std::string look = {},
                   bool folds = false)
        : name(std::move(trackName)), duration(trackDuration), events(std::move(trackEvents)),
          shows(std::move(look)), foldsAway(folds) {}

    std::string name;
    float duration = 0.0f;
    std::vector<std::pair<std::string, float>> events;
    std::string shows;
    bool foldsAway = false;
};

// A one-bone skeleton drawing `look` on one slot, with a skin per extra look, whose animations
// pulse the bone so that each is seen on screen. The same on every run.
std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>
MakeSkeleton(const std::string& name, const PlaceholderArt::PieceLook& look,
             const std::vector<AnimationTrack>& animations,
             const std::vector<std::pair<std::string, PlaceholderArt::PieceLook>>& skins = {});

// The views of the magic ("m"), the rocket ("h"), the bomb ("b"), the propeller ("p") and the
// propeller's seeker in flight.
void BuildMagic(Engine::GameObject& root);
void BuildRocket(Engine::GameObject& root);
void BuildBomb(Engine::GameObject& root);
void BuildPropeller(Engine::GameObject& root);
void BuildPropellerSeeker(Engine::GameObject& root);
// The combo visual systems of the visual board.
void AddComboSystems(Engine::GameObject& root);
// The booster visual system of the visual board, with the views of the boosters that have one.
void AddBoosterSystem(Engine::GameObject& root);
void Register();

} // namespace BoardEngine::PowerPieceTemplates
