/*
 * Builds objects from JSON templates and checks the resulting tree, its fields, references and
 * event bindings. The fixture registers the recording components and then adds a base figure and a
 * kid derived from it to the template library, and the tests instantiate those by name or pass
 * small nodes directly. Bad content is expected to leave a usable object behind, together with a
 * list of errors.
 */
#include <gtest/gtest.h>

#include "../core/CoreTestTypes.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

using namespace bb;
using coretest::Recorder;
using coretest::Special;

namespace {
struct TemplateInstantiation : ::testing::Test {
    Engine engine;
    void SetUp() override {
        coretest::RegisterTestTypes();
        auto& lib = TemplateLibrary::Instance();
        // The root's "other" is a path to a child that is declared further down, so references can
        // be resolved only once the whole tree exists. The two OnPoke entries cover a method
        // without an argument and one with a fixed argument.
        lib.Add("TestFigureBase", Json::parse(R"({
            "name": "Figure", "layer": 8, "tag": "Unit",
            "components": [{"type": "Recorder", "label": "root", "speed": 1, "other": "Body/Head",
                            "OnPoke": [{"target": "Body", "component": "Recorder", "method": "Hit"},
                                       {"target": "Body", "component": "Recorder", "method": "AddHits", "arg": 10}]}],
            "children": [{"name": "Body", "position": [0, 1, 0],
                          "components": [{"type": "Recorder", "label": "body"}],
                          "children": [{"name": "Head", "position": [0, 0.5, 0]},
                                       {"name": "Tail"}]}]
        })"));
        // Children are matched to the base by name: this Body changes the inherited one, dropping
        // Tail and gaining Hat, while Head is not mentioned and stays. The Recorder entry likewise
        // changes the inherited component's speed and leaves its label.
        lib.Add("TestFigureKid", Json::parse(R"({
            "base": "TestFigureBase", "name": "Kid", "scale": 0.5,
            "components": [{"type": "Recorder", "speed": 3}, {"type": "Special", "armed": true}],
            "children": [{"name": "Body", "children": [{"name": "Tail", "remove": true},
                                                        {"name": "Hat", "position": [0, 0.8, 0]}]}]
        })"));
    }
};
}  // namespace

TEST_F(TemplateInstantiation, BuildsTreeWithFieldsReferencesAndBindings) {
    const Template* t = TemplateLibrary::Instance().Find("TestFigureBase");
    ASSERT_NE(t, nullptr);
    GameObject* go = Instantiate(*t);
    EXPECT_EQ(go->name, "Figure");
    EXPECT_EQ(go->layer, 8);
    auto* r = go->GetComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, "root");
    Transform* head = go->transform().Find("Body/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(r->other.Get(), head->gameObject());
    // Local offsets add up along the path: 1 for Body plus 0.5 for Head.
    EXPECT_NEAR(head->position().y, 1.5f, 1e-5f);
    auto* body = go->transform().Find("Body")->gameObject()->GetComponent<Recorder>();
    r->OnPoke.Invoke();
    // Hit adds 1 and AddHits adds its bound argument 10, so a total of 11 shows that both bindings
    // ran once.
    EXPECT_EQ(body->hits, 11);
}

TEST_F(TemplateInstantiation, BaseInheritanceOverridesAddsAndRemoves) {
    GameObject* go = Instantiate(*TemplateLibrary::Instance().Find("TestFigureKid"));
    EXPECT_EQ(go->name, "Kid");
    EXPECT_EQ(go->tag, "Unit");
    auto* r = go->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "root");
    EXPECT_FLOAT_EQ(r->speed, 3);
    auto* s = go->GetComponent<Special>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->armed);
    EXPECT_EQ(go->transform().Find("Body/Tail"), nullptr);
    EXPECT_NE(go->transform().Find("Body/Hat"), nullptr);
    EXPECT_NE(go->transform().Find("Body/Head"), nullptr);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.5f);
}

TEST_F(TemplateInstantiation, ContentErrorsAreReportedNotFatal) {
    std::vector<std::string> errors;
    GameObject* go = InstantiateNode(Json::parse(R"({"name": "Bad", "components": [
        {"type": "NoSuchType"}, {"type": "Recorder", "speed": "fast", "nope": 1, "other": "Missing"}]})"),
                                     nullptr, "test", &errors);
    ASSERT_NE(go, nullptr);
    // One error for the unknown type, one for text in a number field, one for the unknown field
    // "nope" and one for the path "Missing" that leads nowhere. The Recorder is still added
    // despite its three bad entries.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
}

// Numbers that JSON can hold may not fit a float, whose largest value is about 3.4e38, so 1e39
// would turn into infinity. The position -20000 fits a float easily and is refused for the world's
// bounds alone.
TEST_F(TemplateInstantiation, PosesBeyondTheWorldAndNumbersBeyondTheirTypeAreRefused) {
    // node text, expected error part
    const std::pair<const char*, const char*> cases[] = {
        {R"({"position": [1e39, 0]})", "outside the world's bounds"},
        {R"({"position": [0, -20000]})", "outside the world's bounds"},
        {R"({"position": {"x": 3, "y": 1e300}})", "outside the world's bounds"},
        {R"({"position": 1e39})", "outside the world's bounds"},
        {R"({"scale": 1e30})", "outside the world's bounds"},
        {R"({"components": [{"type": "Recorder", "speed": 1e39}]})", "a number that fits"},
        {R"({"components": [{"type": "Recorder", "speed": -1e300}]})", "a number that fits"},
    };
    for (const auto& [text, what] : cases) {
        SCOPED_TRACE(text);
        std::vector<std::string> errors;
        GameObject* go = InstantiateNode(Json::parse(text), nullptr, "test", &errors);
        ASSERT_NE(go, nullptr);
        // A single error is expected for each node, and stopping here on a mismatch keeps
        // errors[0] from being read out of an empty list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(what), std::string::npos) << errors[0];
        EXPECT_EQ(go->transform().localPosition(), (Vec3{0, 0, 0})) << "the pose keeps its default";
        EXPECT_EQ(go->transform().localScale(), (Vec3{1, 1, 1}));
        // The pose cases have no component, so this check applies to the two speed cases, where
        // the refused number must leave the default 0.
        if (auto* r = go->GetComponent<Recorder>()) {
            EXPECT_EQ(r->speed, 0.0f);
        }
    }
}

TEST_F(TemplateInstantiation, ReflectionFindsInheritedFieldsAndMethods) {
    const TypeInfo& t = TypeRegistry::Get<Special>();
    EXPECT_NE(t.FindField("speed"), nullptr);
    EXPECT_NE(t.FindMethod("Hit"), nullptr);
    EXPECT_TRUE(t.IsA(TypeRegistry::Get<Recorder>()));
    GameObject* go = GameObject::Create("G");
    auto* s = go->AddComponent<Special>();
    *t.FindField("speed")->Address<float>(s) = 7;
    EXPECT_FLOAT_EQ(s->speed, 7);
    // Address compares the requested type with the field's own: speed is a float, so asking for an
    // int gives null instead of a misread pointer.
    EXPECT_EQ(t.FindField("speed")->Address<int>(s), nullptr);
    EXPECT_EQ(WriteFields(*s)["speed"], 7);
}
