/*
 * Builds CSV text from a column table and a callback that yields the address of each record.
 * WriteCSV walks rows and columns, and AppendCell finds a getter that can turn each member into
 * text.
 */
#include "boot/csv/CSVWriter.h"

#include "boot/csv/CSVExceptions.h"

namespace KorvaneModules::CSV::Detail {

namespace {

void AppendCell(std::string& text, const void* record, const PropertyInfo& info,
                ICSVParamValueGetterRegistry& valueGetterRegistry, IPropertyFactory& propertyFactory,
                std::string& cell) {
    // An absent value leaves its cell empty. This comes before the getters because they are told
    // the underlying type and would otherwise meet an empty any.
    if (info.IsNullable && !info.Get(record).has_value()) return;
    // Getters only read: the record stays untouched.
    const std::unique_ptr<IProperty> property =
        propertyFactory.Create(info.EffectiveType(), const_cast<void*>(record), info);
    // The first getter that accepts the property wins. The cell string is reused between calls, so
    // a getter must replace its content rather than append to it.
    for (const auto& getter : valueGetterRegistry.ValueGetters()) {
        if (getter->TryGet(*property, cell)) {
            text += cell;
            return;
        }
    }
    throw CSVUnsupportedException("CSVWriter does not support type '" + info.DeclaredType.Name + "'");
}

} // namespace

std::string MakeHeaders(const std::vector<PropertyInfo>& properties) {
    std::string headers;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (i > 0) headers += ',';
        headers += properties[i].Attribute.Name;
    }
    return headers;
}

std::string WriteCSV(const std::vector<PropertyInfo>& properties, const std::string& headers,
                     ICSVParamValueGetterRegistry& valueGetterRegistry, IPropertyFactory& propertyFactory,
                     std::size_t count, const std::function<const void*(std::size_t)>& record) {
    std::string text;
    // No records gives an empty text, without even the headers. Otherwise each line ends in a
    // newline, the last one too: columns A and B with one record of 1 and an absent value give
    // "A,B\n1,\n".
    if (count == 0) return text;
    text += headers;
    text += '\n';
    std::string cell;
    for (std::size_t r = 0; r < count; ++r) {
        const void* object = record(r);
        for (std::size_t i = 0; i < properties.size(); ++i) {
            if (i > 0) text += ',';
            AppendCell(text, object, properties[i], valueGetterRegistry, propertyFactory, cell);
        }
        text += '\n';
    }
    return text;
}

} // namespace KorvaneModules::CSV::Detail
