/*
 * Exercises the asset layer end to end with small JSON files. A test puts a file at an address,
 * loads it as a template or a scene, copies templates or live objects into a scene, and compares
 * the live fields, the references and the JSON written back. The component and record types at the
 * top are registered during static initialisation, and the JSON texts use the registered names.
 * Awake and OnEnable of the holder component write to one shared journal, which the fixture
 * empties before each test, so the order of waking can be checked as a list of strings. A table of
 * broken templates then pins the error messages, and the last tests cover scene files, text assets
 * and kinds with a loader of their own.
 */
#include "platform/assets/assets.hpp"

#include "support/temp_assets.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;
using AssetsTest::ErrorLines;
using AssetsTest::TempAssets;

namespace {

// The values leave a gap at 1, so a reader that took the number as a position in the list would go
// wrong: 2 in the JSON has to give Angry, the second enumerator.
enum class Mood { Calm = 0, Angry = 2 };

// The usual target of component references. The id tells several markers on one object apart, for
// example 10 and 11 on the Button of the window template.
class TestMarker : public Component {
public:
    int id = 0;
};

// A record holding references, itself stored in a list inside another record. Reading, copying and
// writing must therefore go down through records and lists to find the references, not just look
// at the fields of the component.
struct TestSlot {
    std::string label;
    Ref<GameObject> target;
    Ref<TestMarker> marker;
    std::vector<int> values;
};

// The outer record of the nesting. Errors inside it are expected with the full way down, as in
// TestHolder.shelf.slots[0].label.
struct TestShelf {
    std::string title;
    std::vector<TestSlot> slots;
};

// Which steps ran, and what the references read when Awake ran.
std::vector<std::string>& Journal() {
    // Made on first use and then kept for the whole run of the program, so entries of one test
    // would show up in the next one if nobody cleared them.
    static std::vector<std::string> j;
    return j;
}

// Has one field for each kind of value the tests cover: plain numbers, text, an enum, vectors, a
// colour, references, lists and records. The initialisers matter, because a field that the JSON
// leaves out is expected to keep them.
class TestHolder : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string title;
    Mood mood = Mood::Calm;
    Vec2 size{};
    Vec3 offset{};
    Color tint{};
    Ref<GameObject> other;
    Ref<Transform> anchor;
    Ref<TestMarker> marker;
    // Typed as the base class, so it accepts any component. The tests use this to point at a
    // marker and also at a component whose type is not registered.
    Ref<Component> anyComponent;
    std::vector<Ref<GameObject>> list;
    // std::vector<bool> hands out proxy objects instead of real bool references, so code that
    // binds a bool& to each element works for the other lists but not for this one.
    std::vector<bool> bits;
    std::vector<std::vector<int>> grid;
    TestShelf shelf;

    int notData = 0;  // runtime state: never copied

    void Awake() override {
        // The references are read at the moment Awake runs, not later when the test looks. An
        // unset one is written as none and is not dereferenced. With other set to Second and a
        // marker of id 42, the entry for First is "First.Awake other=Second marker=42".
        Journal().push_back(gameObject().name + ".Awake other=" + (other ? other->name : "none") +
                            " marker=" + (marker ? std::to_string(marker->id) : "none"));
    }
    void OnEnable() override { Journal().push_back(gameObject().name + ".OnEnable"); }
};

class TestBase : public Component {
public:
    int baseValue = 0;
};
// Has one field of its own and one from its base, to show that both end up side by side in the
// same "fields" object of the JSON.
class TestDerived : public TestBase {
public:
    std::string extra;
};

// Has no PLATFORM_COMPONENT line on purpose: it stands for a component that can be added by code
// but that the copier has no description of. Registering it would defeat the two copy tests that
// use it.
class Unregistered : public Component {};

// The strings given here are the ones the JSON must use under "type" and "fields", and they also
// appear in the expected error texts. Changing one means changing the templates and the table of
// broken files with it.
PLATFORM_COMPONENT(TestMarker, "TestMarker", Field("id", &TestMarker::id));
PLATFORM_RECORD(TestSlot, "TestSlot", Field("label", &TestSlot::label), Field("target", &TestSlot::target),
                Field("marker", &TestSlot::marker), Field("values", &TestSlot::values));
PLATFORM_RECORD(TestShelf, "TestShelf", Field("title", &TestShelf::title), Field("slots", &TestShelf::slots));
// notData is left out of this list, and that alone decides that it is not copied. A new member of
// TestHolder takes part in reading, copying and writing only once it has a Field here. It would
// then also have to be added to the window template, which must list the fields in full.
PLATFORM_COMPONENT(TestHolder, "TestHolder", Field("flag", &TestHolder::flag), Field("count", &TestHolder::count),
                   Field("speed", &TestHolder::speed), Field("precise", &TestHolder::precise),
                   Field("title", &TestHolder::title), Field("mood", &TestHolder::mood),
                   Field("size", &TestHolder::size), Field("offset", &TestHolder::offset),
                   Field("tint", &TestHolder::tint), Field("other", &TestHolder::other),
                   Field("anchor", &TestHolder::anchor), Field("marker", &TestHolder::marker),
                   Field("anyComponent", &TestHolder::anyComponent), Field("list", &TestHolder::list),
                   Field("bits", &TestHolder::bits), Field("grid", &TestHolder::grid),
                   Field("shelf", &TestHolder::shelf));
// The derived type registers before its base: fields of bases are gathered at first use.
PLATFORM_COMPONENT(TestDerived, "TestDerived", Inherit<TestBase>(), Field("extra", &TestDerived::extra));
PLATFORM_COMPONENT(TestBase, "TestBase", Field("baseValue", &TestBase::baseValue));

// A template in the canonical (fully written) form, so that writing it back gives the same JSON.
const char* kWindow = R"({
  "name": "Window",
  "active": true,
  "layer": 5,
  "transform": {"position": [1, 2, 0], "rotation": 90, "scale": [2, 2, 1]},
  "components": [
    {"type": "TestHolder", "enabled": true, "fields": {
      "flag": true, "count": -7, "speed": 0.1, "precise": 0.1, "title": "窗口", "mood": 2,
      "size": [3, 4.5], "offset": [1, 2, 3], "tint": [1, 0.5, 0.25, 1],
      "other": "Options/Button",
      "anchor": "Options",
      "marker": {"path": "Options/Button", "component": "TestMarker", "index": 1},
      "anyComponent": {"path": "", "component": "TestMarker"},
      "list": ["", "Options", null, "Options/Button"],
      "bits": [true, false, true],
      "grid": [[1, 0], [0, 1]],
      "shelf": {"title": "top", "slots": [
        {"label": "a", "target": "Options", "marker": {"path": "Options/Button", "component": "TestMarker"}, "values": [1, 2]},
        {"label": "b", "target": null, "marker": null, "values": []}
      ]}
    }},
    {"type": "TestMarker", "enabled": false, "fields": {"id": 1}}
  ],
  "children": [
    {"name": "Options", "active": false, "layer": 0,
     "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},
     "components": [],
     "children": [
       {"name": "Button", "active": true, "layer": 0,
        "transform": {"position": [0.5, -0.5, 0], "rotation": 0, "scale": [1, 1, 1]},
        "components": [
          {"type": "TestMarker", "enabled": true, "fields": {"id": 10}},
          {"type": "TestMarker", "enabled": true, "fields": {"id": 11}}
        ],
        "children": []}
     ]}
  ]
})";

// Already in the folded form, without "." or ".." parts or doubled slashes, so it can be compared
// directly with what AddressOf returns.
constexpr const char* kWindowAddress = "Assets/Tests/Window.prefab";

// Inside the test bodies the bare name Assets means this fixture, which is why the code under test
// is always spelled Platform::Assets there.
class Assets : public TempAssets {
protected:
    void SetUp() override {
        // The base sets up first, and the journal is emptied last, so a test starts with an empty
        // journal even if something was written during the setup.
        TempAssets::SetUp();
        Journal().clear();
    }
};

}  // namespace

// Loading must build the full tree with its fields and references while keeping it out of the
// running game: it lives in a scene of its own kind, is not part of the current scene, and none of
// its components wake.
TEST_F(Assets, TemplateLoadsAsAnInactiveTreeInTheAssetsScene) {
    Put(kWindowAddress, std::string(kWindow));
    GameObject* t = Platform::Assets::LoadTemplate(kWindowAddress);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(&t->scene(), &Platform::Assets::TemplateScene());
    EXPECT_EQ(t->scene().Kind(), SceneKind::Assets);
    EXPECT_NE(Scene::Current(), &t->scene());
    EXPECT_EQ(t->name, "Window");
    EXPECT_EQ(t->layer, 5);
    EXPECT_EQ(t->transform().LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(t->transform().LocalRotation(), 90);
    ASSERT_NE(t->Find("Options/Button"), nullptr);
    EXPECT_FALSE(t->Find("Options")->activeSelf());

    auto* h = t->GetComponent<TestHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->HasAwoken());  // nothing wakes in the assets scene
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(h->count, -7);
    // The field is a float, so the 0.1 of the file is rounded to the nearest float, which is the
    // value of the literal 0.1f. Comparing with the double 0.1 would fail.
    EXPECT_EQ(h->speed, 0.1f);
    EXPECT_EQ(h->title, "窗口");
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(h->tint, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(h->other.Get(), t->Find("Options/Button"));
    // The reference names "index": 1, counted from zero among the TestMarkers of Options/Button,
    // so it means the second one with id 11. The marker in the first slot gives no index and gets
    // the first one, id 10.
    EXPECT_EQ(h->marker->id, 11);
    EXPECT_EQ(h->shelf.slots.at(0).marker->id, 10);
    // Looks at the marker on the root, which the file disables. The two markers on the Button are
    // enabled.
    EXPECT_FALSE(t->GetComponents<TestMarker>().front()->enabled());

    // A second load gives the same object, not an equal one. Load<GameObject> must lead to the
    // same cached template, and AddressOf is the way back from the object to its address.
    EXPECT_EQ(Platform::Assets::LoadTemplate(kWindowAddress), t);
    EXPECT_EQ(Platform::Assets::Load<GameObject>(kWindowAddress), t);
    EXPECT_EQ(Platform::Assets::AddressOf(t), kWindowAddress);
}

// The writer names a template by its address: a destroyed root must not leave its address for
// whatever object is made at the same place next.
TEST_F(Assets, ADestroyedTemplateHasNoAddressAndLoadsAgain) {
    Put(kWindowAddress, std::string(kWindow));
    GameObject* t = Platform::Assets::LoadTemplate(kWindowAddress);
    ASSERT_NE(t, nullptr);
    // Kept as a plain address, because the object is gone by the time it is looked up. AddressOf
    // can only compare the pointer here; reading through it would touch a destroyed object.
    const void* old = t;
    Platform::Assets::TemplateScene().Destroy(t);
    Platform::Assets::TemplateScene().FlushDestroyed();
    EXPECT_EQ(Platform::Assets::AddressOf(old), std::nullopt);
    // The address must not stay tied to the destroyed root: this load has to build the tree anew.
    // The test does not compare the new pointer with the old one, since the memory may be reused.
    GameObject* again = Platform::Assets::LoadTemplate(kWindowAddress);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Platform::Assets::AddressOf(again), kWindowAddress);
}

// References that point inside the template must point at the matching object or component inside
// the copy. One field of each reference form is checked: object, transform, indexed component,
// base-class component, list entry and record member.
TEST_F(Assets, InstanceReferencesPointIntoTheCopy) {
    Put(kWindowAddress, std::string(kWindow));
    GameObject* t = Platform::Assets::LoadTemplate(kWindowAddress);
    ASSERT_NE(t, nullptr);
    Scene scene;
    GameObject* parent = scene.CreateObject("UI");
    parent->transform().SetLocalPosition({100, 0, 0});
    GameObject* copy = Platform::Assets::Instantiate(*t, scene, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->scene(), &scene);
    EXPECT_EQ(copy->Parent(), parent);
    // Local placement kept relative to the new parent.
    EXPECT_EQ(copy->transform().LocalPosition(), (Vec3{1, 2, 0}));
    // The parent stands at x = 100 and the copy keeps its local x = 1, so its world x is 100 + 1 =
    // 101.
    EXPECT_EQ(copy->transform().Position().x, 101);

    GameObject* options = copy->Find("Options");
    GameObject* button = copy->Find("Options/Button");
    ASSERT_TRUE(options && button);
    // Components come back in the order of the file, so at(0) is the marker with id 10 and at(1)
    // the one with id 11.
    auto markers = button->GetComponents<TestMarker>();
    auto* h = copy->GetComponent<TestHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->other.Get(), button);
    EXPECT_EQ(h->anchor.Get(), &options->transform());
    EXPECT_EQ(h->marker.Get(), markers.at(1));
    EXPECT_EQ(h->anyComponent.Get(), copy->GetComponent<TestMarker>());
    // The null in the file takes up a place of its own. Dropping it would shorten the list to
    // three and move Options/Button from index 3 to index 2.
    ASSERT_EQ(h->list.size(), 4u);
    // The empty path means the root of the tree that holds the reference, so in the copy it is the
    // copy itself.
    EXPECT_EQ(h->list[0].Get(), copy);
    EXPECT_EQ(h->list[1].Get(), options);
    EXPECT_FALSE(h->list[2].IsSet());
    EXPECT_EQ(h->list[3].Get(), button);
    ASSERT_EQ(h->shelf.slots.size(), 2u);
    EXPECT_EQ(h->shelf.slots[0].target.Get(), options);
    EXPECT_EQ(h->shelf.slots[0].marker.Get(), markers.at(0));
    EXPECT_EQ(h->shelf.slots[0].values, (std::vector<int>{1, 2}));
    EXPECT_EQ(h->bits, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(h->grid, (std::vector<std::vector<int>>{{1, 0}, {0, 1}}));
    // The copy's enabled flags and active flags are the template's.
    EXPECT_FALSE(copy->GetComponent<TestMarker>()->enabled());
    EXPECT_FALSE(options->activeSelf());
    EXPECT_TRUE(h->HasAwoken());
    EXPECT_FALSE(markers.at(0)->HasAwoken());  // under the inactive Options

    // The template is untouched.
    EXPECT_EQ(t->GetComponent<TestHolder>()->other.Get(), t->Find("Options/Button"));
}

// Two children refer to each other, so no order of creation could have both references ready if
// each child woke as soon as it was made. All objects have to exist and be wired before the first
// Awake.
TEST_F(Assets, NothingWakesBeforeTheWholeCopyIsWired) {
    // "marker": "Second" is the short form of a component reference: only a path, with the
    // component found by the type of the field. Second thus gets its own marker with id 42 while
    // its "other" points back at First.
    Put("Assets/Tests/Pair.prefab", std::string(R"({"name": "Pair", "children": [
        {"name": "First", "components": [{"type": "TestHolder", "fields": {"other": "Second", "marker": "Second"}}]},
        {"name": "Second", "components": [{"type": "TestMarker", "fields": {"id": 42}},
                                          {"type": "TestHolder", "fields": {"other": "First", "marker": "Second"}}]}]})"));
    GameObject* t = Platform::Assets::LoadTemplate("Assets/Tests/Pair.prefab");
    ASSERT_NE(t, nullptr);
    Scene scene;
    Platform::Assets::Instantiate(*t, scene);
    // Each Awake already saw its references set, also those to objects made after it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"First.Awake other=Second marker=42", "First.OnEnable",
                                                   "Second.Awake other=First marker=42", "Second.OnEnable"}));
}

// Making a copy of an inactive template must not wake it. The first SetActive(true) then runs
// Awake and OnEnable, in that order, and both references read none because the file sets no
// fields.
TEST_F(Assets, InactiveTemplateCopiesStayAsleepUntilActivated) {
    Put("Assets/Tests/Sleeper.prefab",
        std::string(R"({"name": "Sleeper", "active": false, "components": [{"type": "TestHolder"}]})"));
    GameObject* t = Platform::Assets::LoadTemplate("Assets/Tests/Sleeper.prefab");
    ASSERT_NE(t, nullptr);
    Scene scene;
    GameObject* copy = Platform::Assets::Instantiate(*t, scene);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Sleeper.Awake other=none marker=none", "Sleeper.OnEnable"}));
}

// Copies an object of a running scene instead of a template. References fall into two groups:
// targets inside the copied tree are exchanged for their counterparts, targets outside it stay as
// they are.
TEST_F(Assets, LiveCopyTakesDataFieldsAndStartsTheRestFresh) {
    Scene scene;
    GameObject* outside = scene.CreateObject("Outside");
    auto* outsideMarker = outside->AddComponent<TestMarker>();
    GameObject* root = scene.CreateObject("Root");
    root->transform().SetLocalPosition({3, 4, 0});
    GameObject* child = scene.CreateObject("Child", root);
    auto* marker = child->AddComponent<TestMarker>();
    marker->id = 5;
    auto* h = root->AddComponent<TestHolder>();
    h->count = 9;
    h->title = "live";
    h->other = child;
    h->marker = marker;
    h->anyComponent = outsideMarker;  // outside the copied tree
    // Mixes both groups in one list, with the root itself as the last entry. The copy is expected
    // to hold outside, copyChild and copy, in the same order.
    h->list = {outside, child, root};
    // The same mix one level deeper: this slot holds an outside target next to an inside marker,
    // so the choice has to be made for each reference and not for a whole record.
    h->shelf.slots.push_back({"s", outside, marker, {3}});
    h->notData = 77;
    h->SetEnabled(false);
    root->AddComponent<Unregistered>();

    Log::Capture log;
    Journal().clear();
    GameObject* copy = Platform::Assets::Instantiate(*root, scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Root");
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->transform().LocalPosition(), (Vec3{3, 4, 0}));
    auto* c = copy->GetComponent<TestHolder>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, h);
    EXPECT_EQ(c->count, 9);
    EXPECT_EQ(c->title, "live");
    // The original holds 77, but the member is not registered as a field. The copy is a newly
    // constructed component and so has the 0 of the initialiser.
    EXPECT_EQ(c->notData, 0);
    // The enabled flag is not among the registered fields, yet it must travel with the component.
    EXPECT_FALSE(c->enabled());
    GameObject* copyChild = copy->Find("Child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_NE(copyChild, child);
    EXPECT_EQ(c->other.Get(), copyChild);
    EXPECT_EQ(c->marker.Get(), copyChild->GetComponent<TestMarker>());
    EXPECT_EQ(c->marker->id, 5);
    EXPECT_EQ(c->anyComponent.Get(), outsideMarker);
    EXPECT_EQ(c->list, (std::vector<Ref<GameObject>>{outside, copyChild, copy}));
    EXPECT_EQ(c->shelf.slots.at(0).target.Get(), outside);
    EXPECT_EQ(c->shelf.slots.at(0).marker.Get(), copyChild->GetComponent<TestMarker>());
    // Unregistered components cannot be copied: left out, with a warning.
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Warning, "unregistered"), 1);
}

// The case between inside and outside: the target belongs to the copied tree but has no
// counterpart, because its type is not registered. The reference then has to be empty.
TEST_F(Assets, ReferenceToALeftOutComponentReadsNoneInTheCopy) {
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    auto* left = scene.CreateObject("Kid", root)->AddComponent<Unregistered>();
    auto* h = root->AddComponent<TestHolder>();
    h->anyComponent = left;
    Log::Capture log;
    GameObject* copy = Platform::Assets::Instantiate(*root, scene);
    ASSERT_NE(copy, nullptr);
    // Not the original's component: the copy must not reach back into the tree it came from.
    EXPECT_EQ(copy->GetComponent<TestHolder>()->anyComponent.Get(), nullptr);
    // Making the copy must not change the original, whose reference still leads to the component
    // that was left out.
    EXPECT_EQ(h->anyComponent.Get(), left);
}

namespace {
// A component whose constructor fails while `throws` is set.
class TestFragile : public Component {
public:
    // Static, because the component is constructed by the registered code, where a test has no
    // chance to pass an argument. It is false by default, so objects can be made normally before a
    // test turns it on.
    static inline bool throws = false;
    TestFragile() {
        if (throws) throw std::runtime_error("fragile constructor");
    }
};
PLATFORM_COMPONENT(TestFragile, "TestFragile");

// Turns the failure on for one scope. The destructor resets the flag however the scope is left, so
// a failure cannot leak into later tests. It sets plain true and false, so two nested ones would
// end the failure with the inner one.
struct FragileThrows {
    FragileThrows() { TestFragile::throws = true; }
    ~FragileThrows() { TestFragile::throws = false; }
};
}  // namespace

// An exception from a constructor must come out as a failed load with a logged error, both for a
// template and for a scene file, and nothing half-built may remain.
TEST_F(Assets, AThrowingBuildFailsTheLoadWithoutAnException) {
    // The same node serves as the template and as the only object of the scene. TestHolder comes
    // before TestFragile, so when the constructor throws there is already an object with a
    // component to take away again.
    const std::string node = R"({"name": "Fragile", "components": [{"type": "TestHolder"}, {"type": "TestFragile"}]})";
    Put("Assets/Tests/Fragile.prefab", node);
    Put("Assets/Scenes/Fragile.scene.json", R"({"objects": [)" + node + "]}");
    Scene scene;
    Log::Capture log;
    {
        FragileThrows on;
        GameObject* t = nullptr;
        EXPECT_NO_THROW(t = Platform::Assets::LoadTemplate("Assets/Tests/Fragile.prefab"));
        EXPECT_EQ(t, nullptr);
        // Starts as true so that the false expected below can only come from the call. If
        // LoadScene threw, the assignment would not happen and the check would fail.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = Platform::Assets::LoadScene(scene, "Assets/Scenes/Fragile.scene.json"));
        EXPECT_FALSE(loaded);
    }
    EXPECT_TRUE(
        log.Contains(Log::Level::Error, "template Assets/Tests/Fragile.prefab: building failed: fragile constructor"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "scene Assets/Scenes/Fragile.scene.json"));
    EXPECT_EQ(scene.ObjectCount(), 0);
    for (GameObject* r : Platform::Assets::TemplateScene().Roots()) EXPECT_NE(r->name, "Fragile");
    // Not left marked as being built: after UnloadAll the address loads.
    Platform::Assets::UnloadAll();
    // The guard has gone out of scope, so the constructor works again. The load can only succeed
    // if UnloadAll dropped both the remembered failure and any mark of a build in progress.
    EXPECT_NE(Platform::Assets::LoadTemplate("Assets/Tests/Fragile.prefab"), nullptr);
}

TEST_F(Assets, AThrowingCopyIsNoneAndLeavesTheSceneWaking) {
    Scene scene;
    GameObject* original = scene.CreateObject("Original");
    original->AddComponent<TestHolder>();
    scene.CreateObject("Kid", original)->AddComponent<TestFragile>();
    // Adding the holder to a live scene already woke the original. Its entries are removed here,
    // so whatever the journal holds afterwards comes from the copy.
    Journal().clear();
    Log::Capture log;
    {
        FragileThrows on;
        // Starts as a valid pointer, so the null expected below must have been returned by
        // Instantiate and not left over from here.
        GameObject* copy = original;
        EXPECT_NO_THROW(copy = Platform::Assets::Instantiate(*original, scene));
        EXPECT_EQ(copy, nullptr);
    }
    EXPECT_TRUE(log.Contains(Log::Level::Error, "cannot copy Original: fragile constructor"));
    EXPECT_TRUE(Journal().empty());  // the half-made copy never wakes
    // Lets one frame pass, so that anything still waiting to wake or to be removed would show in
    // the checks that follow. The original must be the only root left.
    scene.Tick(1.f / 60);
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{original}));
    EXPECT_TRUE(Journal().empty());
    // The copy's batch is closed: what is added now wakes at once.
    scene.CreateObject("Later")->AddComponent<TestHolder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Later.Awake other=none marker=none", "Later.OnEnable"}));
}

// The copy is attached below the very object being copied. Were the children read after attaching,
// the copy would find itself among them and include itself.
TEST_F(Assets, CopyUnderItsOwnOriginalCopiesTheOriginalOnly) {
    Scene scene;
    GameObject* root = scene.CreateObject("Root");
    scene.CreateObject("Kid", root);
    GameObject* copy = Platform::Assets::Instantiate(*root, scene, root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), root);
    // The root now has Kid and the copy, which makes 2. The copy has just its own Kid, which makes
    // 1.
    EXPECT_EQ(root->Children().size(), 2u);
    EXPECT_EQ(copy->Children().size(), 1u);
}

// The target scene and the parent must agree. Here the parent lives in b while the copy is meant
// for a, so the call gives none and logs one error.
TEST_F(Assets, ParentInAnotherSceneIsRefused) {
    Scene a, b;
    GameObject* o = a.CreateObject("O");
    GameObject* p = b.CreateObject("P");
    Log::Capture log;
    EXPECT_EQ(Platform::Assets::Instantiate(*o, a, p), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error, "another scene"), 1);
}

// Loading, copying and writing must lose nothing. Both sides are compared as parsed JSON, so the
// layout of the text does not matter, but each default has to be written out because the window
// template spells them all.
TEST_F(Assets, InstanceWritesTheTemplatesJson) {
    Put(kWindowAddress, std::string(kWindow));
    GameObject* t = Platform::Assets::LoadTemplate(kWindowAddress);
    ASSERT_NE(t, nullptr);
    Scene scene;
    GameObject* copy = Platform::Assets::Instantiate(*t, scene);
    const Json file = Json::parse(kWindow);
    // The speed field makes this strict. The float nearest to 0.1, widened to a double, is about
    // 0.1000000015 and differs from the 0.1 of the file, so the writer has to give the short
    // decimal number back.
    EXPECT_EQ(Platform::Assets::Write(*t), file);
    EXPECT_EQ(Platform::Assets::Write(*copy), file) << Platform::Assets::Write(*copy).dump(2);
}

// The position has only two numbers and its z becomes 0. That leniency belongs to the transform: a
// Vec3 field of a component with two numbers is an error, as the ShortVector row of the table
// shows.
TEST_F(Assets, DefaultsFillWhatATemplateLeavesOut) {
    Put("Assets/Tests/Short.prefab", std::string(R"({"name": "Short", "transform": {"position": [1, 2]},
        "components": [{"type": "TestHolder", "fields": {"count": 3, "tint": "#FF000080"}}]})"));
    GameObject* t = Platform::Assets::LoadTemplate("Assets/Tests/Short.prefab");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->activeSelf());
    EXPECT_EQ(t->transform().LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(t->transform().LocalScale(), (Vec3{1, 1, 1}));
    auto* h = t->GetComponent<TestHolder>();
    EXPECT_TRUE(h->enabled());
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->title, "");
    // The text is read as pairs of hex digits in the order red, green, blue, alpha: FF is 255, 00
    // is 0 twice, and 80 is 128.
    EXPECT_EQ(h->tint, Color::FromRgba8(255, 0, 0, 128));
}

// A field of the base is written and read under the derived component, without a nested object or
// a prefix for the base.
TEST_F(Assets, InheritedFieldsReadAndWrite) {
    Put("Assets/Tests/Derived.prefab", std::string(R"({"name": "D",
        "components": [{"type": "TestDerived", "fields": {"baseValue": 4, "extra": "x"}}]})"));
    GameObject* t = Platform::Assets::LoadTemplate("Assets/Tests/Derived.prefab");
    ASSERT_NE(t, nullptr);
    auto* d = t->GetComponent<TestDerived>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->baseValue, 4);
    EXPECT_EQ(d->extra, "x");
    EXPECT_EQ(Platform::Assets::Write(*t)["components"][0]["fields"], (Json{{"baseValue", 4}, {"extra", "x"}}));
}

// The index counts from zero among siblings of the same name, and the bare name means the first.
// So Image has layer 1, Image[1] has layer 2 and Image[2] has layer 3. The writer must use the
// same forms, with Image and not Image[0] for the first.
TEST_F(Assets, SiblingsOfOneNameAreNamedByIndex) {
    Put("Assets/Tests/Twins.prefab", std::string(R"({"name": "Twins",
        "components": [{"type": "TestHolder", "fields": {"other": "Image[1]", "list": ["Image", "Image[2]"]}}],
        "children": [{"name": "Image", "layer": 1}, {"name": "Image", "layer": 2}, {"name": "Image", "layer": 3}]})"));
    GameObject* t = Platform::Assets::LoadTemplate("Assets/Tests/Twins.prefab");
    ASSERT_NE(t, nullptr);
    auto* h = t->GetComponent<TestHolder>();
    EXPECT_EQ(h->other->layer, 2);
    EXPECT_EQ(h->list.at(0)->layer, 1);
    EXPECT_EQ(h->list.at(1)->layer, 3);
    Scene scene;
    Json written = Platform::Assets::Write(*Platform::Assets::Instantiate(*t, scene));
    EXPECT_EQ(written["components"][0]["fields"]["other"], "Image[1]");
    EXPECT_EQ(written["components"][0]["fields"]["list"], (Json{"Image", "Image[2]"}));
}

// Addresses key the loaded, failed and in-progress lists in one spelling, so a template that
// names itself in another spelling is caught as a cycle instead of being loaded again inside itself.
TEST_F(Assets, SelfReferencesUnderOtherSpellingsAreOneCycleNotNewLoads) {
    // All five fold to Assets/Tests/Self.prefab: "d0/.." cancels itself out, "." drops out and
    // repeated slashes count as one. The folders d0 and d1 do not have to exist, since the folding
    // works on the text of the address.
    const std::vector<std::string> spellings = {"Assets/Tests/Self.prefab", "Assets/Tests/d0/../Self.prefab",
                                                "Assets/Tests/./Self.prefab", "Assets//Tests///Self.prefab",
                                                "Assets/Tests/d0/d1/../../Self.prefab"};
    Json list = Json::array();
    // One template gets all the spellings as entries of a single list, so one load meets each of
    // them while that same template is still being built.
    for (const auto& a : spellings) list.push_back(Json{{"asset", a}});
    Put("Assets/Tests/Self.prefab",
        Json{{"name", "Self"},
             {"components", Json::array({Json{{"type", "TestHolder"}, {"fields", {{"list", list}}}}})}});
    Log::Capture log;
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets/Tests/d2/../Self.prefab"), nullptr);
    // One error for each entry, five in all. The two counts below must be zero, so that no entry
    // is reported a second time under another message.
    EXPECT_EQ(log.Count(Log::Level::Error, "refers back to itself"), int(spellings.size())) << ErrorLines(log);
    EXPECT_EQ(log.Count(Log::Level::Error, "broken reference"), 0) << ErrorLines(log);
    EXPECT_EQ(log.Count(Log::Level::Error, "loaded again"), 0) << ErrorLines(log);
    // Only a live root counts as a leftover, hence the IsAlive test before the name is looked at.
    EXPECT_TRUE(Platform::Assets::TemplateScene().Roots().empty() ||
                std::none_of(Platform::Assets::TemplateScene().Roots().begin(),
                             Platform::Assets::TemplateScene().Roots().end(),
                             [](GameObject* r) { return r->IsAlive() && r->name == "Self"; }));
    // The failure is remembered for every spelling.
    log.Clear();
    // A remembered failure returns none without logging again, which is why the log must stay
    // empty after all five calls.
    for (const auto& a : spellings) EXPECT_EQ(Platform::Assets::LoadTemplate(a), nullptr) << a;
    EXPECT_TRUE(log.Lines().empty()) << ErrorLines(log);
}

// The cache holds one entry per asset, whatever spelling was used to ask for it. This is checked
// for direct loads, for a reference inside another template and for a text asset.
TEST_F(Assets, EverySpellingOfAnAddressIsTheSameAsset) {
    Put("Assets/Tests/Price.prefab", std::string(R"({"name": "Price"})"));
    Put("Assets/Tests/Shop.prefab", std::string(R"({"name": "Shop", "components": [{"type": "TestHolder",
        "fields": {"other": {"asset": "Assets/Tests/Deeper/../Price.prefab"}}}]})"));
    GameObject* price = Platform::Assets::LoadTemplate("Assets/Tests/./Price.prefab");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets/Tests/Price.prefab"), price);
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets//Tests/x/y/../../Price.prefab"), price);
    EXPECT_EQ(Platform::Assets::AddressOf(price), "Assets/Tests/Price.prefab");
    GameObject* shop = Platform::Assets::LoadTemplate("Assets/Tests/Shop.prefab");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetComponent<TestHolder>()->other.Get(), price);
    // The file wrote this reference as Deeper/../Price.prefab. The writer works from the object it
    // points at, so the folded address comes out.
    EXPECT_EQ(Platform::Assets::Write(*shop)["components"][0]["fields"]["other"],
              (Json{{"asset", "Assets/Tests/Price.prefab"}}));

    Put("Assets/Tests/Hello.txt", std::string("hi"));
    auto text = Platform::Assets::Load<Platform::Assets::TextAsset>("Assets/Tests/Hello.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Platform::Assets::Load<Platform::Assets::TextAsset>("Assets/Tests/../Tests/Hello.txt"), text);

    // Climbing out of the asset folder still reaches nothing, however the address folds.
    Log::Capture log;
    // The two ".." cancel Tests and then Assets, leaving Tests/Price.prefab. That is outside the
    // asset folder, so the address is refused although the file name matches a real template.
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets/Tests/../../Tests/Price.prefab"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "not an address under the asset folder"));
}

// The target lies outside the copied tree, so the copy shares the loaded Price template instead of
// getting a Price of its own. Both an object and a component inside the other template are
// checked.
TEST_F(Assets, ReferencesIntoAnotherTemplateKeepPointingAtIt) {
    Put("Assets/Tests/Price.prefab", std::string(R"({"name": "Price", "children": [{"name": "Label",
        "components": [{"type": "TestMarker", "fields": {"id": 3}}]}]})"));
    Put("Assets/Tests/Pooler.prefab",
        std::string(R"({"name": "Pooler", "components": [{"type": "TestHolder", "fields": {
        "other": {"asset": "Assets/Tests/Price.prefab"},
        "marker": {"asset": "Assets/Tests/Price.prefab", "path": "Label", "component": "TestMarker"}}}]})"));
    GameObject* pooler = Platform::Assets::LoadTemplate("Assets/Tests/Pooler.prefab");
    ASSERT_NE(pooler, nullptr);
    GameObject* price = Platform::Assets::LoadTemplate("Assets/Tests/Price.prefab");
    ASSERT_NE(price, nullptr);
    Scene scene;
    GameObject* copy = Platform::Assets::Instantiate(*pooler, scene);
    auto* h = copy->GetComponent<TestHolder>();
    EXPECT_EQ(h->other.Get(), price);
    EXPECT_EQ(h->marker.Get(), price->Find("Label")->GetComponent<TestMarker>());
    // Written back, the reference must name the other asset again. The path and component are
    // added only for the marker, because the plain object reference means the root of Price.
    Json fields = Platform::Assets::Write(*copy)["components"][0]["fields"];
    EXPECT_EQ(fields["other"], (Json{{"asset", "Assets/Tests/Price.prefab"}}));
    EXPECT_EQ(fields["marker"],
              (Json{{"asset", "Assets/Tests/Price.prefab"}, {"path", "Label"}, {"component", "TestMarker"}}));
}

// The same reference has two written forms. An object written alone marks the target as something
// from the scene with a "scene" key. In a whole scene file the target is part of the file, so the
// plain path is enough.
TEST_F(Assets, WritingAnObjectNamesSceneObjectsOutsideIt) {
    Scene scene;
    GameObject* managers = scene.CreateObject("Managers");
    GameObject* battle = scene.CreateObject("BattleManager", managers);
    GameObject* root = scene.CreateObject("Root");
    auto* h = root->AddComponent<TestHolder>();
    h->other = battle;
    EXPECT_EQ(Platform::Assets::Write(*root)["components"][0]["fields"]["other"],
              (Json{{"scene", "Managers/BattleManager"}}));
    Json s = Platform::Assets::WriteScene(scene);
    EXPECT_EQ(s["objects"].size(), 2u);
    // The scene has two roots, Managers and Root, since BattleManager is a child. Index 1 is
    // therefore Root, the one with the holder.
    EXPECT_EQ(s["objects"][1]["components"][0]["fields"]["other"], "Managers/BattleManager");
}

// ---------------------------------------------------------------- validation

struct Broken {
    // Becomes part of both the file name and the test name. GoogleTest accepts only unique names
    // there, made of letters, digits and underscores.
    const char* label;
    // Several rows sit just past a limit. 3000000000 is above the largest 32-bit int, 2147483647.
    // 1e39 is above the largest float, about 3.4e38. The index 4294967296 is 2 to the power of 32
    // and would turn into 0 if cut to 32 bits, which would wrongly find the first marker.
    const char* json;
    const char* expected;  // part of the error line
};

class BrokenTemplates : public Assets, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenTemplates, FailTheLoadWithTheAddressAndWhatIsWrong) {
    const Broken& b = GetParam();
    // The SelfReference row spells this address out inside its own JSON. Its label and its JSON
    // must be changed together, or the row would test a missing template instead of a cycle.
    const std::string address = std::string("Assets/Tests/Broken_") + b.label + ".prefab";
    Put(address, std::string(b.json));
    Log::Capture log;
    EXPECT_EQ(Platform::Assets::LoadTemplate(address), nullptr);
    bool found = false;
    for (const auto& line : log.Lines()) {
        // Level, address and expected text have to be in the same line. Three separate searches
        // over the log could be satisfied by three unrelated lines.
        if (line.level == Log::Level::Error && line.text.find(address) != std::string::npos &&
            line.text.find(b.expected) != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << "no error line with '" << b.expected << "'; got:\n"
                       << [&] {
                              std::string all;
                              for (const auto& l : log.Lines()) all += l.text + "\n";
                              return all;
                          }();
    // Nothing of it stays in the assets scene, and the failure is not retried.
    for (GameObject* r : Platform::Assets::TemplateScene().Roots()) EXPECT_NE(r->name, "Bad");
    log.Clear();
    EXPECT_EQ(Platform::Assets::LoadTemplate(address), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

namespace {
// Nested far deeper than any template, as a broken or hostile file might be.
std::string DeepChildren(int depth) {
    // Each level adds an opening part in front and its closing brackets behind, so the result is
    // well-formed JSON. A depth of 1 gives a Bad node with one Bad child, and a depth of n gives n
    // + 1 nodes.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "Bad", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "Bad"})" + close;
}
// Kept at namespace scope and never modified, because the table stores only the c_str() pointer,
// which stays valid just as long as the string does.
const std::string kDeepChildren = DeepChildren(100000);
// Puts the depth into the value of a field instead of the node tree. The brackets are balanced, so
// depth is what must be reported, and the limit has to cover values as well as children.
const std::string kDeepValue = R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"offset": )" +
                               std::string(200000, '[') + std::string(200000, ']') + "}}]}";
}  // namespace

// Each row gives a name, a template and a piece of the expected error. The pieces often include
// the way to the problem, as in Bad/Kid: TestHolder.other, so changes to the wording or to the
// path format show up here. The root is named Bad wherever it has a name, because the test
// searches the assets scene for a leftover of that name.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTemplates,
    ::testing::Values(
        Broken{"NotJson", R"({"name": "Bad",)", "not valid JSON"},
        Broken{"NoName", R"({"active": true})", "a node needs a \"name\" string"},
        Broken{"UnknownType", R"({"name": "Bad", "components": [{"type": "NoSuchThing"}]})",
               "Bad: unknown component type 'NoSuchThing'"},
        Broken{"UnknownField", R"({"name": "Bad", "components": [{"type": "TestMarker", "fields": {"idd": 1}}]})",
               "unknown field TestMarker.idd"},
        Broken{"WrongValue", R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"count": "three"}}]})",
               "Bad: TestHolder.count: expected an integer, got a string"},
        Broken{"FractionForInt", R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"count": 1.5}}]})",
               "expected an integer"},
        Broken{"OutOfRange",
               R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"count": 3000000000}}]})",
               "out of range"},
        Broken{"ShortVector",
               R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"offset": [1, 2]}}]})",
               "TestHolder.offset: expected [x, y, z]"},
        Broken{"BadInList",
               R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"grid": [[1], [2, "x"]]}}]})",
               "TestHolder.grid[1][1]: expected an integer"},
        Broken{
            "BadInRecord",
            R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"shelf": {"slots": [{"label": 3}]}}}]})",
            "TestHolder.shelf.slots[0].label: expected a string"},
        Broken{"UnknownRecordField",
               R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"shelf": {"shelves": 1}}}]})",
               "unknown field TestShelf.shelves"},
        Broken{
            "BrokenPath",
            R"({"name": "Bad", "children": [{"name": "Kid", "components": [{"type": "TestHolder", "fields": {"other": "Nope/Deeper"}}]}]})",
            "Bad/Kid: TestHolder.other: broken reference: no object at 'Nope/Deeper'"},
        Broken{
            "BrokenPathInRecord",
            R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"shelf": {"slots": [{"target": "Gone"}]}}}]})",
            "TestHolder.shelf.slots[0].target: broken reference: no object at 'Gone'"},
        Broken{
            "NoSuchComponent",
            R"({"name": "Bad", "children": [{"name": "Kid"}], "components": [{"type": "TestHolder", "fields": {"marker": "Kid"}}]})",
            "no component of the field's type on 'Kid'"},
        Broken{
            "ComponentIndexTooHigh",
            R"({"name": "Bad", "components": [{"type": "TestMarker"}, {"type": "TestHolder", "fields": {"marker": {"path": "", "component": "TestMarker", "index": 1}}}]})",
            "no TestMarker #1 on ''"},
        Broken{
            "ComponentIndexHuge",
            R"({"name": "Bad", "components": [{"type": "TestMarker"}, {"type": "TestHolder", "fields": {"marker": {"path": "", "component": "TestMarker", "index": 4294967296}}}]})",
            "no TestMarker #4294967296 on ''"},
        Broken{"HugeFloat", R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"speed": 1e39}}]})",
               "TestHolder.speed: number is out of range: 1e+39"},
        Broken{"HugeInVector",
               R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"size": [1, -1e39]}}]})",
               "TestHolder.size: number is out of range: -1e+39"},
        Broken{"HugePosition", R"({"name": "Bad", "transform": {"position": [1e39, 0]}})",
               "transform.position: number is out of range: 1e+39"},
        Broken{"TooDeep", kDeepChildren.c_str(), "nested deeper than 512 levels"},
        Broken{"TooDeepValue", kDeepValue.c_str(), "nested deeper than 512 levels"},
        Broken{
            "ComponentOfAnotherType",
            R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"marker": {"path": "", "component": "TestHolder"}}}]})",
            "a TestHolder does not fit this reference"},
        Broken{
            "ComponentForObject",
            R"({"name": "Bad", "components": [{"type": "TestMarker"}, {"type": "TestHolder", "fields": {"other": {"path": "", "component": "TestMarker"}}}]})",
            "an object reference names a component"},
        Broken{"SceneRefInTemplate",
               R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"other": {"scene": "Managers"}}}]})",
               "a template cannot refer to objects of a scene"},
        Broken{
            "MissingOtherTemplate",
            R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"other": {"asset": "Assets/Tests/Nowhere.prefab"}}}]})",
            "no template at Assets/Tests/Nowhere.prefab"},
        Broken{
            "SelfReference",
            R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"other": {"asset": "Assets/Tests/Broken_SelfReference.prefab"}}}]})",
            "refers back to itself"},
        Broken{"UnknownNodeKey", R"({"name": "Bad", "childs": []})", "unknown key 'childs'"},
        Broken{"BadTransform", R"({"name": "Bad", "transform": {"rotation": "left"}})",
               "transform.rotation: expected a number"},
        Broken{"CheckFails", R"({"name": "Bad", "components": [{"type": "TestHolder", "fields": {"count": -1000}}]})",
               "Bad: TestHolder: count must not be below -100"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.label); });

namespace {
// The bool exists only so that its initialiser registers the check once, before the tests run.
// From then on the check applies to the holders in all templates of this program, not just to the
// CheckFails row.
[[maybe_unused]] const bool kCheckRegistered = [] {
    Types::AddCheck<TestHolder>([](const TestHolder& h, Problems& p) {
        // -100 itself is still allowed. The CheckFails row uses -1000 and is refused, while the -7
        // of the window template passes. The check adds only its own text; the object and type in
        // front of it come from the caller.
        if (h.count < -100) p.Add("count must not be below -100");
    });
    return true;
}();
}  // namespace

// Loading collects problems instead of stopping at the first. The three are the unknown type Nope,
// the text given for count and the path Gone, so references are still examined after other errors
// were found.
TEST_F(Assets, EveryProblemOfATemplateIsReported) {
    Put("Assets/Tests/Many.prefab", std::string(R"({"name": "Bad", "components": [{"type": "Nope"},
        {"type": "TestHolder", "fields": {"count": "x", "other": "Gone"}}]})"));
    Log::Capture log;
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets/Tests/Many.prefab"), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error, "Assets/Tests/Many.prefab"), 3);
}

TEST_F(Assets, TemplateCheckHookSeesTheRoot) {
    // Static, because the hook stays registered after this test has returned and goes on counting.
    // A local variable would be gone by then.
    static int calls = 0;
    // Guards against registering the hook again when the test is repeated in one run. Two hooks
    // would raise the counter by 2 for one load and break the check on it. Since the hook also
    // sees templates of later tests, it objects to this one name only.
    static bool once = [] {
        Platform::Assets::AddTemplateCheck([](const GameObject& root, Problems& p) {
            ++calls;
            if (root.name == "Forbidden") p.Add("no template may be called Forbidden");
        });
        return true;
    }();
    (void)once;
    Put("Assets/Tests/Forbidden.prefab", std::string(R"({"name": "Forbidden"})"));
    Log::Capture log;
    // Loads in other tests may already have raised the counter, so only the difference made by
    // this one load is checked.
    const int before = calls;
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets/Tests/Forbidden.prefab"), nullptr);
    EXPECT_EQ(calls, before + 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Assets/Tests/Forbidden.prefab: Forbidden: no template may be called Forbidden"));
}

// Covers a good address with no file behind it and an address that leads out of the asset folder.
// Both give none instead of an exception.
TEST_F(Assets, MissingTemplateIsNoneWithAnError) {
    Log::Capture log;
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets/Tests/Missing.prefab"), nullptr);
    EXPECT_EQ(Platform::Assets::LoadTemplate("../outside.prefab"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Assets/Tests/Missing.prefab"));
}

// ---------------------------------------------------------------- scene files

TEST_F(Assets, EmptySceneFileLoads) {
    Put("Assets/Scenes/Empty.scene.json", std::string(R"({"objects": []})"));
    Scene scene;
    // An empty list is a valid scene. The true result tells it apart from a failed load, which
    // leaves the scene with no objects just the same.
    EXPECT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Empty.scene.json"));
    EXPECT_EQ(scene.ObjectCount(), 0);
}

// Early refers to BattleManager, which comes after it in the file, so references can be resolved
// only once all objects are made. Paths here start at the roots of the scene and not at the object
// that holds the reference.
TEST_F(Assets, SceneFileBuildsWiresThenWakes) {
    Put("Assets/Tests/Price.prefab", std::string(R"({"name": "Price"})"));
    Put("Assets/Scenes/Test.scene.json", std::string(R"({"objects": [
        {"name": "Early", "components": [{"type": "TestHolder", "fields": {
            "other": "Managers/BattleManager", "marker": {"path": "Managers/BattleManager", "component": "TestMarker"},
            "list": [{"asset": "Assets/Tests/Price.prefab"}]}}]},
        {"name": "Managers", "children": [{"name": "BattleManager", "components": [{"type": "TestMarker", "fields": {"id": 8}}]}]}
    ]})"));
    Scene scene;
    // Shows that loading adds to a scene and does not clear it: this object stays the first root,
    // followed by the two from the file.
    GameObject* before = scene.CreateObject("AlreadyThere");
    ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Test.scene.json"));
    ASSERT_EQ(scene.Roots().size(), 3u);
    EXPECT_EQ(scene.Roots()[0], before);
    GameObject* early = scene.Find("Early");
    GameObject* battle = scene.Find("Managers/BattleManager");
    ASSERT_TRUE(early && battle);
    auto* h = early->GetComponent<TestHolder>();
    EXPECT_EQ(h->other.Get(), battle);
    EXPECT_EQ(h->marker.Get(), battle->GetComponent<TestMarker>());
    EXPECT_EQ(h->list.at(0).Get(), Platform::Assets::LoadTemplate("Assets/Tests/Price.prefab"));
    // Only Early has lines, because BattleManager carries just a marker, which does not write to
    // the journal. The marker=8 proves that the id was read before Early woke.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Early.Awake other=BattleManager marker=8", "Early.OnEnable"}));
}

// A scene file is taken whole or not at all. Fine has no error of its own, but it must neither
// stay nor wake when Wrong fails.
TEST_F(Assets, BrokenSceneFileAddsNothing) {
    Put("Assets/Scenes/Bad.scene.json", std::string(R"({"objects": [
        {"name": "Fine", "components": [{"type": "TestHolder"}]},
        {"name": "Wrong", "components": [{"type": "TestHolder", "fields": {"other": "Managers/Missing"}}]}]})"));
    Scene scene;
    Log::Capture log;
    EXPECT_FALSE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Bad.scene.json"));
    EXPECT_EQ(scene.ObjectCount(), 0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "scene Assets/Scenes/Bad.scene.json: Wrong: TestHolder.other: broken reference: no object "
                             "at 'Managers/Missing'"));

    // Valid JSON of the wrong shape: the top level is a list instead of an object with "objects".
    Put("Assets/Scenes/NotAScene.scene.json", std::string(R"([1, 2])"));
    EXPECT_FALSE(Platform::Assets::LoadScene(scene, "Assets/Scenes/NotAScene.scene.json"));
    EXPECT_FALSE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Missing.scene.json"));
}

TEST_F(Assets, SceneWrittenOutLoadsBackTheSame) {
    Put("Assets/Scenes/Round.scene.json", std::string(R"({"objects": [
        {"name": "A", "components": [{"type": "TestHolder", "fields": {"other": "B/C", "title": "t"}}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "TestMarker"}]}]}]})"));
    Scene first;
    ASSERT_TRUE(Platform::Assets::LoadScene(first, "Assets/Scenes/Round.scene.json"));
    const Json written = Platform::Assets::WriteScene(first);
    Put("Assets/Scenes/Round2.scene.json", written);
    Scene second;
    ASSERT_TRUE(Platform::Assets::LoadScene(second, "Assets/Scenes/Round2.scene.json"));
    // Compared with the first written result and not with the file from the test, which leaves out
    // defaults that the writer spells out. Writing twice must give the same JSON.
    EXPECT_EQ(Platform::Assets::WriteScene(second), written);
}

// ---------------------------------------------------------------- other kinds

namespace {
// An asset kind the asset layer knows only through the loader registered below. It keeps its
// address, so a test can tell which clip it holds.
struct TestClip {
    std::string address;
};
// Counts runs of the loader, failed ones included, so the tests can tell a cached answer from a
// new load.
int g_clipLoads = 0;

class TestPlayer : public Component {
public:
    // Shared and const: a component and its copies hold the same clip, so none of them may change
    // it.
    std::shared_ptr<const TestClip> clip;
};
PLATFORM_COMPONENT(TestPlayer, "TestPlayer", Field("clip", &TestPlayer::clip));

// Registers the loader during static initialisation. The loader decides by the text of the address
// and reads no file, so the tests ask for Assets/Sound/Hit.wav without putting it anywhere.
// Missing in the address gives null and Throw gives an exception, the two ways in which a loader
// can fail.
[[maybe_unused]] const bool kClipLoader = [] {
    Platform::Assets::RegisterLoader<TestClip>(
        "TestClip", [](std::string_view address) -> std::shared_ptr<const TestClip> {
            ++g_clipLoads;
            if (address.find("Missing") != std::string_view::npos) return nullptr;
            if (address.find("Throw") != std::string_view::npos) throw std::runtime_error("boom");
            return std::make_shared<const TestClip>(TestClip{std::string(address)});
        });
    return true;
}();
// A type without a loader, used to check that asking for such a kind gives none.
struct NeverRegistered {};
}  // namespace

TEST_F(Assets, TextAssetsLoadOnceByAddress) {
    Put("Assets/Tests/Hello.txt", std::string("你好\nworld"));
    auto a = Platform::Assets::Load<Platform::Assets::TextAsset>("Assets/Tests/Hello.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, "你好\nworld");
    EXPECT_EQ(a->address, "Assets/Tests/Hello.txt");
    // The file changes after the first load, but the cache must still answer with the same object,
    // and so with the old text.
    Put("Assets/Tests/Hello.txt", std::string("changed"));
    EXPECT_EQ(Platform::Assets::Load<Platform::Assets::TextAsset>("Assets/Tests/Hello.txt"), a);
    Log::Capture log;
    EXPECT_EQ(Platform::Assets::Load<Platform::Assets::TextAsset>("Assets/Tests/Nope.txt"), nullptr);
}

TEST_F(Assets, RegisteredKindsLoadOnceAndNoneOnFailure) {
    // Other tests load clips as well, so the counter has to start at zero here for the exact
    // numbers below to hold.
    g_clipLoads = 0;
    auto a = Platform::Assets::Load<TestClip>("Assets/Sound/Hit.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Platform::Assets::Load<TestClip>("Assets/Sound/Hit.wav"), a);
    EXPECT_EQ(g_clipLoads, 1);
    Log::Capture log;
    EXPECT_EQ(Platform::Assets::Load<TestClip>("Assets/Sound/Missing.wav"), nullptr);
    EXPECT_EQ(Platform::Assets::Load<TestClip>("Assets/Sound/Missing.wav"), nullptr);
    // One run for Hit and one for Missing make 2. The second request for Missing is answered from
    // the remembered failure without calling the loader.
    EXPECT_EQ(g_clipLoads, 2);
    EXPECT_EQ(Platform::Assets::Load<TestClip>("Assets/Sound/Throw.wav"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "boom"));
    EXPECT_EQ(Platform::Assets::Load<NeverRegistered>("Assets/x"), nullptr);
}

// An asset field is just an address in the JSON and a shared pointer in memory. Copying a
// component passes the pointer on, so no second clip is made.
TEST_F(Assets, AssetFieldsReadAndWriteTheirAddress) {
    Put("Assets/Tests/Player.prefab",
        std::string(
            R"({"name": "P", "components": [{"type": "TestPlayer", "fields": {"clip": "Assets/Sound/Hit.wav"}}]})"));
    GameObject* t = Platform::Assets::LoadTemplate("Assets/Tests/Player.prefab");
    ASSERT_NE(t, nullptr);
    auto* p = t->GetComponent<TestPlayer>();
    EXPECT_EQ(p->clip, Platform::Assets::Load<TestClip>("Assets/Sound/Hit.wav"));
    Scene scene;
    GameObject* copy = Platform::Assets::Instantiate(*t, scene);
    EXPECT_EQ(copy->GetComponent<TestPlayer>()->clip, p->clip);
    EXPECT_EQ(Platform::Assets::Write(*copy)["components"][0]["fields"]["clip"], "Assets/Sound/Hit.wav");

    Put("Assets/Tests/NoClip.prefab",
        std::string(
            R"({"name": "P", "components": [{"type": "TestPlayer", "fields": {"clip": "Assets/Sound/Missing.wav"}}]})"));
    Log::Capture log;
    // A field that names an asset which cannot be loaded fails the whole template, instead of
    // leaving the field empty. The error names the field, the kind and the address.
    EXPECT_EQ(Platform::Assets::LoadTemplate("Assets/Tests/NoClip.prefab"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "TestPlayer.clip: no TestClip at Assets/Sound/Missing.wav"));
}
