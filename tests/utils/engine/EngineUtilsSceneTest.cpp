/*
 * Builds a small scene tree and runs the EngineUtils helpers on it, checking which objects they
 * reach, in what order, and what they leave out. The fixture creates the tree anew for each test,
 * so tests are free to deactivate objects, move layers and add components. The small component
 * types defined along the way make results readable: tags and object names turn pointer lists into
 * string lists. Those lists are compared in order, so the order in which siblings are created is
 * part of what the tests rely on.
 */
#include "utils/engine/EngineUtils.h"

#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::SceneObject;
using Quarnwell::Utils::EngineUtils;

namespace {

// A component whose tag names the object it was put on, so a search result can be checked as a
// list of strings instead of pointers.
class Marker : public platform::ComponentOf<Marker> {
public:
    // Inside the initialiser tag(std::move(tag)) the inner name is the parameter, which hides the
    // member, so the argument is moved into the member.
    explicit Marker(std::string tag = {}) : tag(std::move(tag)) {}
    std::string tag;
};

// Carries no data: the tests look only at whether it is present, how many there are, and whether
// two lookups return the same pointer.
class Extra : public platform::ComponentOf<Extra> {};

// A small tree:  root -> a -> (a1 -> a1x, a2),  root -> b
class EngineUtilsSceneTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine exists before the first
    // CreateObject call below and is destroyed after the pointers. Keep it first.
    platform::Engine engine;
    SceneObject* root = platform::CreateObject("root");
    // A child needs its parent's transform, so each parent has to be declared above its children.
    // Declaring a before b and a1 before a2 also fixes the sibling order that the expected lists
    // use.
    SceneObject* a = platform::CreateObject("a", &root->GetTransform());
    SceneObject* a1 = platform::CreateObject("a1", &a->GetTransform());
    SceneObject* a1x = platform::CreateObject("a1x", &a1->GetTransform());
    SceneObject* a2 = platform::CreateObject("a2", &a->GetTransform());
    SceneObject* b = platform::CreateObject("b", &root->GetTransform());

    // Keeps the order and any duplicates of the input, so a comparison checks the traversal order
    // as well as the contents.
    static std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> names;
        for (const SceneObject* o : objects) names.push_back(o->Name());
        return names;
    }
};

}  // namespace

TEST_F(EngineUtilsSceneTest, GetAllChildrenIsPreOrderWithTheObjectFirst) {
    // The branch of a1 is finished before its sibling a2 is visited, which is why a1x stands
    // between them.
    EXPECT_EQ(Names(EngineUtils::GetAllChildren(*root)),
              (std::vector<std::string>{"root", "a", "a1", "a1x", "a2", "b"}));
    // An object without children yields itself, not an empty list.
    EXPECT_EQ(Names(EngineUtils::GetAllChildren(*a2)), (std::vector<std::string>{"a2"}));
}

TEST_F(EngineUtilsSceneTest, StaticFlagsAndLayersReachEveryDescendantButNotTheObject) {
    // With the whole tree static at the start, a flag found cleared later can only come from the
    // call under test.
    root->SetStatic(true);
    for (SceneObject* o : EngineUtils::GetAllChildren(*root)) o->SetStatic(true);
    EngineUtils::SetAllChildrenNonStatic(a->GetTransform());
    EXPECT_TRUE(a->IsStatic()) << "the object itself keeps its flag";
    EXPECT_FALSE(a1->IsStatic());
    EXPECT_FALSE(a1x->IsStatic()) << "grandchildren are cleared too";
    EXPECT_FALSE(a2->IsStatic());
    // b is a sibling of a, so it lies outside the subtree that was cleared.
    EXPECT_TRUE(b->IsStatic());

    // a1x was cleared just above, so a true flag here shows that the setter goes down to
    // grandchildren as well.
    EngineUtils::SetAllChildrenStatic(a->GetTransform());
    EXPECT_TRUE(a1x->IsStatic());

    // Layer 5 differs from the 0 that a and b still report, so the two checks below tell
    // descendants apart from the object itself.
    EngineUtils::SetAllChildrenToLayer(a->GetTransform(), 5);
    EXPECT_EQ(a->Layer(), 0);
    EXPECT_EQ(a1x->Layer(), 5);
    // A second number makes the overwrite visible: the descendants go from 5 to 7, and a goes from
    // 0 to 7.
    EngineUtils::SetObjectAndAllChildrenToLayer(a->GetTransform(), 7);
    EXPECT_EQ(a->Layer(), 7);
    EXPECT_EQ(a2->Layer(), 7);
    EXPECT_EQ(b->Layer(), 0);

    // The template gets the same layer as the subtree of a, so it would turn up in the search
    // below if templates were searched.
    SceneObject* templateRoot = platform::CreateTemplate("template");
    templateRoot->SetLayer(7);
    EXPECT_EQ(Names(EngineUtils::FindObjectsOnLayer(7)), (std::vector<std::string>{"a", "a1", "a1x", "a2"}))
        << "templates are not part of the loaded scene";
}

TEST_F(EngineUtilsSceneTest, ComponentLookups) {
    // a1 gets no Marker, so a search upwards from a1x has to pass over it and go on to a.
    Marker* onRoot = root->AddComponent<Marker>("root");
    Marker* onA = a->AddComponent<Marker>("a");
    a1x->AddComponent<Marker>("a1x");
    b->AddComponent<Marker>("b");

    EXPECT_EQ(EngineUtils::FindComponentInParents<Marker>(*a1x), onA)
        << "the nearest ancestor, not the object";
    EXPECT_EQ(EngineUtils::FindComponentInParents<Marker>(*a), onRoot);
    EXPECT_EQ(EngineUtils::FindComponentInParents<Marker>(*root), nullptr);
    // Starting from a component means starting above the object it sits on: onA belongs to a, so
    // the answer is again the Marker of root.
    EXPECT_EQ(EngineUtils::FindComponentInParents<Marker>(*onA), onRoot);

    // The first call adds the component and the second finds it, so the pointer is the same and
    // the count stays at one.
    Extra* added = EngineUtils::GetOrAddComponent<Extra>(*a2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(EngineUtils::GetOrAddComponent<Extra>(*a2), added);
    EXPECT_EQ(a2->GetComponents<Extra>().size(), 1u);

    a1->SetActive(false);  // hides a1x from the subtree search
    std::vector<std::string> tags;
    for (Marker* m : EngineUtils::GetComponentsInObjectAndChildren<Marker>(*a)) tags.push_back(m->tag);
    // Only a contributes: a1 and a2 have no Marker, and a1x is hidden by its inactive parent. A
    // caller that acts on each entry therefore acts twice on the starting object's component.
    EXPECT_EQ(tags, (std::vector<std::string>{"a", "a"})) << "the object's own component is listed twice";
}

TEST_F(EngineUtilsSceneTest, MeshesAndMaterials) {
    auto leafMaterial = std::make_shared<platform::Material>("Standard", "leaf");
    auto potMaterial = std::make_shared<platform::Material>("Standard", "pot");
    a->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(leafMaterial);
    // The order of the two materials matters: the search by material further down matches a1
    // through its first one, the pot, and not through the leaf.
    a1->AddComponent<platform::MeshRenderer>()->SetSharedMaterials({potMaterial, leafMaterial});
    a1->AddComponent<Marker>("a1");
    a2->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(leafMaterial);
    a2->AddComponent<Marker>("a2");
    b->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(potMaterial);
    b->SetActive(false);

    const auto materials = EngineUtils::GetMaterialsInSubtree(*root);
    // Five material slots on four renderers refer to two materials, so the result holds each
    // material once. The pot is still found with b inactive because a1 uses it too.
    EXPECT_EQ(materials.size(), 2u);
    EXPECT_TRUE(materials.contains(leafMaterial));
    EXPECT_TRUE(materials.contains(potMaterial));
    EXPECT_EQ(EngineUtils::GetMaterialsInSubtree(*b).size(), 0u) << "inactive renderers do not count";

    auto tagsOf = [](const std::vector<Marker*>& found) {
        std::vector<std::string> tags;
        for (Marker* m : found) tags.push_back(m->tag);
        return tags;
    };
    // a has the material but no Marker; a1's first material is the pot.
    EXPECT_EQ(tagsOf(EngineUtils::FindComponentsByMaterial<Marker>(*root, leafMaterial.get())),
              (std::vector<std::string>{"a2"}));
    // b is inactive and its first material is the pot, so from here on it matches only when the
    // last argument asks for inactive objects.
    b->AddComponent<Marker>("b");
    EXPECT_EQ(tagsOf(EngineUtils::FindComponentsByMaterial<Marker>(*root, potMaterial.get())),
              (std::vector<std::string>{"a1"}));
    EXPECT_EQ(tagsOf(EngineUtils::FindComponentsByMaterial<Marker>(*root, potMaterial.get(), true)),
              (std::vector<std::string>{"a1", "b"}));

    // Inactive objects are visited here too: b receives the component. root and a1x have no
    // renderer and are passed over.
    EngineUtils::AddComponentToAllMeshes<Extra>(root->GetTransform());
    EXPECT_EQ(root->GetComponent<Extra>(), nullptr);
    EXPECT_NE(a->GetComponent<Extra>(), nullptr);
    EXPECT_NE(b->GetComponent<Extra>(), nullptr);
    EXPECT_EQ(a1x->GetComponent<Extra>(), nullptr);
}

namespace {

// A control with explicit navigation, the shape the navigation helpers expect.
class TestButton : public platform::ComponentOf<TestButton> {
public:
    // The helpers work on these member names. The mode starts as Automatic, so finding Explicit
    // afterwards shows that a helper set it; the links are plain pointers that own nothing.
    struct Navigation {
        enum class Mode { Automatic, Explicit };
        Mode mode = Mode::Automatic;
        TestButton* selectOnUp = nullptr;
        TestButton* selectOnDown = nullptr;
        TestButton* selectOnLeft = nullptr;
        TestButton* selectOnRight = nullptr;
    };
    Navigation navigation;
};

using Mode = TestButton::Navigation::Mode;

}  // namespace

TEST_F(EngineUtilsSceneTest, SelectableListsWrapAround) {
    TestButton* first = a->AddComponent<TestButton>();
    TestButton* second = a1->AddComponent<TestButton>();
    TestButton* third = b->AddComponent<TestButton>();
    // Gives each button a left link beforehand, so the null checks after the vertical call prove
    // that old sideways links are removed and not just left unset.
    for (TestButton* button : {first, second, third}) button->navigation.selectOnLeft = first;

    EngineUtils::MakeVerticalSelectableList(std::vector<TestButton*>{first, second, third});
    EXPECT_EQ(first->navigation.mode, Mode::Explicit);
    // The list is closed into a ring: down leads from first to second to third and back to first,
    // and up runs the other way.
    EXPECT_EQ(first->navigation.selectOnUp, third);
    EXPECT_EQ(first->navigation.selectOnDown, second);
    EXPECT_EQ(third->navigation.selectOnDown, first);
    EXPECT_EQ(third->navigation.selectOnUp, second);
    EXPECT_EQ(second->navigation.selectOnLeft, nullptr);
    EXPECT_EQ(second->navigation.selectOnRight, nullptr);

    // From the subtree: a1 is inactive, so it is left out unless asked for.
    a1->SetActive(false);
    EngineUtils::MakeHorizontalSelectableList<TestButton>(root->GetTransform(), false);
    // Without a1 the ring has two members, first and third, so both directions from first lead to
    // third.
    EXPECT_EQ(first->navigation.selectOnRight, third);
    EXPECT_EQ(first->navigation.selectOnLeft, third);
    EXPECT_EQ(third->navigation.selectOnRight, first);
    // The vertical call had set this link to third; building a horizontal list clears it.
    EXPECT_EQ(first->navigation.selectOnUp, nullptr);
    // With inactive objects included the order is that of the tree, a, a1, b, which puts second
    // between the other two.
    EngineUtils::MakeHorizontalSelectableList<TestButton>(root->GetTransform(), true);
    EXPECT_EQ(first->navigation.selectOnRight, second);
    EXPECT_EQ(third->navigation.selectOnLeft, second);

    EngineUtils::MakeVerticalSelectableList(std::vector<TestButton*>{second});
    EXPECT_EQ(second->navigation.selectOnUp, second) << "a single control points to itself";
    EXPECT_EQ(second->navigation.selectOnDown, second);
    // An empty list has no first or last element to join, and the call has to return normally.
    EngineUtils::MakeVerticalSelectableList(std::vector<TestButton*>{});
}

namespace {

// A plain interface, not a component type: the event helpers are given it as a template argument
// and have to find the components that implement it.
struct IClickHandler {
    virtual ~IClickHandler() = default;
    virtual void OnClick(std::vector<std::string>& clicks) = 0;
};

// Writes its tag into the list handed along with the event, so the list records who was called and
// in what order.
class ClickProbe : public platform::ComponentOf<ClickProbe>, public IClickHandler {
public:
    explicit ClickProbe(std::string tag = {}) : tag(std::move(tag)) {}
    void OnClick(std::vector<std::string>& clicks) override { clicks.push_back(tag); }
    std::string tag;
};

}  // namespace

TEST_F(EngineUtilsSceneTest, UiEventsReachTheSubtreeInPreOrder) {
    a->AddComponent<ClickProbe>("a");
    a1->AddComponent<ClickProbe>("a1");
    a1x->AddComponent<ClickProbe>("a1x");
    // Only the component is disabled; its object a2 stays active.
    a2->AddComponent<ClickProbe>("a2")->SetEnabled(false);
    b->AddComponent<ClickProbe>("b");
    const auto click = [](IClickHandler* handler, std::vector<std::string>& clicks) {
        handler->OnClick(clicks);
    };

    std::vector<std::string> clicks;
    // The list of clicks travels as the event data. root has no handler of its own, so the first
    // entry comes from a.
    EngineUtils::ExecuteSelfAndChilds<IClickHandler>(*root, clicks, click);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a1", "a1x", "b"})) << "a disabled handler gets nothing";

    clicks.clear();
    // The starting object is left out although its handler is enabled, and b lies outside this
    // subtree.
    EngineUtils::ExecuteChilds<IClickHandler>(*a, clicks, click);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a1", "a1x"}));
}

// The engine's own buttons take part in the navigation lists as the stand-in above does.
static_assert(Quarnwell::Utils::SelectableControl<platform::Button>);

TEST_F(EngineUtilsSceneTest, EngineButtonsLinkIntoNavigationLists) {
    auto* first = a->AddComponent<platform::Button>();
    auto* second = b->AddComponent<platform::Button>();
    EngineUtils::MakeHorizontalSelectableList(std::vector<platform::Button*>{first, second});
    EXPECT_EQ(first->navigation.mode, platform::Selectable::Navigation::Mode::Explicit);
    // In a ring of two, right from first and left from second each lead to the other button.
    EXPECT_TRUE(first->navigation.selectOnRight == second);
    EXPECT_TRUE(second->navigation.selectOnLeft == first);
    EXPECT_TRUE(first->navigation.selectOnUp == nullptr);
}
