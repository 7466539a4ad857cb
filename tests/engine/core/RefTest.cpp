#include <gtest/gtest.h>

#include <new>

#include "engine/core/SceneObject.h"

namespace grim {
namespace {

TEST(RefTest, HandlesAreEqualOnlyForTheSameLife) {
    // A new object built where a freed one stood, as the allocator may place it.
    alignas(SceneObject) unsigned char storage[sizeof(SceneObject)];
    auto* first = new (storage) SceneObject("first");
    const Ref<SceneObject> toFirst(first);
    const Ref<SceneObject> alsoToFirst(first);
    first->~SceneObject();
    auto* second = new (storage) SceneObject("second");
    const Ref<SceneObject> toSecond(second);

    EXPECT_EQ(toFirst, alsoToFirst);
    EXPECT_EQ(toFirst.rawTarget(), toSecond.rawTarget());
    EXPECT_NE(toFirst, toSecond);
    EXPECT_EQ(toSecond, Ref<SceneObject>(second));
    EXPECT_EQ(Ref<SceneObject>(), Ref<SceneObject>(nullptr));
    second->~SceneObject();
}

}  // namespace
}  // namespace grim
