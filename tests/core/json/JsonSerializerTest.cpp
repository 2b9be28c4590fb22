/*
 * Tests the JSON serializer from end to end: records are written to text, read back and compared,
 * and bad input must fail in a set way. The first part declares enums and records, each described
 * to the serializer by a DescribeJson or DescribeJsonEnum function that gives names, bases and
 * type ids. The fixture then registers the Shape subclasses and clears the shared override
 * container before a test runs. The tests go from plain fields through enums, polymorphic values,
 * overrides and callbacks to raw JSON values and schema annotations.
 */
#include "core/json/JsonSerializer.h"

#include "core/json/SchemaAnnotations.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace JsonSerializerTest {

using namespace KorvaneModules::JSON;

namespace SerializerTest {

// The member named Unknown matters: a text that matches no member reads as it, so "Banana" gives
// 5. Plain has no such member and falls back to its zero value.
enum class Fruit { Apple = 0, Pear = 1, Unknown = 5 };
enum class Plain { A = 0, B = 1 };
enum class Bits { None = 0, One = 1, Two = 2 };
// The serializer's templates are declared before these functions and can find them only through
// the namespace of the described type, so a description must stay in the same namespace as its
// type.
void DescribeJsonEnum(EnumBuilder<Fruit>& e) {
    e.Member("Apple", Fruit::Apple).Member("Pear", Fruit::Pear).Member("Unknown", Fruit::Unknown);
}
void DescribeJsonEnum(EnumBuilder<Plain>& e) {
    e.Member("A", Plain::A).Member("B", Plain::B);
}
// Flags lets any number through, since a combination need not be a member: 7 stays 7 here, while
// Plain turns an undefined 7 into A.
void DescribeJsonEnum(EnumBuilder<Bits>& e) {
    e.Flags().Member("None", Bits::None).Member("One", Bits::One).Member("Two", Bits::Two);
}

struct Inner {
    std::int32_t n = 0;
};
void DescribeJson(RecordBuilder<Inner>& r) {
    r.Name("Tests.Inner").Field("n", &Inner::n);
}

// When null, name, maybe, maybeFruit and inner are left out of the text, while nullableInts is
// written as null. The omission options on tag and omittedInts reverse that default for their
// types.
struct Sample {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::int32_t count = 0;
    std::uint32_t u = 0;
    std::int64_t big = 0;
    float f = 0;
    double d = 0;
    bool flag = false;
    std::optional<std::int32_t> maybe;
    std::vector<std::int32_t> ints;
    std::optional<std::vector<std::int32_t>> nullableInts;
    std::optional<std::vector<std::int32_t>> omittedInts;
    std::map<std::string, double> scores;
    Fruit fruit = Fruit::Apple;
    Plain plain = Plain::A;
    Bits bits = Bits::None;
    std::optional<Fruit> maybeFruit;
    Engine::Color color;
    System::DateTime when;
    std::shared_ptr<Inner> inner;
    std::string text;
};
// Fields are written in the order they are added here, and the default-record test matches the
// whole text, so moving a line breaks it.
void DescribeJson(RecordBuilder<Sample>& r) {
    r.Name("Tests.Sample")
        .Field("name", &Sample::name)
        .Field("tag", &Sample::tag, NullOmissionOption::NeverOmitNull)
        .Field("count", &Sample::count)
        .Field("u", &Sample::u)
        .Field("big", &Sample::big)
        .Field("f", &Sample::f)
        .Field("d", &Sample::d)
        .Field("flag", &Sample::flag)
        .Field("maybe", &Sample::maybe)
        .Field("ints", &Sample::ints)
        .Field("nullableInts", &Sample::nullableInts)
        .Field("omittedInts", &Sample::omittedInts, NullOmissionOption::AlwaysOmitNull)
        .Field("scores", &Sample::scores)
        .Field("fruit", &Sample::fruit)
        .Field("plain", &Sample::plain)
        .Field("bits", &Sample::bits)
        .Field("maybeFruit", &Sample::maybeFruit)
        .Field("color", &Sample::color)
        .Field("when", &Sample::when)
        .Field("inner", &Sample::inner)
        .Field("text", &Sample::text);
}

// The virtual destructor makes the type polymorphic; dynamic_cast and typeid need that to see the
// run-time type behind a Shape pointer.
struct Shape {
    virtual ~Shape() = default;
    std::int32_t id = 0;
};
struct Circle : Shape {
    double r = 0;
};
struct Square : Shape {
    double side = 0;
};
// Neither Blob nor Tolerated has a type id. Tolerated opts out of the check and is written without
// a type key; Blob does not, so writing it in a list of Shape throws.
struct Blob : Shape {};
struct Tolerated : Shape {};
void DescribeJson(RecordBuilder<Shape>& r) {
    r.Name("Tests.Shape").Field("id", &Shape::id);
}
// The JsonType id is written under "_type_" and looked up again on reading. The base's fields come
// before the type's own, so id precedes r in the text.
void DescribeJson(RecordBuilder<Circle>& r) {
    r.Name("Tests.Circle").JsonType("circle").Base<Shape>().Field("r", &Circle::r);
}
void DescribeJson(RecordBuilder<Square>& r) {
    r.Name("Tests.Square").JsonType("square").Base<Shape>().Field("side", &Square::side);
}
void DescribeJson(RecordBuilder<Blob>& r) {
    r.Name("Tests.Blob").Base<Shape>();
}
void DescribeJson(RecordBuilder<Tolerated>& r) {
    r.Name("Tests.Tolerated").Base<Shape>().OmitValidatingPolymorphism();
}

struct Holder {
    std::shared_ptr<Shape> shape;
    std::vector<std::shared_ptr<Shape>> shapes;
};
void DescribeJson(RecordBuilder<Holder>& r) {
    r.Name("Tests.Holder").Field("shape", &Holder::shape).Field("shapes", &Holder::shapes);
}

// Two fields claim the key x, which makes every conversion tried on this type throw.
struct Dup {
    std::int32_t a = 0;
    std::int32_t b = 0;
};
void DescribeJson(RecordBuilder<Dup>& r) {
    r.Name("Tests.Dup").Field("x", &Dup::a).Field("x", &Dup::b);
}

// doubled is computed in PreSerialize, so its written value is right only if that runs before the
// fields are read. posts is not a described field; it counts the PostDeserialize calls.
struct WithCallbacks : IJsonSerializationCallback {
    std::int32_t value = 0;
    std::int32_t doubled = 0;
    int posts = 0;
    void PreSerialize() override { doubled = value * 2; }
    void PostDeserialize() override { ++posts; }
};
void DescribeJson(RecordBuilder<WithCallbacks>& r) {
    r.Name("Tests.WithCallbacks")
        .Field("value", &WithCallbacks::value)
        .Field("doubled", &WithCallbacks::doubled);
}

struct WithRaw {
    MiniJSONValue raw;
};
void DescribeJson(RecordBuilder<WithRaw>& r) {
    r.Name("Tests.WithRaw").Field("raw", &WithRaw::raw);
}

// Has no description, so a registered override encoder is the only way to write it.
struct OnlyOverride {
    int v = 0;
};

} // namespace SerializerTest

namespace {

using namespace SerializerTest;

class JsonSerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reading a "_type_" key finds only registered types. This runs again before each test, so
        // registering a type twice must be harmless: SchemaAnnotations expects each child listed
        // once.
        JsonTypes::Register<Circle>();
        JsonTypes::Register<Square>();
        JsonTypes::Register<Blob>();
        JsonTypes::Register<Tolerated>();
        JsonSerializer::RegisterOverrideEncoders(nullptr);
    }
    // The container outlives the test that installs it, so without this reset its encoders would
    // still answer in code that runs later.
    void TearDown() override { JsonSerializer::RegisterOverrideEncoders(nullptr); }
};

TEST_F(JsonSerializerTest, DefaultRecordFollowsTheOmissionRules) {
    Sample s;
    // Null name, maybe, omittedInts, maybeFruit and inner are absent, tag and nullableInts are
    // null, and zeros, empty lists and empty text are still written. Enums are written as numbers.
    EXPECT_EQ(
        JsonSerializer::Encode(s),
        R"({"tag":null,"count":0,"u":0,"big":0,"f":0,"d":0,"flag":false,"ints":[],"nullableInts":null,)"
        R"("scores":{},"fruit":0,"plain":0,"bits":0,"color":"00000000","when":"01/01/0001 00:00:00","text":""})");
}

TEST_F(JsonSerializerTest, FullRecordRoundTrips) {
    Sample s;
    s.name = "n\"ame";
    s.tag = "t";
    s.count = -7;
    s.u = 4000000000u;
    // This is 2^53 + 1, which a double cannot hold; it comes back intact only if the number never
    // passes through one.
    s.big = 9007199254740993;
    s.f = 0.1f;
    s.d = 2.5;
    s.flag = true;
    s.maybe = 3;
    s.ints = {1, 2};
    // Empty but not null: it must come back as an empty list, not as an absent one.
    s.nullableInts = std::vector<std::int32_t>{};
    s.scores = {{"a", 1.5}};
    s.fruit = Fruit::Pear;
    s.maybeFruit = Fruit::Unknown;
    // Channels are written as two hex digits each in the order red, green, blue, alpha, hence
    // "FF0000FF".
    s.color = Engine::Color(1, 0, 0, 1);
    s.when = System::DateTime(2024, 3, 7, 14, 5, 9);
    s.inner = std::make_shared<Inner>(Inner{42});
    s.text = "x";
    std::string text = JsonSerializer::Encode(s);
    auto back = JsonSerializer::Decode<Sample>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, s.name);
    EXPECT_EQ(back->count, -7);
    EXPECT_EQ(back->u, 4000000000u);
    EXPECT_EQ(back->big, 9007199254740993);
    EXPECT_EQ(back->f, 0.1f);
    EXPECT_EQ(back->maybe, 3);
    EXPECT_EQ(back->ints, s.ints);
    EXPECT_EQ(back->nullableInts, s.nullableInts);
    EXPECT_EQ(back->scores, s.scores);
    EXPECT_EQ(back->fruit, Fruit::Pear);
    EXPECT_EQ(back->maybeFruit, Fruit::Unknown);
    EXPECT_EQ(back->color.r, 1.0f);
    EXPECT_EQ(back->color.a, 1.0f);
    EXPECT_EQ(back->when, s.when);
    ASSERT_NE(back->inner, nullptr);
    EXPECT_EQ(back->inner->n, 42);
    EXPECT_NE(text.find(R"("color":"FF0000FF")"), std::string::npos);
    EXPECT_NE(text.find(R"("when":"03/07/2024 14:05:09")"), std::string::npos);
}

TEST_F(JsonSerializerTest, AbsentAndMalformedTextDecodeToAbsent) {
    // Broken text is no error for a class type: Decode returns null, just as for a literal null.
    for (const char* text : {"null", "", "{\"count\":", "[1,2]x"})
        EXPECT_EQ(JsonSerializer::Decode<Sample>(text), nullptr) << text;
    std::shared_ptr<Sample> none;
    EXPECT_EQ(JsonSerializer::Encode(none), "null");
    // A plain integer has no null to return, so the same input throws instead.
    EXPECT_THROW(JsonSerializer::Decode<std::int32_t>("null"), System::NullReferenceException);
}

TEST_F(JsonSerializerTest, PrimitiveValuesFromTables) {
    // Text that is not wholly a number gives 0, so "12abc" is not cut to 12. Fractions round to
    // the nearest integer and halves go to the even one: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2. A null reads as 0 for big, though flag throws on it.
    struct Case {
        const char* json;
        std::int32_t count;
        std::int64_t big;
    } cases[] = {
        {R"({"count":"12abc"})", 0, 0},
        {R"({"count":"42"})", 42, 0},
        {R"({"count":2.5})", 2, 0},
        {R"({"count":3.5})", 4, 0},
        {R"({"count":-2.5})", -2, 0},
        {R"({"big":5})", 0, 5},
        {R"({"big":9007199254740993})", 0, 9007199254740993},
        {R"({"big":null})", 0, 0},
    };
    for (const auto& c : cases) {
        auto s = JsonSerializer::Decode<Sample>(c.json);
        ASSERT_NE(s, nullptr) << c.json;
        EXPECT_EQ(s->count, c.count) << c.json;
        EXPECT_EQ(s->big, c.big) << c.json;
    }
    // Scalars convert to text for a string field, and true becomes "True" with a capital.
    EXPECT_EQ(JsonSerializer::Decode<Sample>(R"({"name":true})")->name, "True");
    EXPECT_EQ(JsonSerializer::Decode<Sample>(R"({"name":2.5})")->name, "2.5");
    EXPECT_EQ(JsonSerializer::Decode<Sample>(R"({"ints":[1,2.5]})")->ints, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(JsonSerializerTest, ValuesOfTheWrongKindFailTheConversion) {
    // Too large for 32 bits in both cases, but the exception differs: an integer literal of this
    // size fails as the wrong kind, while 3e9 is converted and found to exceed 2147483647.
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"count":9007199254740993})"),
                 System::InvalidCastException);
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"count":3e9})"), System::OverflowException);
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"u":-1})"), System::OverflowException);
    // Unlike numbers, booleans are not parsed from text.
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"flag":"true"})"), System::InvalidCastException);
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"flag":null})"), System::NullReferenceException);
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"when":"not a date"})"), System::FormatException);
    // A null element in a list of integers fails with another exception than the null for flag
    // above.
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"ints":[1,null]})"), System::ArgumentNullException);
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"inner":5})"), System::InvalidCastException);
    EXPECT_THROW(JsonSerializer::Decode<Sample>(R"({"fruit":null})"), System::NullReferenceException);
}

TEST_F(JsonSerializerTest, NonFiniteNumbersAreWrittenAsZero) {
    Sample s;
    // JSON has no notation for NaN or infinity, so writing them as they are would give text that
    // no reader accepts.
    s.f = NAN;
    s.d = -INFINITY;
    std::string text = JsonSerializer::Encode(s);
    EXPECT_NE(text.find(R"("f":0,"d":0,)"), std::string::npos);
}

TEST_F(JsonSerializerTest, ColoursFromText) {
    // A leading "#" or "0x" is dropped. Six digits leave alpha at 1, eight set it, and whatever
    // follows the eighth is ignored: in "00FF0080extra" alpha is 0x80, 128 / 255. Fewer than six
    // digits or a wrong digit give all zeros, not an exception.
    struct Case {
        const char* text;
        Engine::Color expected;
    } cases[] = {
        {"#FF0000", Engine::Color(1, 0, 0, 1)},  {"0xFF0000FF", Engine::Color(1, 0, 0, 1)},
        {"ff0000ff", Engine::Color(1, 0, 0, 1)}, {"FFF", Engine::Color(0, 0, 0, 0)},
        {"GG0000FF", Engine::Color(0, 0, 0, 0)}, {"00FF0080extra", Engine::Color(0, 1, 0, 128.0f / 255.0f)},
    };
    for (const auto& c : cases) {
        Engine::Color got = ColorEncoder::StringToColor(c.text);
        EXPECT_EQ(got.r, c.expected.r) << c.text;
        EXPECT_EQ(got.g, c.expected.g) << c.text;
        EXPECT_EQ(got.b, c.expected.b) << c.text;
        EXPECT_EQ(got.a, c.expected.a) << c.text;
    }
    // Channels are clamped to 0..1 before scaling: 2 gives FF and -1 gives 00. 0.5 * 255 is 127.5,
    // which rounds to 128, or 80 in hex.
    EXPECT_EQ(ColorEncoder().Encode(Engine::Color(2.0f, -1.0f, 0.5f, 1.0f)), Value("FF0080FF"));
}

TEST_F(JsonSerializerTest, EnumerationsByNumberAndName) {
    struct Case {
        const char* json;
        Fruit fruit;
        Plain plain;
        Bits bits;
    } cases[] = {
        {R"({"fruit":"Pear"})", Fruit::Pear, Plain::A, Bits::None},
        {R"({"fruit":1})", Fruit::Pear, Plain::A, Bits::None},
        {R"({"fruit":"Banana"})", Fruit::Unknown, Plain::A, Bits::None},    // falls back to "Unknown"
        {R"({"fruit":"pear"})", Fruit::Unknown, Plain::A, Bits::None},      // names are case-sensitive
        {R"({"plain":"C","fruit":0})", Fruit::Apple, Plain::A, Bits::None}, // absent: the zero value
        {R"({"plain":7})", Fruit::Apple, Plain::A, Bits::None},             // undefined number
        {R"({"bits":7})", Fruit::Apple, Plain::A, static_cast<Bits>(7)},    // any number for flags
        {R"({"plain":"B"})", Fruit::Apple, Plain::B, Bits::None},
    };
    for (const auto& c : cases) {
        auto s = JsonSerializer::Decode<Sample>(c.json);
        ASSERT_NE(s, nullptr) << c.json;
        EXPECT_EQ(s->fruit, c.fruit) << c.json;
        EXPECT_EQ(s->plain, c.plain) << c.json;
        EXPECT_EQ(s->bits, c.bits) << c.json;
    }
    // An optional enum takes a null as no value, where the plain fruit field throws.
    EXPECT_EQ(JsonSerializer::Decode<Sample>(R"({"maybeFruit":null})")->maybeFruit, std::nullopt);
}

TEST_F(JsonSerializerTest, TypeKeyAtTheTopButNotInTables) {
    Circle c;
    c.id = 1;
    c.r = 2;
    EXPECT_EQ(JsonSerializer::Encode(c), R"({"_type_":"circle","id":1,"r":2})");
    // The table form of the same object must lack the type key that the text form carries.
    auto table = JsonSerializer::ObjectToHashtable(c);
    ASSERT_TRUE(table.has_value());
    EXPECT_FALSE(table->ContainsKey("_type_"));
    // The pointer's static type is Shape, yet the square's id and fields are written, because the
    // run-time type decides.
    std::shared_ptr<Shape> behindBase = std::make_shared<Square>();
    EXPECT_EQ(JsonSerializer::Encode(behindBase), R"({"_type_":"square","id":0,"side":0})");
    // A list encodes to an array, which cannot be handed out as a table.
    EXPECT_THROW(JsonSerializer::ObjectToHashtable(std::vector<int>{1}), System::InvalidCastException);
}

TEST_F(JsonSerializerTest, PolymorphicPropertiesAndLists) {
    Holder h;
    h.shape = std::make_shared<Circle>();
    // Four cases in one list: a subclass with an id, a null, the declared type itself, which needs
    // no id, and a subclass excused from having one.
    h.shapes = {std::make_shared<Square>(), nullptr, std::make_shared<Shape>(),
                std::make_shared<Tolerated>()};
    std::string text = JsonSerializer::Encode(h);
    EXPECT_EQ(
        text,
        R"({"shape":{"_type_":"circle","id":0,"r":0},"shapes":[{"_type_":"square","id":0,"side":0},null,)"
        R"({"id":0},{"id":0}]})"); // no id on either side: no type key
    auto back = JsonSerializer::Decode<Holder>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(dynamic_cast<Circle*>(back->shape.get()), nullptr);
    ASSERT_EQ(back->shapes.size(), 4u);
    EXPECT_NE(dynamic_cast<Square*>(back->shapes[0].get()), nullptr);
    EXPECT_EQ(back->shapes[1], nullptr);
    // typeid reports the run-time type when given a reference to a polymorphic object, so this
    // shows that a plain Shape was built.
    const Shape& plain = *back->shapes[2];
    EXPECT_EQ(typeid(plain), typeid(Shape));
    ASSERT_NE(back->shapes[3], nullptr);
    const Shape& tolerated = *back->shapes[3];
    EXPECT_EQ(typeid(tolerated), typeid(Shape)); // read back as the declared type
    // A type key that is present but null gives a null pointer, not a plain Shape.
    EXPECT_EQ(JsonSerializer::Decode<Holder>(R"({"shape":{"_type_":null}})")->shape, nullptr);

    h.shapes = {std::make_shared<Blob>()};
    // Writing the Blob as {"id":0} would lose its type without a sign, so it must throw. FAIL
    // records a failure and returns, without an exception for the catch below to take.
    try {
        JsonSerializer::Encode(h);
        FAIL() << "a subclass without a type id in a list must not be written";
    } catch (const JsonException& e) {
        EXPECT_STREQ(
            e.what(),
            "Attempting to serialize a derived class without a JsonType attribute or JsonOmitValidation "
            "attribute! This will break during deserialization.");
    }
}

TEST_F(JsonSerializerTest, TypeKeysOnReading) {
    // With both keys present "$type" wins, so this is a circle and r is read into it.
    auto both = JsonSerializer::Decode<Holder>(R"({"shape":{"_type_":"square","$type":"circle","r":3}})");
    ASSERT_NE(both, nullptr);
    auto* circle = dynamic_cast<Circle*>(both->shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->r, 3);
    // An id that matches no registered type makes the property null; it does not fall back to
    // Shape, and the holder itself is still read.
    auto unknown = JsonSerializer::Decode<Holder>(R"({"shape":{"_type_":"triangle","id":1}})");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->shape, nullptr);
    // The id is registered here, but a Square cannot be returned through a Circle pointer, so the
    // result is null.
    EXPECT_EQ(JsonSerializer::Decode<Circle>(R"({"$type":"square"})"), nullptr); // not a Circle
    auto top = JsonSerializer::Decode<Shape>(R"({"_type_":"square","side":4})");
    ASSERT_NE(dynamic_cast<Square*>(top.get()), nullptr);
    EXPECT_EQ(static_cast<Square&>(*top).side, 4);
}

TEST_F(JsonSerializerTest, DuplicateKeysFailEveryConversionOfTheType) {
    // Twice, because the error must return on the second use as well and not only when the type is
    // first examined.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            JsonSerializer::Encode(Dup{});
            FAIL();
        } catch (const DuplicateSerializableNameException& e) {
            EXPECT_STREQ(e.what(), "Type: Tests.Dup contains duplicate keys for: x");
        }
    }
    EXPECT_THROW(JsonSerializer::Decode<Dup>(R"({"x":1})"), DuplicateSerializableNameException);
}

TEST_F(JsonSerializerTest, OverridesByExactTypeAtTheTopOnly) {
    auto container = std::make_shared<OverrideMethodsContainer>();
    // Entries match the exact type: a Circle uses its own encoder below, and a Square does not
    // pick up this one from its base.
    container->AddEncoder<Shape>([](const Shape&) { return Value(Hashtable{{"base", Value(true)}}); });
    container->AddEncoder<Circle>([](const Circle& c) { return Value(Hashtable{{"circle", Value(c.r)}}); });
    // Ignores its input and returns 99, a value that "{}" could not produce, which shows that the
    // decoder ran.
    container->AddDecoder<Circle>([](const Value&) {
        auto c = std::make_shared<Circle>();
        c->r = 99;
        return c;
    });
    container->AddEncoder<OnlyOverride>([](const OnlyOverride& o) { return Value(o.v); });
    JsonSerializer::RegisterOverrideEncoders(container);

    Circle c;
    c.r = 1;
    EXPECT_EQ(JsonSerializer::Encode(c), R"({"circle":1})");
    EXPECT_EQ(JsonSerializer::Encode(Square{}),
              R"({"_type_":"square","id":0,"side":0})"); // base entry unused
    Holder h;
    // Held inside another record, the circle is written from its description and the override for
    // Circle is not asked.
    h.shape = std::make_shared<Circle>();
    EXPECT_EQ(JsonSerializer::Encode(h),
              R"({"shape":{"_type_":"circle","id":0,"r":0},"shapes":[]})"); // nested: reflection
    EXPECT_EQ(JsonSerializer::Decode<Circle>("{}")->r, 99);
    EXPECT_EQ(JsonSerializer::Encode(OnlyOverride{7}), "7");

    JsonSerializer::RegisterOverrideEncoders(
        std::make_shared<NullOverrideMethodsContainer>()); // replaces, no merge
    EXPECT_EQ(JsonSerializer::Encode(c), R"({"_type_":"circle","id":0,"r":1})");
    // With the first container gone nothing knows how to write this type, so it throws where it
    // gave "7" before.
    EXPECT_THROW(JsonSerializer::Encode(OnlyOverride{7}), JsonException);
}

TEST_F(JsonSerializerTest, ApplyHashtableLeavesTheRecordWholeOnFailure) {
    Sample s;
    s.count = 1;
    s.name = "keep";
    // count and name are good and come before flag, which fails. If fields were stored one by one,
    // count would already be 5 when the exception leaves.
    auto bad = JsonText::Read(R"({"count":5,"name":"changed","flag":"no"})");
    EXPECT_THROW(JsonSerializer::ApplyHashtableToObject(s, *bad->AsObject()), System::InvalidCastException);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.name, "keep");

    // old matches no field of Sample and must be ignored, not refused.
    auto good = JsonText::Read(R"({"count":5,"old":1})");
    JsonSerializer::ApplyHashtableToObject(s, *good->AsObject());
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(s.name, "keep"); // keys not in the table keep their values

    std::shared_ptr<Shape> shape = std::make_shared<Circle>();
    // AsObject points into the temporary that Read returns, which lives until the end of this
    // statement; the pointer must not be kept beyond it.
    JsonSerializer::ApplyHashtableToObject(*shape, *JsonText::Read(R"({"r":2,"id":3})")->AsObject());
    EXPECT_EQ(static_cast<Circle&>(*shape).r, 2); // the run-time type's fields
    EXPECT_EQ(shape->id, 3);
}

TEST_F(JsonSerializerTest, CallbacksRunAroundTheReflectionRoad) {
    WithCallbacks w;
    w.value = 4;
    // doubled was 0 until this call, so 8 shows that PreSerialize ran before the fields were
    // written.
    EXPECT_EQ(JsonSerializer::Encode(w), R"({"value":4,"doubled":8})");
    auto back = JsonSerializer::Decode<WithCallbacks>(R"({"value":1})");
    EXPECT_EQ(back->posts, 1);
    // Applying a table counts as reading too, so the callback runs again on the same object and
    // posts goes from 1 to 2.
    JsonSerializer::ApplyHashtableToObject(*back, Hashtable{{"value", Value(2.0)}});
    EXPECT_EQ(back->posts, 2);
    EXPECT_EQ(back->value, 2);
}

TEST_F(JsonSerializerTest, ListHelpers) {
    // A null list gives an empty vector, whereas the opposite helper below turns an absent vector
    // into no list at all.
    EXPECT_TRUE(JsonSerializer::ArrayListToGenericList<std::int32_t>(nullptr).empty());
    // The null element keeps its place as a null pointer, so positions in the vector match those
    // in the JSON list.
    auto list = JsonSerializer::ArrayListToGenericList<std::shared_ptr<Inner>>(
        *JsonText::Read(R"([{"n":1},null,{"n":2}])")->AsArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->n, 1);
    EXPECT_EQ(list[1], nullptr);
    auto array = JsonSerializer::GenericListToArrayList(std::vector<std::string>{"a", "b"});
    ASSERT_TRUE(array.has_value());
    EXPECT_EQ(*array, (ArrayList{Value("a"), Value("b")}));
    EXPECT_FALSE(JsonSerializer::GenericListToArrayList(std::optional<std::vector<int>>()).has_value());
}

TEST_F(JsonSerializerTest, RawJsonValues) {
    // A lone table counts as a list of one, so asking for its values gives a single Inner. A
    // scalar is neither list nor table and gives no result.
    MiniJSONValue one(Value(Hashtable{{"n", Value(3.0)}}));
    auto values = one.GetValuesAsIEnumerable<std::shared_ptr<Inner>>();
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ((*values)[0]->n, 3);
    EXPECT_FALSE(MiniJSONValue(Value(1.0)).GetValuesAsIEnumerable<std::int32_t>().has_value());

    // Nested content keeps its shape and passes through reading and writing unchanged.
    auto decoded = JsonSerializer::Decode<WithRaw>(R"({"raw":[1,{"a":2}]})");
    EXPECT_EQ(JsonSerializer::Encode(*decoded), R"({"raw":[1,{"a":2}]})");
    try {
        // A default MiniJSONValue holds nothing. It can exist but not be written, and its message
        // differs from the one for a value of the wrong kind.
        JsonSerializer::Encode(WithRaw{});
        FAIL();
    } catch (const JsonException& e) {
        EXPECT_STREQ(e.what(), "MiniJsonValue data cannot be null");
    }
    try {
        JsonSerializer::Encode(WithRaw{MiniJSONValue(Value("text"))});
        FAIL();
    } catch (const JsonException& e) {
        EXPECT_STREQ(e.what(), "MiniJsonValue expects data to be either ArrayList or Hashtable");
    }
}

TEST_F(JsonSerializerTest, SchemaAnnotations) {
    ConfigSchema::SchemaEnumAttribute schemaEnum("levels");
    EXPECT_EQ(schemaEnum.EnumIdentifier, "levels");
    EXPECT_FALSE(schemaEnum.Autocomplete);
    try {
        // The check is in the constructor, so building the temporary is enough to throw.
        ConfigSchema::PlatformAttribute(std::vector<ConfigSchema::PlatformAttribute::Platform>{});
        FAIL();
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Amount of platforms can not be 0!");
    }
    try {
        ConfigSchema::DevelopmentStateAttribute(
            std::vector<ConfigSchema::DevelopmentStateAttribute::DevelopmentState>{});
        FAIL();
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Amount of developmentStates can not be 0!");
    }
    // The cast gives the null the type of a pointer to a vector, so it reaches that constructor.
    EXPECT_THROW(ConfigSchema::StringEnumAttribute(static_cast<const std::vector<std::string>*>(nullptr)),
                 System::ArgumentNullException);

    // All four subclasses are registered, but just the two with a JsonType id are listed. The
    // strings are the type names without "Tests.", not the ids "circle" and "square".
    ConfigSchema::PolymorphismEnabledAttribute shapes(TypeOf<Shape>().record());
    EXPECT_EQ(shapes.GetChildTypesAsStrings(), (std::vector<std::string>{"Circle", "Square"}));
    ConfigSchema::PolymorphismEnabledAttribute circles(TypeOf<Circle>().record());
    EXPECT_TRUE(circles.GetChildTypesAsStrings().empty()); // the base itself is never listed
}

} // namespace

} // namespace JsonSerializerTest
