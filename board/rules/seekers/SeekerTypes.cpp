/*
 * Registers the factories that build seeker components from piece data, and describes how the
 * seeker system is added to a board. Each factory takes the JSON table of one component and
 * returns a component even for bad data: the fault is logged and a default stays in place. The
 * spawner and the propeller both get their tuning through ReadSettings, each from its own table,
 * so one piece can launch by one set of settings and fly by another.
 */
#include "board/rules/seekers/SeekerTypes.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/seekers/LogCategory.h"
#include "board/rules/seekers/SeekerPropeller.h"
#include "board/rules/seekers/SeekerSystem.h"
#include "board/rules/seekers/SeekersSpawner.h"
#include "core/fibers/BlockPool.h"
#include "core/json/Value.h"

#include <cmath>
#include <string>

namespace BoardEngine {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// "seekerSettings" names a settings file of GameBoardSettings/ or holds the settings inline.
std::shared_ptr<const SeekerSettings> ReadSettings(const Hashtable& o, const char* owner) {
    const Value* value = o.Find("seekerSettings");
    // A missing key is normal and loads the default settings file without an error here.
    if (value == nullptr) return SeekerSettings::Load();
    // The name is checked inside Load, which answers a bad one with fallback values, so the result
    // is never null.
    if (const std::string* name = value->AsString()) return SeekerSettings::Load(*name);
    if (const Hashtable* inline_ = value->AsObject()) return SeekerSettings::FromHashtable(*inline_);
    // The message is built in a lambda passed to the logger, and the references it captures stay
    // valid for the duration of this call.
    KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
        return std::string(owner) +
               ": \"seekerSettings\" is neither a settings name nor an object; the stored settings are used";
    });
    return SeekerSettings::Load();
}

} // namespace

void RegisterSeekerComponents(PieceComponentFactories& components) {
    components.Register("SeekersSpawner", [](const Hashtable& o) {
        auto c = std::make_shared<SeekersSpawner>();
        c->seekerSettings = ReadSettings(o, "SeekersSpawner");
        const Value* id = o.Find("seekerPropellerDefinition");
        // The conditional turns a missing id and an id that is not text into the same null
        // pointer, so both take the error branch. The spawner is still created, with its settings
        // but without a definition.
        if (const std::string* text = id != nullptr ? id->AsString() : nullptr)
            c->seekerPropellerDefinition = *text;
        else
            KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
                return std::string("SeekersSpawner: \"seekerPropellerDefinition\" is not a piece id; the "
                                   "piece launches no seekers");
            });
        return c;
    });
    components.Register("SeekerPropeller", [](const Hashtable& o) {
        // Each call builds a new settings object, so a propeller and a spawner that name the same
        // file hold separate copies.
        return std::make_shared<SeekerPropeller>(ReadSettings(o, "SeekerPropeller"));
    });
    components.Register("PropellerSeekerMovement",
                        [](const Hashtable&) { return std::make_shared<PropellerSeekerMovement>(); });
    components.Register("SeekerTargetOffset", [](const Hashtable& o) {
        auto c = std::make_shared<SeekerTargetOffset>();
        const Value* value = o.Find("offset");
        // Leaving the offset out is allowed and logs nothing; only a malformed one is an error.
        if (value == nullptr) return c;
        const Hashtable* v = value->AsObject();
        // A value that is not an object gives null here and at the following steps, so the single
        // test below covers a wrong type, a missing part and a part that is not a finite number.
        const Value* x = v != nullptr ? v->Find("x") : nullptr;
        const Value* y = v != nullptr ? v->Find("y") : nullptr;
        const auto nx = x != nullptr ? x->AsFiniteNumber() : std::nullopt;
        const auto ny = y != nullptr ? y->AsFiniteNumber() : std::nullopt;
        // Both parts must pass, so {x: 1} is refused as a whole. The limit is inclusive: 100 is
        // accepted and 100.5 is not.
        if (nx && ny && std::fabs(*nx) <= 100.0 && std::fabs(*ny) <= 100.0)
            c->offset = Engine::Vector2(static_cast<float>(*nx), static_cast<float>(*ny));
        else
            KorvaneModules::KorvaneLogging::Log::Error(Logging::SeekersLogCategory::Instance(), [&] {
                return std::string(
                    "SeekerTargetOffset: \"offset\" is not an {x, y} within 100 cells; no offset");
            });
        return c;
    });
    components.Register("SeekerBox", [](const Hashtable&) { return std::make_shared<SeekerBox>(); });
}

const ElementBoardSystem SeekerBoardSystem{
    .system = "SeekerSystem",
    .after = "FirstRocketDirectionSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The new system is also stored in the context, where code that receives the same
            // context can reach it without a lookup on the board.
            c.seekers = c.board.AddSystem(Fibers::MakePooledShared<SeekerSystem>(c.board));
        },
};

} // namespace BoardEngine
