#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

// What a level contains, as the intro flow decides which piece and feature tutorials to show.
class LevelIntroContent {
public:
    LevelIntroContent(std::optional<std::vector<std::string>> pieceIds,
                      std::optional<std::vector<std::string>> cellTraitIds,
                      std::optional<std::vector<std::string>> specialSystemIds,
                      bool hasScriptedFirstLevelTutorial)
        : pieceIds_(pieceIds.value_or(std::vector<std::string>{})),
          cellTraitIds_(cellTraitIds.value_or(std::vector<std::string>{})),
          specialSystemIds_(specialSystemIds.value_or(std::vector<std::string>{})),
          hasScriptedFirstLevelTutorial_(hasScriptedFirstLevelTutorial) {}

    const std::vector<std::string>& PieceIds() const { return pieceIds_; }
    const std::vector<std::string>& CellTraitIds() const { return cellTraitIds_; }
    const std::vector<std::string>& SpecialSystemIds() const { return specialSystemIds_; }
    bool HasScriptedFirstLevelTutorial() const { return hasScriptedFirstLevelTutorial_; }

private:
    std::vector<std::string> pieceIds_;
    std::vector<std::string> cellTraitIds_;
    std::vector<std::string> specialSystemIds_;
    bool hasScriptedFirstLevelTutorial_;
};

// The id under which a piece type's mid-level intro is known; the tutorial catalogue uses the same.
struct LevelIntroDynamicId {
    static std::string Append(const std::string& pieceId) { return pieceId + "_Dynamic"; }
};

// The level flow's relay of piece triggers, and its switch for board input while an intro shows.
class ILevelIntroTriggers {
public:
    virtual ~ILevelIntroTriggers() = default;
    virtual Engine::Signal<const std::string&>& Triggered() = 0;
    virtual void SetBoardInputBlocked(bool isBlocked) = 0;
};

// Plays the intro tutorials of a level's content; implemented by the board tutorials' flow.
class ILevelIntroFlow {
public:
    virtual ~ILevelIntroFlow() = default;
    virtual Fibers::Routine Run(std::shared_ptr<const LevelIntroContent> levelContent) = 0;
    virtual void StartDynamicIntros(std::shared_ptr<const LevelIntroContent> levelContent,
                                    std::shared_ptr<ILevelIntroTriggers> triggers) = 0;
    virtual void StopDynamicIntros() = 0;
};

} // namespace BoardEngine
