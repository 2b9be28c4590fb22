#pragma once

#include "board/rules/targets/TargetSettingsDataProviders.h"
#include "board/rules/targets/TargetValueSettings.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BoardEngine {
class BoardCaches;
}

namespace BoardEngine::TargetValueEvaluation {

// Reads the settings assets: {"components": [{"type": "<data factory class>", <fields>}, ...]}.
// Bad entries and values are logged and left out (a value keeps its field's default), never thrown.
struct TargetSettingsAsset {
    static std::shared_ptr<TargetEvaluatorSettingsDataProviderMono>
    ReadEvaluatorSettings(std::string_view json);
    static std::shared_ptr<TargetValueOverriderSettingsDataProviderMono>
    ReadOverriderSettings(std::string_view json);
    // One data factory with its defaults per rule of the lists: what a broken asset falls back to.
    static std::shared_ptr<TargetEvaluatorSettingsDataProviderMono> DefaultEvaluatorSettings();
    static std::shared_ptr<TargetValueOverriderSettingsDataProviderMono> DefaultOverriderSettings();
};

// Builds each rule list at most once, for one board. The resources' assets are read and parsed
// once per process and resource root and shared by every board, or, given a maker's caches, once
// for the boards of that maker; a maker's loader is read by this getter alone.
class ValueCalculatorSettingsGetterFromResources final : public IValueCalculatorSettingsGetter {
public:
    static constexpr const char* TargetValueOverriderSettingsName = "TargetValueOverriderSettings";
    static constexpr const char* TargetEvaluatorSettingsName = "TargetEvaluatorSettings";
    // The assets live among the board settings.
    static constexpr const char* ResourceFolder = "GameBoardSettings/";

    // Reads an asset's text by name, or nothing when it is missing; by default from the resources.
    using TextLoader = std::function<std::optional<std::string>(const std::string& name)>;

    ValueCalculatorSettingsGetterFromResources();
    explicit ValueCalculatorSettingsGetterFromResources(TextLoader loadText);
    // The resources' assets, read once for the boards `caches` serves: the rules' data is then
    // that maker's own, so boards played on other threads never write to its counts.
    explicit ValueCalculatorSettingsGetterFromResources(BoardCaches& caches);

    // A missing asset, or one that lacks a rule's data or holds two for one rule, is logged and
    // the whole list is built from the rules' defaults instead: a board never fails to start on it.
    std::shared_ptr<TargetValueOverriderSettings> GetTargetValueOverriderSettings() override;
    std::shared_ptr<TargetValueEvaluatorSettings> GetTargetEvaluatorSettings() override;
    // Optional pre-load of both assets, one resource request step per yield.
    Fibers::Routine LoadAndCacheAssetsAsync();

private:
    TextLoader loadText_;
    bool shared_ = false;           // the resources' own assets, read once for every board
    BoardCaches* caches_ = nullptr; // ... or once for the boards of these caches
    std::shared_ptr<TargetValueOverriderSettingsDataProviderMono>
        cachedTargetValueOverriderSettingsDataProvider_;
    std::shared_ptr<TargetEvaluatorSettingsDataProviderMono> cachedTargetEvaluatorSettingsDataProvider_;
    std::shared_ptr<TargetValueOverriderSettings> cachedTargetValueOverriderSettings_;
    std::shared_ptr<TargetValueEvaluatorSettings> cachedTargetEvaluator_;
};

} // namespace BoardEngine::TargetValueEvaluation
