/*
 * Checks that a path names one object in a scene tree, and that the path written for an object
 * leads back to it. The fixture's tree repeats names among siblings and among roots, so a plain
 * name is not enough to tell objects apart. Lookups from one root and written paths are asked both
 * of a reusable Index and of the free functions, and the two must agree.
 */
#include "platform/assets/paths.hpp"

#include "platform/core/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
namespace Paths = Platform::Assets::Paths;

namespace {

/// Root with three "Image" children (the second has a "Label"), one "Frame" and under it two
/// "Slot": names shared by siblings are what "Name[k]" is for.
class PathTree : public ::testing::Test {
protected:
    // Creation order decides the numbering the tests expect: images[1] must be the second "Image"
    // made under root, because "Image[1]" is looked up as that object.
    PathTree() {
        root = scene.CreateObject("Root");
        for (int i = 0; i < 3; ++i) images.push_back(scene.CreateObject("Image", root));
        label = scene.CreateObject("Label", images[1]);
        frame = scene.CreateObject("Frame", root);
        slots = {scene.CreateObject("Slot", frame), scene.CreateObject("Slot", frame)};
        other = scene.CreateObject("Root");  // a second root of the same name
    }
    std::vector<GameObject*> All() const {
        return {root, images[0], images[1], images[2], label, frame, slots[0], slots[1], other};
    }

    Scene scene;
    GameObject* root;
    std::vector<GameObject*> images;
    GameObject* label;
    GameObject* frame;
    std::vector<GameObject*> slots;
    GameObject* other;
};

}  // namespace

TEST_F(PathTree, StepsFindTheKthSiblingOfAName) {
    struct Case {
        const char* path;
        GameObject* expected;
    };
    Paths::Index index;
    const Case cases[] = {
        {"", root},
        {"Image", images[0]},
        {"Image[1]", images[1]},
        {"Image[2]", images[2]},
        {"Image[1]/Label", label},
        {"Frame", frame},
        {"Image[3]", nullptr},  // only three
        {"Image[0]", nullptr},  // k starts at 1
        {"Image[-1]", nullptr},
        {"Image[x]", nullptr},
        {"Image/Label", nullptr},  // the first Image has no Label
        {"Nobody", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index.FromRoot(*root, c.path), c.expected) << c.path;
        EXPECT_EQ(Paths::FromRoot(*root, c.path), c.expected) << c.path;
    }
    // FromRoots takes its first step among the roots themselves, while a path given to FromRoot
    // starts below the root, where the empty path is the root itself.
    EXPECT_EQ(index.FromRoots(scene.Roots(), "Root[1]"), other);
    EXPECT_EQ(index.FromRoots(scene.Roots(), "Root/Frame/Slot[1]"), slots[1]);
}

TEST_F(PathTree, WrittenPathsReadBackToTheSameObject) {
    Paths::Index index;
    for (GameObject* o : All()) {
        const std::string fromScene = index.FromScene(*o);
        EXPECT_EQ(index.FromRoots(scene.Roots(), fromScene), o) << fromScene;
        EXPECT_EQ(Paths::FromScene(*o), fromScene);
        // The second root, other, does not lie below root, so no path between the two is asked
        // for.
        if (Paths::IsUnder(*o, *root)) {
            const std::string between = index.Between(*root, *o);
            EXPECT_EQ(index.FromRoot(*root, between), o) << between;
            EXPECT_EQ(Paths::Between(*root, *o), between);
        }
    }
    EXPECT_EQ(index.Between(*root, *slots[1]), "Frame/Slot[1]");
    EXPECT_EQ(index.FromScene(*other), "Root[1]");
}
