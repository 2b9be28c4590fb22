/*
 * Turns a JSON resource into a palette of loaded gradient textures and answers lookups by index or
 * id. The text is decoded into private record types first, so the palette itself holds loaded
 * assets and not their paths. FindIndex yields an index that GetEntry accepts, or -1, which
 * GetEntry answers with null.
 */
#include "ui/luma_gradients/LumaGradientPalette.h"

#include "core/json/JsonSerializer.h"
#include "core/json/Record.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::KorvaneUI {
namespace {

struct PaletteEntryRecord {
    std::string id;
    std::string gradient;
};
struct PaletteRecord {
    std::vector<PaletteEntryRecord> entries;
};
void DescribeJson(JSON::RecordBuilder<PaletteEntryRecord>& r) {
    r.Name("KorvaneModules.KorvaneUI.LumaGradientPalette.Entry")
        .Field("id", &PaletteEntryRecord::id)
        .Field("gradient", &PaletteEntryRecord::gradient);
}
void DescribeJson(JSON::RecordBuilder<PaletteRecord>& r) {
    r.Name("KorvaneModules.KorvaneUI.LumaGradientPalette").Field("entries", &PaletteRecord::entries);
}

} // namespace

std::shared_ptr<LumaGradientPalette> LumaGradientPalette::FromResource(Engine::ResourceFile file) {
    std::shared_ptr<PaletteRecord> record;
    try {
        record = JsonSerializer::Decode<std::shared_ptr<PaletteRecord>>(file.data);
    } catch (const std::exception&) {
        // A decoder that throws and one that returns null end in the same branch below: one logged
        // error and a null palette.
        record = nullptr;
    }
    if (!record) {
        Engine::Debug::LogError("LumaGradientPalette: '" + file.path + "' is not a palette");
        return nullptr;
    }
    auto palette = std::make_shared<LumaGradientPalette>();
    // Entries keep their JSON order, and one left without a gradient is still added, so the
    // indices of later entries do not shift.
    for (const auto& e : record->entries)
        palette->entries.push_back({e.id, Engine::Resources::Load<GradientTexture>(e.gradient)});
    return palette;
}

const LumaGradientPalette::Entry* LumaGradientPalette::GetEntry(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &entries[static_cast<std::size_t>(index)];
}

int LumaGradientPalette::FindIndex(const std::string& id) const {
    const auto equalIgnoringCase = [&](const std::string& other) {
        // The sizes must match first, because std::equal reads as many characters from id as other
        // holds.
        return other.size() == id.size() &&
               std::equal(other.begin(), other.end(), id.begin(), [](char a, char b) {
                   // The casts matter: std::tolower is undefined for a negative char, which a
                   // non-ASCII byte can be.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (int i = 0; i < Count(); ++i) {
        if (equalIgnoringCase(entries[static_cast<std::size_t>(i)].id)) return i;
    }
    return -1;
}

} // namespace KorvaneModules::KorvaneUI
