#pragma once

#include "board/engine/board/GameBoardBase.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/Health.h"
#include "foundation/logging/Log.h"
#include "platform/engine/core/Debug.h"

#include <algorithm>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace BoardTest {

// Definitions built in code, so each test shows the piece types it relies on.
class DefinitionsBuilder {
public:
    // A piece type with hit points (none for 0) in the given layer.
    BoardEngine::PieceDefinition& Add(const std::string& id, std::int32_t layer = 1, std::int32_t hitPoints = 1,
                                      BoardEngine::HitType hitFlags = BoardEngine::HitType::Click | BoardEngine::HitType::Power |
                                                                      BoardEngine::HitType::Neighbor);
    std::shared_ptr<BoardEngine::PieceDefinitions> Build() const { return database_; }

private:
    std::shared_ptr<BoardEngine::PieceDefinitions> database_ = std::make_shared<BoardEngine::PieceDefinitions>();
};

// A board of the given size with every cell present.
std::unique_ptr<BoardEngine::GameBoardBase> MakeBoard(std::shared_ptr<BoardEngine::PieceDefinitions> definitions, std::int32_t columns,
                                                      std::int32_t rows, std::int32_t seed = 1);

// Captures the engine log and the game's logger (each line's text, without its category) while
// alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    bool Contains(const std::string& text) const;

private:
    struct Transport;
    Engine::Debug::Sink previous_;
    std::shared_ptr<KorvaneModules::KorvaneLogging::Logger> previousLogger_;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

// A disabled-cell predicate over a set of locations.
class DisabledSet final : public BoardEngine::IDisabledCellPredicate {
public:
    std::vector<BoardEngine::Coord> disabled;
    bool IsCellDisabled(const BoardEngine::ICell* cell) const override;
    bool IsLocationDisabled(BoardEngine::Coord coord) const override;
};

// Inline: the fixtures folder is known to the test executables, not to this library.
inline std::string ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::string(BRISEVALE_FIXTURES_DIR) + "/board/" + relativePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- definitions ----




inline BoardEngine::PieceDefinition& DefinitionsBuilder::Add(const std::string& id, std::int32_t layer, std::int32_t hitPoints, BoardEngine::HitType hitFlags) {
    auto definition = std::make_shared<BoardEngine::PieceDefinition>();
    definition->id = id;
    definition->name = id + "Template";
    definition->boardLayer = layer;
    definition->hitFlags = hitFlags;
    if (hitPoints > 0) {
        auto health = std::make_shared<BoardEngine::Health>();
        health->hitPoints = hitPoints;
        definition->AddComponent(health);
    }
    database_->definitions.push_back(definition);
    return *definition;
}

inline std::unique_ptr<BoardEngine::GameBoardBase> MakeBoard(std::shared_ptr<BoardEngine::PieceDefinitions> definitions, std::int32_t columns, std::int32_t rows,
                                         std::int32_t seed) {
    auto board = std::make_unique<BoardEngine::GameBoardBase>(std::move(definitions), nullptr, nullptr, seed);
    board->Cells().Resize(columns, rows);
    for (std::int32_t x = 0; x < columns; ++x)
        for (std::int32_t y = 0; y < rows; ++y) board->Cells().CreateCell(BoardEngine::Coord(x, y));
    return board;
}

struct LogCapture::Transport final : KorvaneModules::KorvaneLogging::ITransport {
    explicit Transport(LogCapture& capture) : capture(capture) {}
    void Log(KorvaneModules::KorvaneLogging::Level level, std::string_view, const std::string& message,
             KorvaneModules::KorvaneLogging::LogContext) override {
        using KorvaneModules::KorvaneLogging::Level;
        if (level == Level::Warning) capture.warnings_.push_back(message);
        if (level == Level::Error || level == Level::Fatal) capture.errors_.push_back(message);
    }
    LogCapture& capture;
};

inline LogCapture::LogCapture() {
    previous_ = Engine::Debug::SetSink([this](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Warning) warnings_.push_back(message);
        if (type == Engine::LogType::Error) errors_.push_back(message);
    });
    previousLogger_ = KorvaneModules::KorvaneLogging::Log::SetLogger(std::make_shared<KorvaneModules::KorvaneLogging::Logger>());
    KorvaneModules::KorvaneLogging::Log::AddTransport(std::make_shared<Transport>(*this));
}

inline LogCapture::~LogCapture() {
    KorvaneModules::KorvaneLogging::Log::SetLogger(previousLogger_);
    Engine::Debug::SetSink(previous_);
}

inline bool LogCapture::Contains(const std::string& text) const {
    auto has = [&](const std::string& line) { return line.find(text) != std::string::npos; };
    return std::any_of(warnings_.begin(), warnings_.end(), has) || std::any_of(errors_.begin(), errors_.end(), has);
}

inline bool DisabledSet::IsCellDisabled(const BoardEngine::ICell* cell) const { return cell == nullptr || IsLocationDisabled(cell->coord()); }

inline bool DisabledSet::IsLocationDisabled(BoardEngine::Coord coord) const { return std::find(disabled.begin(), disabled.end(), coord) != disabled.end(); }

} // namespace BoardTest
