// Finding components by kind: GetComponent<T>, GetComponents<T> and ComponentAs<T> answer by a
// table per kind filled from each component class's number, and must answer exactly what
// dynamic_cast answers, for component classes, their bases, the UI's abstract bases and the
// event interfaces, on the first question and on every one after, on clones as well.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Ui.h"

namespace {

class Shape : public platform::ComponentOf<Shape> {};
class Round : public platform::ComponentOf<Round, Shape> {};
class Ball : public platform::ComponentOf<Ball, Round> {};
class Box : public platform::ComponentOf<Box, Shape> {};

class Tappable {
public:
    virtual ~Tappable() = default;
    virtual int Taps() const = 0;
};
class TappableBall : public platform::ComponentOf<TappableBall, Ball>, public Tappable {
public:
    int Taps() const override { return 3; }
};

template <class T>
void ExpectSameAsDynamicCast(platform::SceneObject& object, const std::string& kind) {
    T* expectedFirst = nullptr;
    std::vector<T*> expectedAll;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        platform::Component& component = object.GetComponentAt(i);
        T* expected = dynamic_cast<T*>(&component);
        if (expected && !expectedFirst) expectedFirst = expected;
        if (expected) expectedAll.push_back(expected);
        for (int ask = 0; ask < 2; ++ask)  // the first answer fills the table, the second reads it
            EXPECT_EQ(platform::ComponentAs<T>(&component), expected)
                << object.Name() << ": component " << i << " (" << component.TypeName() << ") as " << kind
                << ", question " << ask + 1;
        const platform::Component& constComponent = component;
        EXPECT_EQ(platform::ComponentAs<T>(&constComponent), expected)
            << kind << " through a const component";
    }
    EXPECT_EQ(object.GetComponent<T>(), expectedFirst) << object.Name() << ": GetComponent<" << kind << ">";
    EXPECT_EQ(object.GetComponents<T>(), expectedAll) << object.Name() << ": GetComponents<" << kind << ">";
}

void ExpectEveryKindAsDynamicCast(platform::SceneObject& object) {
    ExpectSameAsDynamicCast<platform::Component>(object, "Component");
    ExpectSameAsDynamicCast<Shape>(object, "Shape");
    ExpectSameAsDynamicCast<Round>(object, "Round");
    ExpectSameAsDynamicCast<Ball>(object, "Ball");
    ExpectSameAsDynamicCast<Box>(object, "Box");
    ExpectSameAsDynamicCast<TappableBall>(object, "TappableBall");
    ExpectSameAsDynamicCast<Tappable>(object, "Tappable (an interface)");
    ExpectSameAsDynamicCast<platform::Graphic>(object, "Graphic (the UI's abstract base)");
    ExpectSameAsDynamicCast<platform::Selectable>(object, "Selectable");
    ExpectSameAsDynamicCast<platform::UiImage>(object, "UiImage");
    ExpectSameAsDynamicCast<platform::TextLabel>(object, "TextLabel");
    ExpectSameAsDynamicCast<platform::PointerDownHandler>(object, "PointerDownHandler");
    ExpectSameAsDynamicCast<platform::RectTransform>(object, "RectTransform");
}

TEST(ComponentKindTest, EveryLookupAnswersWhatDynamicCastAnswersOnObjectsAndTheirClones) {
    platform::Engine engine;
    // Objects whose component lists mix the kinds in different orders, so a first match, a
    // later match and no match all occur for each kind.
    platform::SceneObject* shapes = platform::CreateObject("Shapes");
    shapes->AddComponent<Box>();
    shapes->AddComponent<Ball>();
    shapes->AddComponent<Round>();
    shapes->AddComponent<TappableBall>();
    shapes->AddComponent<Shape>();
    platform::SceneObject* button = platform::CreateObject("Button");
    button->AddComponent<platform::RectTransform>();
    button->AddComponent<platform::UiImage>();
    button->AddComponent<platform::Button>();
    button->AddComponent<platform::TextLabel>();
    button->AddComponent<Box>();
    platform::SceneObject* empty = platform::CreateObject("Empty");

    for (platform::SceneObject* object : {shapes, button, empty}) ExpectEveryKindAsDynamicCast(*object);
    for (platform::SceneObject* object : {shapes, button}) {
        platform::SceneObject* clone = platform::Instantiate(*object);
        ExpectEveryKindAsDynamicCast(*clone);
    }
    auto* tappable = shapes->GetComponent<Tappable>();
    ASSERT_NE(tappable, nullptr);
    EXPECT_EQ(tappable->Taps(), 3) << "an interface found by kind is the right sub-object";
}

}  // namespace
