/*
 * Checks that lists of records turn into CSV text and back, and pins the exact text of the errors
 * on the way. Record types describe themselves through CSVProperties, which ties members to column
 * names; readers and writers come from the composer's factories, and cells are converted through
 * its two registries. Read and Write make a new reader or writer on each call, while the composer
 * lives for one test, so a converter registered in a test serves the later calls of that test
 * alone.
 */
#include "boot/csv/CSVExceptions.h"
#include "boot/csv/CSVSystemComposer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Fixture {

enum class Rarity { Common = 0, VeryRare = 2, Rare = 1 };

} // namespace Fixture

// Placed before Item, since a specialization has to be declared before its first use, and outside
// the anonymous namespace, which does not enclose the template's own namespace.
template <> struct KorvaneModules::CSV::CSVEnumNames<Fixture::Rarity> {
    // Appears as the type name in the error for an unknown enumeration cell.
    static constexpr std::string_view TypeName = "Rarity";
    // Listed out of value order on purpose: an empty cell takes the lowest value.
    static constexpr std::array Values = {std::pair{Fixture::Rarity::VeryRare, std::string_view("VeryRare")},
                                          std::pair{Fixture::Rarity::Common, std::string_view("Common")},
                                          std::pair{Fixture::Rarity::Rare, std::string_view("Rare")}};
};

namespace {

using namespace KorvaneModules::CSV;
using Fixture::Rarity;

// Several defaults differ from what an empty cell gives, such as Rare against Common, so a test
// can tell a column left alone from one that was read as empty.
struct Item {
    std::string name = "unnamed";
    std::int32_t count = 7;
    Rarity rarity = Rarity::Rare;
    bool tradable = false;
    std::optional<std::int32_t> limit;
    std::string note = "keep";

    // The order here is the order of the columns on writing; reading goes by the names in the
    // header. A second argument of true lets a column be absent from the header without an error.
    static std::vector<PropertyInfo> CSVProperties() {
        return {Column(&Item::name, {"Name"}),         Column(&Item::count, {"Count"}),
                Column(&Item::rarity, {"Rarity"}),     Column(&Item::tradable, {"Tradable"}),
                Column(&Item::limit, {"Limit", true}), Column(&Item::note, {"Note", true})};
    }
    // Lets the round trip compare whole records, so a member added later is compared too.
    bool operator==(const Item&) const = default;
};

// Holds a list and an optional list, which can be written as text but not read back from it.
struct Tagged {
    std::string id;
    std::vector<std::string> tags;
    std::optional<std::vector<std::string>> aliases;

    static std::vector<PropertyInfo> CSVProperties() {
        return {Column(&Tagged::id, {"Id"}), Column(&Tagged::tags, {"Tags"}),
                Column(&Tagged::aliases, {"Aliases"})};
    }
};

// A double has no converter at first, so this type fails both ways until a test registers one.
struct Point {
    double x = 0;
    static std::vector<PropertyInfo> CSVProperties() { return {Column(&Point::x, {"X"})}; }
};

class CSVTest : public ::testing::Test {
protected:
    template <class T> std::vector<T> Read(std::string_view text) {
        return composer_.csvReaderFactory->Create<T>()->FromCSV(text);
    }
    template <class T> std::string Write(const std::vector<T>& records) {
        return composer_.csvWriterFactory->Create<T>()->ToCSV(records);
    }
    // Just E and types derived from it are caught, so any other exception escapes and fails the
    // test. If nothing is thrown, the fixed text at the end matches none of the expected messages.
    template <class E, class T> std::string ReadError(std::string_view text) {
        try {
            Read<T>(text);
        } catch (const E& error) {
            return error.what();
        }
        return "no error";
    }

    CSVSystemComposer composer_;
};

TEST_F(CSVTest, RecordsRoundTripThroughText) {
    const std::vector<Item> items = {{"sword", 3, Rarity::VeryRare, true, 5, "sharp"},
                                     {"", -12, Rarity::Common, false, std::nullopt, ""}};
    const std::string text = Write(items);
    // The second record ends in two empty cells, one for the absent limit and one for the empty
    // note. On reading, the note becomes empty and does not stay at its default, because a cell is
    // there.
    EXPECT_EQ(text, "Name,Count,Rarity,Tradable,Limit,Note\n"
                    "sword,3,VeryRare,True,5,sharp\n"
                    ",-12,Common,False,,\n");
    EXPECT_EQ(Read<Item>(text), items);
}

TEST_F(CSVTest, EveryLineEndIsAccepted) {
    // A CR LF pair has to count as one line end: an empty line makes a record of its own, so
    // counting two would give more than two items. The last line has no end and is still read.
    for (const char* end : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(end)));
        const std::string text =
            std::string("Name,Count,Rarity,Tradable") + end + "a,1,Rare,true" + end + "b,2,Common,FALSE";
        const auto items = Read<Item>(text);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].name, "a");
        EXPECT_EQ(items[1].count, 2);
        EXPECT_FALSE(items[1].tradable);
    }
}

TEST_F(CSVTest, EmptyTextAndEmptyListGiveNothing) {
    EXPECT_TRUE(Read<Item>("").empty());
    // Without records no header is written either, while a header without lines is read as an
    // empty list.
    EXPECT_EQ(Write<Item>({}), "");
    EXPECT_TRUE(Read<Item>("Name,Count,Rarity,Tradable\n").empty());
}

TEST_F(CSVTest, HeaderFaultsAreReportedTogether) {
    // Missing names come first, in the order of CSVProperties, then unknown ones; Limit and Note
    // are absent too but optional, so they go unmentioned. The extra parentheses stop the comma
    // between the template arguments from splitting the macro's arguments.
    EXPECT_EQ((ReadError<CSVParameterException, Item>("Name,Colour,Tradable\nx,red,true\n")),
              "CSV parameter exception:\n"
              "Property 'Count' is missing.\n"
              "Property 'Rarity' is missing.\n"
              "Property 'Colour' should not be included.\n");
    // Names match exactly: case and blanks count.
    EXPECT_EQ((ReadError<CSVParameterException, Item>("name,Count,Rarity,Tradable\n")),
              "CSV parameter exception:\n"
              "Property 'Name' is missing.\n"
              "Property 'name' should not be included.\n");
}

TEST_F(CSVTest, MissingOptionalColumnsAndShortLinesKeepConstructorValues) {
    // The header has another order than CSVProperties and the line has two cells for four columns,
    // so Tradable and Rarity are set while Count and Name keep their defaults.
    const auto items = Read<Item>("Tradable,Rarity,Count,Name\ntrue,Common\n");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].tradable);
    EXPECT_EQ(items[0].rarity, Rarity::Common);
    EXPECT_EQ(items[0].count, 7);
    EXPECT_EQ(items[0].name, "unnamed");
    EXPECT_EQ(items[0].note, "keep");
    EXPECT_FALSE(items[0].limit.has_value());
}

TEST_F(CSVTest, EmptyLineSetsItsFirstColumnFromAnEmptyCell) {
    // An empty line is one empty cell, not none: it is kept as a record and its Name turns from
    // unnamed into empty, while Count has no cell and stays at 7.
    const auto items = Read<Item>("Name,Count,Rarity,Tradable\na,1,Rare,true\n\nb,2,Rare,true\n");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].name, "");
    EXPECT_EQ(items[1].count, 7);
}

TEST_F(CSVTest, EnumerationCellsIgnoreSpacesAndCase) {
    struct Case {
        const char* cell;
        Rarity expected;
    };
    // Spaces are dropped inside the word as well as around it. The empty cell gives Common, value
    // 0, although VeryRare is listed first and the member's own default is Rare.
    for (const Case& c : {Case{"very rare", Rarity::VeryRare}, Case{" R A R E ", Rarity::Rare},
                          Case{"COMMON", Rarity::Common}, Case{"", Rarity::Common}}) {
        SCOPED_TRACE(c.cell);
        const auto items = Read<Item>(std::string("Rarity,Name,Count,Tradable\n") + c.cell + ",a,1,true\n");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].rarity, c.expected);
    }
    EXPECT_EQ((ReadError<CSVEnumException, Item>("Rarity,Name,Count,Tradable\nLegendary,a,1,true\n")),
              "Enum value Legendary is not found in enum of type 'Rarity");
}

TEST_F(CSVTest, BooleanCells) {
    for (const char* cell : {"true", "TRUE", " True "}) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(
            Read<Item>(std::string("Tradable,Name,Count,Rarity\n") + cell + ",a,1,\n").at(0).tradable);
    }
    // Any other word is an error and is not taken as false.
    EXPECT_EQ((ReadError<CSVBoolException, Item>("Tradable,Name,Count,Rarity\nyes,a,1,\n")),
              "Value 'yes' cannot be converted to a bool");
}

TEST_F(CSVTest, IntegerCells) {
    struct Case {
        const char* cell;
        std::int32_t expected;
    };
    // Covers blanks around the number, a plus sign and both ends of the 32-bit range. The lowest
    // value is written as a subtraction because 2147483648 does not fit a 32-bit int, and the
    // minus sign applies only after the literal has its type.
    for (const Case& c : {Case{"42", 42}, Case{" -7 ", -7}, Case{"+9", 9}, Case{"2147483647", 2147483647},
                          Case{"-2147483648", -2147483647 - 1}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(Read<Item>(std::string("Count,Name,Rarity,Tradable\n") + c.cell + ",a,,true\n").at(0).count,
                  c.expected);
    }
    // Text after the digits fails the cell, so 1x is not read as 1.
    EXPECT_EQ((ReadError<System::FormatException, Item>("Count,Name,Rarity,Tradable\n1x,a,,true\n")),
              "The input string '1x' was not in a correct format.");
    // Unlike an enumeration or an optional integer, a plain integer accepts no empty cell; it
    // becomes neither 0 nor the default 7.
    EXPECT_EQ((ReadError<System::FormatException, Item>("Count,Name,Rarity,Tradable\n,a,,true\n")),
              "The input string '' was not in a correct format.");
    // One above the largest value is well formed but out of range, so it gets the overflow error
    // and not the format error.
    EXPECT_EQ(
        (ReadError<System::OverflowException, Item>("Count,Name,Rarity,Tradable\n2147483648,a,,true\n")),
        "Value '2147483648' was either too large or too small for a 32-bit integer.");
}

TEST_F(CSVTest, NullableIntegerEmptyCellIsAbsentBothWays) {
    const auto items = Read<Item>("Name,Count,Rarity,Tradable,Limit\na,1,,true,\nb,1,,true,4\n");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].limit.has_value());
    EXPECT_EQ(items[1].limit, 4);
    // Writing uses all six columns, so the Note that was not in the input appears with its
    // default, and the empty Rarity cell comes back as Common. The absent limit is an empty cell
    // again.
    EXPECT_EQ(Write(items), "Name,Count,Rarity,Tradable,Limit,Note\n"
                            "a,1,Common,True,,keep\n"
                            "b,1,Common,True,4,keep\n");
}

TEST_F(CSVTest, CommaInTextIsWrittenUnchangedAndSplitsOnRead) {
    Item item;
    item.name = "salt,pepper";
    const std::string text = Write<Item>({item});
    // The name is written without quotes and so takes up two cells: salt, pepper, 7, Rare, False,
    // an empty limit and keep make seven.
    EXPECT_EQ(text, "Name,Count,Rarity,Tradable,Limit,Note\nsalt,pepper,7,Rare,False,,keep\n");
    // The comma opens a seventh cell, which no header column takes.
    EXPECT_EQ((ReadError<CSVParameterException, Item>(text)),
              "CSV parameter exception:\nLine 2 has 7 cells but the header has 6 columns.\n");
}

TEST_F(CSVTest, CellsBeyondTheHeaderFailTheWholeRead) {
    // Lines are counted with the header as 1, so the bad one is 3. The good line before it is not
    // returned, since the exception takes the place of the result.
    EXPECT_EQ(
        (ReadError<CSVParameterException, Item>("Name,Count,Rarity,Tradable\na,1,,true\nb,2,,true,extra\n")),
        "CSV parameter exception:\nLine 3 has 5 cells but the header has 4 columns.\n");
}

TEST_F(CSVTest, TextSequencesAreWrittenButNotRead) {
    const std::vector<Tagged> records = {{"a", {"x", "y"}, std::vector<std::string>{"z"}},
                                         {"b", {}, std::nullopt}};
    // A list is written in brackets with bars between its entries, so an empty list shows as []
    // and stays distinct from an absent one, which is an empty cell.
    EXPECT_EQ(Write(records), "Id,Tags,Aliases\na,[x|y],[z]\nb,[],\n");
    // The header alone is fine; the first line that reaches the column fails.
    EXPECT_TRUE(Read<Tagged>("Id,Tags,Aliases\n").empty());
    // The column order matters: the empty Aliases cell passes as absent, and it is the plain list
    // in Tags that fails, even on an empty cell.
    EXPECT_EQ((ReadError<CSVUnsupportedException, Tagged>("Id,Aliases,Tags\nb,,\n")),
              "CSVReader does not support type 'std::vector<std::string>'");
    // Here the optional column holds text, so it fails itself and the message names the optional
    // type. The line has no cell for Tags.
    EXPECT_EQ((ReadError<CSVUnsupportedException, Tagged>("Id,Aliases,Tags\nb,q\n")),
              "CSVReader does not support type 'std::optional<std::vector<std::string>>'");
}

TEST_F(CSVTest, UnsupportedTypesFailUntilAConverterIsRegistered) {
    EXPECT_EQ((ReadError<CSVUnsupportedException, Point>("X\n1.5\n")),
              "CSVReader does not support type 'double'");
    // ReadError serves reading alone, so the write error is caught by hand. ADD_FAILURE marks the
    // test as failed if nothing is thrown but lets it go on to the converters.
    try {
        Write<Point>({Point{}});
        ADD_FAILURE() << "writing a double should fail";
    } catch (const CSVUnsupportedException& error) {
        EXPECT_STREQ(error.what(), "CSVWriter does not support type 'double'");
    }

    struct DoubleSetter final : ICSVParamValueSetter {
        bool TrySet(IProperty& property, const std::string& value) override {
            // Returning false tells the caller that this setter does not handle the type, and the
            // property is left untouched.
            if (!property.Type().Is(typeid(double))) return false;
            property.SetValue(std::stod(value));
            return true;
        }
    };
    struct DoubleGetter final : ICSVParamValueGetter {
        bool TryGet(const IProperty& property, std::string& value) override {
            // Checked before the any_cast below, which throws if the value held is not a double.
            if (!property.Type().Is(typeid(double))) return false;
            value = std::to_string(std::any_cast<double>(property.GetValue()));
            return true;
        }
    };
    // Reading and writing have separate registries, so each direction needs its own converter.
    composer_.valueSetterRegistry->Register(std::make_shared<DoubleSetter>());
    composer_.valueGetterRegistry->Register(std::make_shared<DoubleGetter>());
    EXPECT_DOUBLE_EQ(Read<Point>("X\n1.5\n").at(0).x, 1.5);
    // std::to_string prints six decimals, so 2.25 comes out as 2.250000.
    EXPECT_EQ(Write<Point>({Point{2.25}}), "X\n2.250000\n");
}

} // namespace
