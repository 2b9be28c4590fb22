/*
 * Tests how an instantiator turns a template into a live instance and fills its properties. A host
 * object carries the template, a JSON text of parameters and named object references; waking it,
 * or calling CreateInstance, builds the instance beneath it and applies these to the properties
 * registered for Widget. Most tests set up an inactive host, activate it and read the Widget back.
 * The remaining ones check colour texts and the search for tags in a hierarchy.
 */
#include "core/instantiator/Instantiator.h"

#include "core/assets/TypeQuery.h"
#include "core/instantiator/EmbeddedPrefabs.h"
#include "core/instantiator/InstantiatorColor.h"
#include "core/instantiator/InstantiatorProperties.h"
#include "core/instantiator/InstantiatorStripping.h"
#include "core/instantiator/InstantiatorTraits.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"

#include <gtest/gtest.h>

namespace InstantiatorTest {

// The values are separate bits, so that a text naming several members can be combined into one
// value.
enum class Mode { A = 1, B = 2, C = 4 };
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<Mode>& e) {
    e.Name("Mode").Flags().Member("A", Mode::A).Member("B", Mode::B).Member("C", Mode::C);
}

class PanelTraits : public InstantiatorTraits {};

// The initial values stand for what the template carries. Most differ from the marker defaults
// below, for example scale 9.0 against 2.5, so a test can tell which source a value came from.
// Count is 7 in both and cannot tell them apart.
class Widget : public Engine::ScriptBehaviour {
public:
    std::string label = "template label";
    std::string title = "template title";
    float scale = 9.0f;
    std::int32_t count = 7;
    bool flag = false;
    Engine::Color tint;
    Mode mode = Mode::A;
    InstantiatorColor shade;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<PanelTraits> panel;
    InstantiatorBase::MethodReference onTap;
};
void DescribeInstantiatorProperties(InstantiatorPropertyBuilder<Widget>& p) {
    // The marker passed as third argument supplies the default for a missing parameter, and the
    // localizable one also routes the text through the localization function. Properties without a
    // marker, such as Title, have no default of their own.
    p.Property("Label", &Widget::label, InstantiatorBase::SerializeLocalizableProperty())
        .Property("Title", &Widget::title)
        .Property("Scale", &Widget::scale, InstantiatorBase::SerializeProperty(2.5))
        .Property("Count", &Widget::count, InstantiatorBase::SerializeProperty(7))
        .Property("Flag", &Widget::flag)
        .Property("Tint", &Widget::tint, InstantiatorBase::SerializeProperty("#00FF00"))
        .Property("Mode", &Widget::mode, InstantiatorBase::SerializeProperty("A"))
        .Property("Shade", &Widget::shade)
        .Property("Target", &Widget::target)
        .Property("Panel", &Widget::panel)
        .Property("OnTap", &Widget::onTap, InstantiatorBase::SerializeProperty("Tapped"));
}

class InstantiatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InstantiatorProperties::Register<Widget>();
        // Reads the field on every call, so a test can flip `playing` halfway through.
        InstantiatorBase::SetPlayModeQuery([this] { return playing; });
        Engine::ObjectTemplates::Register("Test/Button", [](Engine::GameObject& root) {
            root.AddComponent<Widget>();
            // Layer 3 differs from the host's layer 5, so a child that was not moved to the host's
            // layer would be noticed.
            Engine::GameObject::Create("Icon", root.transform())->SetLayer(3);
        });
        Engine::ObjectTemplates::Register("Test/Panel",
                                          [](Engine::GameObject& root) { root.AddComponent<PanelTraits>(); });
    }
    // Loading an empty scene drops the hosts and instances of one test before the next one starts.
    void TearDown() override { Engine::Scene::LoadEmpty(); }
    // An inactive host, so the test sets the instantiator up before it wakes.
    Instantiator* MakeInstantiator(const std::string& path, std::string json = "",
                                   Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::Create("Host", parent);
        go->SetActive(false);
        go->SetLayer(5);
        auto* instantiator = go->AddComponent<Instantiator>();
        // Template and parameters have to be in place before activation, because waking is what
        // creates the instance.
        instantiator->SetPrefab(Engine::ObjectTemplates::Load(path));
        instantiator->jsonString = std::move(json);
        return instantiator;
    }
    // Dereferences without a check, so it may only be used once an instance with a Widget exists.
    static Widget& WidgetOf(Instantiator& i) { return *i.GetInstance<Widget>(); }

    bool playing = true;
};

TEST_F(InstantiatorFixture, WakingCreatesTheInstanceAlignedUnderItOnItsLayer) {
    auto* instantiator = MakeInstantiator("Test/Button");
    // The host is scaled so that the check below is meaningful: the instance keeps a local scale
    // of 1 and takes its size from the parent.
    instantiator->gameObject()->transform()->SetLocalScale({3, 3, 3});
    instantiator->gameObject()->SetActive(true);
    Engine::GameObject* instance = instantiator->GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "Button_instance");
    EXPECT_EQ(instance->transform()->parent(), instantiator->transform());
    EXPECT_EQ(instance->transform()->localPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(instance->transform()->localScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(instance->layer(), 5);
    EXPECT_EQ(instance->transform()->GetChild(0)->gameObject()->layer(), 5);
    // Never saved: don't-save while playing, hidden as well while editing.
    EXPECT_EQ(instance->hideFlags(), 52);
    // The flags are applied to the children too, not only to the instance's root.
    EXPECT_EQ(instance->transform()->GetChild(0)->gameObject()->hideFlags(), 52);

    // A second call replaces the instance. The old one is only marked for destruction at this
    // point, which is why its pointer can still be queried.
    instantiator->CreateInstance();
    EXPECT_TRUE(instance->IsDestroyPending());
    EXPECT_NE(instantiator->GetInstance(), instance);

    playing = false;
    instantiator->CreateInstance();
    EXPECT_EQ(instantiator->GetInstance()->hideFlags(), 61);
    EXPECT_EQ(instantiator->GetInstance()->transform()->GetChild(0)->gameObject()->hideFlags(), 61);
}

TEST_F(InstantiatorFixture, UnderEmbeddedPrefabsNothingIsMadeWhilePlayingButInTheEditor) {
    auto* holder = Engine::GameObject::Create("Holder");
    holder->AddComponent<EmbeddedPrefabs>();
    // Adding the component switches the holder off, so nothing below it wakes and the test calls
    // CreateInstance itself.
    EXPECT_FALSE(holder->activeSelf());
    auto* instantiator = MakeInstantiator("Test/Button", "", holder->transform());
    instantiator->CreateInstance();
    EXPECT_EQ(instantiator->GetInstance(), nullptr);
    playing = false;
    instantiator->CreateInstance();
    EXPECT_NE(instantiator->GetInstance(), nullptr);
}

TEST_F(InstantiatorFixture, NoTemplateMeansNoInstance) {
    auto* instantiator = MakeInstantiator("Test/Button");
    instantiator->SetPrefab(nullptr);
    instantiator->gameObject()->SetActive(true);
    EXPECT_EQ(instantiator->GetInstance(), nullptr);
}

TEST_F(InstantiatorFixture, ParameterTextsAreParsedByThePropertysType) {
    // The property's type decides how a text is read. For the float, the comma in "1,5" is a
    // decimal separator, giving 1.5. The bool ignores case and outer spaces, and the colour
    // accepts a 0x prefix with the last two digits as alpha, 0x80 = 128.
    auto* instantiator = MakeInstantiator(
        "Test/Button",
        R"({"Label":"Play","Title":"Hi","Scale":"1,5","Count":"abc","Flag":" TRUE ","Tint":"0x00FF0080",)"
        R"("Mode":"B, C","Shade":{"R":1,"G":0.5,"B":0,"A":1}})");
    instantiator->gameObject()->SetActive(true);
    Widget& w = WidgetOf(*instantiator);
    EXPECT_EQ(w.label, "Play");
    EXPECT_EQ(w.title, "Hi");
    EXPECT_FLOAT_EQ(w.scale, 1.5f);
    EXPECT_EQ(w.count, 7); // kept: "abc" is no number
    EXPECT_TRUE(w.flag);
    EXPECT_FLOAT_EQ(w.tint.g, 1.0f);
    EXPECT_FLOAT_EQ(w.tint.a, 128.0f / 255.0f);
    // "B, C" combines the two flags: 2 | 4 = 6.
    EXPECT_EQ(static_cast<int>(w.mode), 6);
    EXPECT_FLOAT_EQ(w.shade.G, 0.5f);
}

TEST_F(InstantiatorFixture, NumberFormsAndRejectedTexts) {
    // For an integer the comma groups thousands, parentheses mean a negative number, and decimals
    // or exponents are accepted if the result is whole. "3.5" has a fraction, 99999999999 exceeds
    // 32 bits and the empty text holds no number, so these three leave the 7 in place.
    struct Case {
        const char* count;
        std::int32_t expected;
    } cases[] = {{"1,000", 1000}, {" -12 ", -12}, {"(4)", -4},        {"3.0", 3},
                 {"2e3", 2000},   {"3.5", 7},     {"99999999999", 7}, {"", 7}};
    for (const Case& c : cases) {
        auto* instantiator =
            MakeInstantiator("Test/Button", std::string(R"({"Count":")") + c.count + R"("})");
        instantiator->gameObject()->SetActive(true);
        EXPECT_EQ(WidgetOf(*instantiator).count, c.expected) << c.count;
    }
    // A text that fails to parse affects only its own property; Count is still applied after the
    // unknown Mode.
    auto* instantiator = MakeInstantiator("Test/Button", R"({"Mode":"Nope","Count":12})");
    instantiator->gameObject()->SetActive(true);
    EXPECT_EQ(WidgetOf(*instantiator).mode, Mode::A); // the template value stays
    EXPECT_EQ(WidgetOf(*instantiator).count, 12);
}

TEST_F(InstantiatorFixture, MissingNullAndMalformedParametersGiveTheMarkersDefaults) {
    // An empty text, an explicit null, a top-level array and broken JSON are all treated as if no
    // parameter had been given.
    for (const char* json : {"", R"({"Scale":null})", "[1,2]", "{broken", R"({"Scale":{"nested":true}})"}) {
        auto* instantiator = MakeInstantiator("Test/Button", json);
        instantiator->gameObject()->SetActive(true);
        Widget& w = WidgetOf(*instantiator);
        // A nested table is a value of the wrong kind rather than a missing one, so Scale keeps
        // the template's 9.0 instead of the marker's 2.5. The other properties are absent from
        // that text and still get their defaults.
        bool nestedTable = std::string(json).find("nested") != std::string::npos;
        EXPECT_FLOAT_EQ(w.scale, nestedTable ? 9.0f : 2.5f) << json;
        EXPECT_EQ(w.title, "") << json; // no default: the type's zero value
        EXPECT_EQ(w.count, 7) << json;
        // The marker's "#00FF00" is parsed like a parameter text, which gives green 1.
        EXPECT_FLOAT_EQ(w.tint.g, 1.0f) << json;
        EXPECT_EQ(w.onTap.message, "Tapped") << json;
    }
}

TEST_F(InstantiatorFixture, LocalizableTextsPassThroughTheLocalizationFunction) {
    auto* before = MakeInstantiator("Test/Button", R"({"Label":"Play","Title":"Play"})");
    before->gameObject()->SetActive(true);
    // With no localization function set yet, a localizable text arrives unchanged.
    EXPECT_EQ(WidgetOf(*before).label, "Play");

    InstantiatorBase::SetLocalization([](const std::string& text) { return "<" + text + ">"; });
    auto* after = MakeInstantiator("Test/Button", R"({"Label":"Play","Title":"Play"})");
    after->gameObject()->SetActive(true);
    // Both parameters hold the same text, but only Label is marked localizable, so only it is
    // wrapped.
    EXPECT_EQ(WidgetOf(*after).label, "<Play>");
    EXPECT_EQ(WidgetOf(*after).title, "Play");
}

TEST_F(InstantiatorFixture, ReferencesAreSetByNameAndType) {
    // This host stays inactive and has no instance until something asks for one.
    auto* panelHolder = MakeInstantiator("Test/Panel");
    auto* other = Engine::GameObject::Create("Other");
    auto* instantiator = MakeInstantiator("Test/Button", R"({"OnTap":"Pressed"})");
    // Names and references are matched by position: the first name belongs to the first reference,
    // and so on.
    instantiator->referenceNames = {"Target", "Panel", "OnTap"};
    instantiator->references = {Engine::Ref<Engine::Object>(other->transform()),
                                Engine::Ref<Engine::Object>(panelHolder),
                                Engine::Ref<Engine::Object>(other->transform())};
    // Makes sure the instance found further down was created by resolving the reference and not
    // earlier.
    ASSERT_EQ(panelHolder->GetInstance(), nullptr);
    instantiator->gameObject()->SetActive(true);
    Widget& w = WidgetOf(*instantiator);
    EXPECT_EQ(w.target.get(), other->transform());
    // The panel's instantiator had to make its instance to answer.
    ASSERT_NE(panelHolder->GetInstance(), nullptr);
    // The reference names an instantiator while the property wants PanelTraits, so it is resolved
    // to that component on the instantiator's instance.
    EXPECT_EQ(w.panel.get(), panelHolder->GetInstance<PanelTraits>());
    // The traits component on the instance also knows which instantiator made it.
    EXPECT_EQ(panelHolder->InstanceTraits()->Instantiator(), panelHolder);
    // A transform is no scene object: the message stays, the receiver does not.
    EXPECT_EQ(w.onTap.message, "Pressed");
    EXPECT_EQ(w.onTap.receiver.get(), nullptr);

    instantiator->references[0] = Engine::Ref<Engine::Object>(other); // a GameObject is no Transform
    // References are applied again for each new instance, so the changed entry takes effect here;
    // the mismatched type leaves Target null.
    instantiator->CreateInstance();
    EXPECT_EQ(WidgetOf(*instantiator).target.get(), nullptr);
}

TEST(InstantiatorColourTest, HexTextsReadAndWrite) {
    // Six digits imply full alpha, and eight give it explicitly. A text of the wrong length, such
    // as "#FFF", or with digits that are not hexadecimal yields all zeros, alpha included.
    struct Case {
        const char* text;
        Engine::Color expected;
    } cases[] = {{"#FF0000", {1, 0, 0, 1}},
                 {"#00FF0080", {0, 1, 0, 128.0f / 255.0f}},
                 {"0x0000FF", {0, 0, 1, 1}},
                 {"#FFF", {0, 0, 0, 0}},
                 {"GG0000FF", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        Engine::Color colour = InstantiatorBase::StringToColor(c.text);
        EXPECT_FLOAT_EQ(colour.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(colour.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(colour.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(colour.a, c.expected.a) << c.text;
    }
    // Channels are clamped and rounded: 0.5 * 255 = 127.5 becomes 128, written 80, and -2 becomes
    // 00. The result has no prefix and always includes alpha, here the final 00.
    EXPECT_EQ(InstantiatorBase::ColorToString({1.0f, 0.5f, -2.0f, 0.0f}), "FF8000"
                                                                          "00");
}

TEST(InstantiatorTagsTest, RetrieverFindsTagsOnInactiveDescendants) {
    using namespace KorvaneModules::ViewAssetBundles;
    auto* root = Engine::GameObject::Create("View");
    auto* hidden = Engine::GameObject::Create("Hidden", root->transform());
    // Inactive, so the search below succeeds only if it also visits objects that are switched off.
    hidden->SetActive(false);
    auto* stripped = Engine::GameObject::Create("Stripped", hidden->transform())
                         ->AddComponent<StrippedInstantiatorPrefabTag>();
    stripped->prefabPath = "Shop/Offer";
    // This tag sits on the root itself, so finding it shows that the search covers the starting
    // object as well as its descendants.
    root->AddComponent<NestedInstantiatorLinkingTag>();
    KorvaneModules::InstantiatorStripping::InstantiatorStrippingSystemComposer composer;
    auto tags = composer.instantiatorTagRetriever->GetStrippedInstantiators(*root);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->GetPrefabPath(), "Shop/Offer");
    EXPECT_EQ(tags[0]->GetGameObject()->name(), "Stripped");
    EXPECT_EQ(composer.instantiatorTagRetriever->GetNestedInstantiators(*root).size(), 1u);

    using KorvaneModules::AssetDelivery::TypeQuery;
    EXPECT_EQ(TypeQuery::FindImplementationOfTypeOnAsset<IStrippedInstantiatorTag>(stripped->gameObject()),
              stripped);
    // The root has a tagged descendant but no such tag of its own. The query looks only at the
    // given object and throws when nothing there implements the type.
    EXPECT_THROW(TypeQuery::FindImplementationOfTypeOnAsset<IStrippedInstantiatorTag>(root),
                 System::InvalidOperationException);
    // This test does not use the fixture, so no TearDown removes the hierarchy for it.
    Engine::Object::DestroyImmediate(root);
}

} // namespace InstantiatorTest
