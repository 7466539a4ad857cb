/*
 * Checks that a component can be asked at run time what it is and be reached through its bases and
 * mix-ins. A small family of shapes declares its ancestry through the template arguments of
 * ComponentOf and AbstractComponentOf. The tests query that ancestry with IsA and As, first on
 * bare objects and then through GetComponent on a scene object. Types are queried through
 * Component references, so the answers come from the object and not from the static type.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace grim {
namespace {

class Greeter : public MixIn {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};

class Counter : public MixIn {
public:
    virtual ~Counter() = default;
    int counted = 0;
};

class Shape : public AbstractComponentOf<Shape> {
public:
    virtual int corners() const = 0;
};

// Declares a mix-in, so its subclass inherits it.
class Polygon : public AbstractComponentOf<Polygon, Shape, Greeter> {
public:
    std::string Greet() const override { return "polygon " + std::to_string(corners()); }
};

class Triangle : public ComponentOf<Triangle, Polygon> {
public:
    int corners() const override { return 3; }
};

// Counter is declared here and not on Polygon, so Triangle, the sibling class, must answer false
// for it.
class Square : public ComponentOf<Square, Polygon, Counter> {
public:
    int corners() const override { return 4; }
};

class Circle : public ComponentOf<Circle, Shape> {
public:
    int corners() const override { return 0; }
};

class Plain : public ComponentOf<Plain> {};

// One row of expected answers. The component is held by reference, so the object must outlive the
// table.
struct TypeCase {
    const char* name;
    const Component& component;
    bool shape, polygon, triangle, transform, greeter, counter;
};

TEST(ComponentTest, IsATestFollowsTheBaseChainAndDeclaredInterfaces) {
    const Triangle triangle;
    const Square square;
    const Circle circle;
    const Plain plain;
    const Transform transform;
    const TypeCase cases[] = {
        {"triangle", triangle, true, true, true, false, true, false},
        {"square", square, true, true, false, false, true, true},
        {"circle", circle, true, false, false, false, false, false},
        {"plain", plain, false, false, false, false, false, false},
        {"transform", transform, false, false, false, true, false, false},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.component.IsA<Component>());
        EXPECT_EQ(c.component.IsA<Shape>(), c.shape);
        EXPECT_EQ(c.component.IsA<Polygon>(), c.polygon);
        EXPECT_EQ(c.component.IsA<Triangle>(), c.triangle);
        EXPECT_EQ(c.component.IsA<Transform>(), c.transform);
        EXPECT_EQ(c.component.IsA<Greeter>(), c.greeter);
        EXPECT_EQ(c.component.IsA<Counter>(), c.counter);
    }
}

TEST(ComponentTest, InterfacesAndBasesComeBackAsTheSameObject) {
    Square square;
    Component& component = square;
    ASSERT_NE(component.As<Greeter>(), nullptr);
    EXPECT_EQ(component.As<Greeter>()->Greet(), "polygon 4");
    // Writes through the mix-in pointer and reads back through the object, which proves that As
    // returns a pointer into the same object and not into a copy.
    component.As<Counter>()->counted = 2;
    EXPECT_EQ(square.counted, 2);
    EXPECT_EQ(component.As<Shape>(), static_cast<Shape*>(&square));
    // A copy keeps its class's type.
    std::unique_ptr<Component> copy = component.Clone();
    EXPECT_TRUE(copy->IsA<Square>());
    EXPECT_EQ(copy->As<Greeter>()->Greet(), "polygon 4");
}

TEST(ComponentTest, GetComponentFindsTheFirstOfABaseType) {
    Engine engine;
    auto object = engine.scene().CreateObject("shapes");
    object->AddComponent<Plain>();
    auto circle = object->AddComponent<Circle>();
    auto square = object->AddComponent<Square>();
    auto triangle = object->AddComponent<Triangle>();

    // Plain was added first but is no Shape, so the search passes over it and stops at the circle.
    // The circle is no Polygon, so the next search goes on to the square.
    EXPECT_EQ(object->GetComponent<Shape>().get(), circle.get());
    EXPECT_EQ(object->GetComponent<Polygon>().get(), square.get());
    EXPECT_EQ(object->GetComponents<Polygon>().size(), 2u);
    EXPECT_EQ(object->GetComponents<Shape>().size(), 3u);
    EXPECT_EQ(object->GetComponent<Transform>().get(), &object->transform());
    square->Destroy();
    // The destroyed square is passed over at once, with no engine step in between, which leaves
    // the triangle as the first Polygon.
    EXPECT_EQ(object->GetComponent<Polygon>().get(), triangle.get());
}

}  // namespace
}  // namespace grim
