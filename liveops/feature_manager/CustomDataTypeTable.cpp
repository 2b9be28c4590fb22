/*
 * Turns the table of state classes per feature type into semicolon-separated text and back, writes
 * text to disk, and corrects stored class names whose assembly part has changed. Reading passes
 * each class name through the resolver, which by default asks the FeatureStateClasses singleton;
 * writing emits the names alone. Correction compares only the part before the first comma, so it
 * depends on the same name splitting that StateClass offers.
 */
#include "liveops/feature_manager/CustomDataTypeTable.h"

#include "liveops/feature_manager/CustomDataTypeLookup.h"
#include "platform/system/Exceptions.h"

#include <fstream>
#include <vector>

namespace KorvaneModules::FeatureManager {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// With keepEmpty, "a;;b" gives three parts and empty text gives one empty part, so field positions
// hold and the result has at least one element. Without it, empty parts are dropped, which is how
// blank lines and the end of the last line disappear.
std::vector<std::string> Split(const std::string& text, char separator, bool keepEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (keepEmpty || !part.empty()) parts.push_back(std::move(part));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

} // namespace

std::string StateClass::FullNameOf(std::string_view assemblyQualifiedName) {
    // Without a comma, find returns npos and substr takes the whole text, so a bare full name
    // comes back unchanged.
    return std::string(assemblyQualifiedName.substr(0, assemblyQualifiedName.find(',')));
}

std::string StateClass::FullName() const {
    return FullNameOf(AssemblyQualifiedName);
}

std::string StateClass::AssemblyName() const {
    const auto parts = Split(AssemblyQualifiedName, ',', true);
    return parts.size() < 2 ? std::string("unknown_assembly") : Trim(parts[1]);
}

CsvCustomDataTypeSerializer::CsvCustomDataTypeSerializer()
    : resolver_([](const std::string& name) { return FeatureStateClasses::Instance().Resolve(name); }) {}

std::string CsvCustomDataTypeSerializer::Serialize(const CustomDataTypesTable& table) {
    std::string text;
    for (const auto& [featureType, types] : table) {
        text += featureType;
        text += ';';
        text += types.FeatureInstanceCustomData.AssemblyQualifiedName;
        text += ';';
        text += types.FeatureTypeCustomData.AssemblyQualifiedName;
        text += '\n';
    }
    return text;
}

CustomDataTypesTable CsvCustomDataTypeSerializer::Deserialize(const std::string& text) {
    CustomDataTypesTable table;
    for (const std::string& line : Split(text, '\n', false)) {
        const auto fields = Split(line, ';', true);
        CustomDataTypes types;
        // A field that names no class of this build reads as an empty class.
        if (fields.size() > 1 && !fields[1].empty()) types.FeatureInstanceCustomData = resolver_(fields[1]);
        if (fields.size() > 2 && !fields[2].empty()) types.FeatureTypeCustomData = resolver_(fields[2]);
        // The row is keyed by its first field, which exists even in a line without a semicolon
        // because empty parts were kept. try_emplace leaves the first row in place on a duplicate,
        // and the throw then discards the whole table.
        if (!table.try_emplace(fields[0], std::move(types)).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            fields[0]);
    }
    return table;
}

void SystemFile::WriteAllText(const std::string& path, const std::string& contents) {
    // Binary mode keeps line feeds as they are on every platform, and trunc replaces earlier
    // contents.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw System::IOException("Could not write " + path);
    file << contents;
}

std::string AssemblyQualifiedNameResolver::GetCorrectQualifiedNameFor(const std::string& oldQualifiedName) {
    const std::string fullName = StateClass::FullNameOf(oldQualifiedName);
    const StateClass* kept = nullptr;
    for (const auto& [featureType, types] : map_->GetCustomDataTypes()) {
        for (const StateClass* candidate : {&types.FeatureInstanceCustomData, &types.FeatureTypeCustomData}) {
            // An unset class has an empty full name, so without the first test it would match an
            // old name that is empty too.
            if (candidate->AssemblyQualifiedName.empty() || candidate->FullName() != fullName) continue;
            // The first match wins, and later ones need only agree on the assembly: "N.A, One,
            // Version=1" and "N.A, One, Version=2" pass, while "N.A, One" and "N.A, Two" throw.
            if (kept == nullptr) {
                kept = candidate;
            } else if (kept->AssemblyName() != candidate->AssemblyName()) {
                throw System::InvalidOperationException(
                    "Type '" + fullName + "' found in multiple assemblies: " + kept->AssemblyName() + ", " +
                    candidate->AssemblyName());
            }
        }
    }
    return kept ? kept->AssemblyQualifiedName : oldQualifiedName;
}

} // namespace KorvaneModules::FeatureManager
