/*
 * Parses CSV text into records that the caller supplies through a callback. ReadCSV takes the
 * first line as the header, matches its names to properties, and then splits each further line and
 * passes its cells by column to SetCell, which tries the registered setters in order. Commas
 * always separate cells, and quotation marks have no special meaning. Layout errors throw
 * CSVParameterException; conversion errors come from the setters.
 */
#include "boot/csv/CSVReader.h"

#include "boot/csv/CSVExceptions.h"

namespace KorvaneModules::CSV::Detail {

namespace {

// Line ends are "\n", "\r" or "\r\n"; a final line end opens no further line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line) {
        if (position_ >= text_.size()) return false;
        std::size_t end = text_.find_first_of("\r\n", position_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(position_, end - position_);
        position_ = end + 1;
        // A "\r\n" pair is one line end: in "a\r\nb" the break is at 1, so position_ moves to 2
        // and then to 3, where b starts.
        if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++position_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Yields one cell more than there are commas: "a,,b" gives a, an empty cell and b, and an empty
// line gives one empty cell.
void Split(std::string_view line, std::vector<std::string>& cells) {
    cells.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// The property index of each header column.
std::vector<std::size_t> MatchHeader(const std::vector<std::string>& header,
                                     const std::vector<PropertyInfo>& properties) {
    std::vector<std::size_t> columns;
    std::vector<bool> missing(properties.size(), true);
    std::vector<std::string> extra;
    for (const std::string& cell : header) {
        // properties.size() stands for no match. Since such a header throws below, the returned
        // indexes are all valid.
        std::size_t match = properties.size();
        for (std::size_t i = 0; i < properties.size() && match == properties.size(); ++i)
            if (properties[i].Attribute.Name == cell) match = i;
        if (match == properties.size())
            extra.push_back(cell);
        else
            missing[match] = false;
        columns.push_back(match);
    }
    // Problems are gathered first so that a single exception names every missing and surplus
    // column.
    std::string problems;
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (missing[i] && !properties[i].Attribute.IsOptional)
            problems += "Property '" + properties[i].Attribute.Name + "' is missing.\n";
    for (const std::string& cell : extra)
        problems += "Property '" + cell + "' should not be included.\n";
    if (!problems.empty()) throw CSVParameterException("CSV parameter exception:\n" + problems);
    return columns;
}

void SetCell(void* record, const PropertyInfo& info, const std::string& cell,
             ICSVParamValueSetterRegistry& valueSetterRegistry, IPropertyFactory& propertyFactory) {
    // An empty cell gives a nullable property an empty value here, before any setter sees it.
    if (info.IsNullable && cell.empty()) {
        info.Set(record, std::any{});
        return;
    }
    const std::unique_ptr<IProperty> property = propertyFactory.Create(info.EffectiveType(), record, info);
    for (const auto& setter : valueSetterRegistry.ValueSetters())
        if (setter->TrySet(*property, cell)) return;
    throw CSVUnsupportedException("CSVReader does not support type '" + info.DeclaredType.Name + "'");
}

} // namespace

void ReadCSV(std::string_view text, const std::vector<PropertyInfo>& properties,
             ICSVParamValueSetterRegistry& valueSetterRegistry, IPropertyFactory& propertyFactory,
             const std::function<void*()>& addRecord) {
    LineReader lines(text);
    std::string_view line;
    // Empty text has no header and adds no records, without an error.
    if (!lines.Next(line)) return;
    std::vector<std::string> cells;
    Split(line, cells);
    const std::vector<std::size_t> columns = MatchHeader(cells, properties);
    std::size_t lineNumber = 1;
    while (lines.Next(line)) {
        ++lineNumber;
        Split(line, cells);
        // Checked before addRecord, so an overlong line adds no record. A shorter line is allowed
        // and leaves the remaining columns' properties unset.
        if (cells.size() > columns.size())
            throw CSVParameterException("CSV parameter exception:\nLine " + std::to_string(lineNumber) +
                                        " has " + std::to_string(cells.size()) +
                                        " cells but the header has " + std::to_string(columns.size()) +
                                        " columns.\n");
        // The pointer is used only for this line's cells, not after the next addRecord call.
        void* record = addRecord();
        for (std::size_t i = 0; i < cells.size(); ++i)
            SetCell(record, properties[columns[i]], cells[i], valueSetterRegistry, propertyFactory);
    }
}

} // namespace KorvaneModules::CSV::Detail
