// libFuzzer target for level texts: decoding then validating as a board does before it is built
// from the level. Any bytes must give a level or none, never a crash; what decodes must encode to
// a text that decodes again.
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "fuzz/QuietLog.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The validator only asks whether an id is known.
class FewPieces final : public BoardEngine::IPieceDefinitionDatabase {
public:
    const BoardEngine::IPieceDefinition* Get(const std::string&) const override { return nullptr; }
    std::vector<const BoardEngine::IPieceDefinition*> IterateDefinitions() const override { return {}; }
    bool Contains(const std::string& id) const override { return id == "n" || id == "Box" || id == "Bubble"; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::SilenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using BoardEngine::BoardDataCodec;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = BoardDataCodec::DecodeLevelData(text);
    if (!level) return 0;
    static const FewPieces definitions;
    BoardEngine::LevelDataValidator::Validate(*level, &definitions);
    BoardEngine::LevelDataValidator::Validate(*level, nullptr);
    std::string written = BoardDataCodec::EncodeLevelData(*level);
    if (!BoardDataCodec::DecodeLevelData(written)) std::abort();
    return 0;
}
