/*
 * Checks how a manager type finds, creates and forgets its single registered instance. Waking in a
 * playing scene registers a component, Instance returns the registered one, searches the scene or
 * creates an object as a last resort, and the other queries only look. Object counts show whether
 * something was created behind the caller's back.
 */
#include "toolkit/super_singleton.hpp"

#include <gtest/gtest.h>

using namespace Platform;
using Velk::Tool::SuperSingleton;

namespace {
// Each test uses its own manager type: registrations are static per type.
struct AloneManager : SuperSingleton<AloneManager> {
    static constexpr std::string_view kTypeName = "AloneManager";
};
struct TwinManager : SuperSingleton<TwinManager> {
    static constexpr std::string_view kTypeName = "TwinManager";
    // Counts its own steps, to show that a manager which lost the registration still runs.
    int ticks = 0;
    void Update() override { ++ticks; }
};
struct EarlyManager : SuperSingleton<EarlyManager> {
    static constexpr std::string_view kTypeName = "EarlyManager";
};
struct EarlyCaller : Component {
    EarlyManager* seen = nullptr;
    void Awake() override { seen = EarlyManager::Instance(); }
};
struct DoomedManager : SuperSingleton<DoomedManager> {
    static constexpr std::string_view kTypeName = "DoomedManager";
};
struct EditedManager : SuperSingleton<EditedManager> {
    static constexpr std::string_view kTypeName = "EditedManager";
};
}  // namespace

TEST(SuperSingleton, NothingExistsUntilInstanceCreatesOneAutoCreatedObject) {
    Scene scene;
    // These come before the first Instance call because they must not create anything: the object
    // count stays at 0.
    EXPECT_FALSE(AloneManager::HasInstance());
    EXPECT_EQ(AloneManager::TryGetInstance(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0);

    AloneManager* first = AloneManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "AloneManager_AutoCreated");
    EXPECT_EQ(scene.ObjectCount(), 1);
    EXPECT_EQ(AloneManager::Instance(), first);
    EXPECT_TRUE(AloneManager::HasInstance());
    EXPECT_EQ(AloneManager::TryGetInstance(), first);
    EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST(SuperSingleton, LastCreatedWinsAndTheEarlierOneKeepsRunning) {
    Scene scene;
    TwinManager* a = scene.CreateObject("A")->AddComponent<TwinManager>();
    TwinManager* b = scene.CreateObject("B")->AddComponent<TwinManager>();
    EXPECT_EQ(TwinManager::Instance(), b);
    scene.Tick(0.25f);
    EXPECT_EQ(a->ticks, 1);

    // With the later one gone the search finds the earlier one again.
    scene.Destroy(&b->gameObject());
    // The lookup is made after a step has run, so it speaks for the state once the destruction has
    // been carried out.
    scene.Tick(0.25f);
    EXPECT_EQ(TwinManager::Instance(), a);
}

TEST(SuperSingleton, InstanceFromAnotherCreationStepFindsTheSceneOne) {
    Scene scene;
    scene.BeginBatch();  // as a scene loads: everything exists before anything wakes
    // The caller is created before the manager, so its Awake asks while the manager has not
    // registered yet. The search must find the waiting object; an automatic creation would make
    // the object count 3 instead of 2.
    EarlyCaller* caller = scene.CreateObject("Caller")->AddComponent<EarlyCaller>();
    EarlyManager* manager = scene.CreateObject("Manager")->AddComponent<EarlyManager>();
    scene.EndBatch();
    EXPECT_EQ(caller->seen, manager);
    EXPECT_EQ(EarlyManager::Instance(), manager);
    EXPECT_EQ(scene.ObjectCount(), 2);
}

TEST(SuperSingleton, DestroyedInstanceReadsAsNoneExceptThroughCurrent) {
    Scene scene;
    auto* doomed = scene.CreateObject("Doomed")->AddComponent<DoomedManager>();
    scene.Destroy(&doomed->gameObject());
    scene.Tick(0.25f);
    EXPECT_FALSE(DoomedManager::HasInstance());
    EXPECT_EQ(DoomedManager::TryGetInstance(), nullptr);
    // Current keeps a reference that was set but whose target is gone, which differs from one
    // never set. HasInstance and TryGetInstance hide that difference.
    EXPECT_TRUE(DoomedManager::Current().IsSet());
    EXPECT_EQ(DoomedManager::Current().Get(), nullptr);

    // The freed address may be reused, so compare by what the new one is, not by pointer.
    DoomedManager* fresh = DoomedManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject().name, "DoomedManager_AutoCreated");
    EXPECT_EQ(DoomedManager::Current().Get(), fresh);
}

TEST(SuperSingleton, CreationWhileEditingLeavesTheRegistrationAlone) {
    Scene scene;
    EditedManager* playing = scene.CreateObject("Playing")->AddComponent<EditedManager>();
    // Playing is switched off before the second manager is made. In a playing scene that one would
    // have taken over the registration, as in the test of the last created.
    scene.SetPlaying(false);
    scene.CreateObject("Edited")->AddComponent<EditedManager>();
    EXPECT_EQ(EditedManager::Current().Get(), playing);
}
