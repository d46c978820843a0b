/*
 * Opens and closes small test screens through the manager, with prefabs written as JSON before
 * each test. An opening finds the stored screen or creates it from its registered type, loads the
 * prefab and runs Init once, then sets the data, raises the canvas order and runs Open. Screens
 * made for the purpose record these calls in a shared journal, which the tests compare as a
 * sequence. Others provoke failures: no path, no prefab, no canvas, or an opening from inside
 * Init.
 */
#include "toolkit/ui_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "support/temp_assets.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Velk::Tool {
namespace {

using Platform::Log::Level;

std::vector<std::string>& Journal() {
    // One journal for the whole test program, made on first use. It outlives each test, so SetUp
    // has to empty it.
    static std::vector<std::string> journal;
    return journal;
}

// Runs the base step first and records afterwards, so an entry means that the base step has
// returned.
class JournalScreen : public UIBase {
public:
    void Init(Platform::GameObject* o) override {
        UIBase::Init(o);
        Journal().push_back(Tag() + ".Init");
    }
    void Open() override {
        UIBase::Open();
        Journal().push_back(Tag() + ".Open");
    }
    void Close() override {
        UIBase::Close();
        Journal().push_back(Tag() + ".Close");
    }
    // Takes the one character after the last slash: Assets/Tests/UI/A.prefab gives A. The prefab
    // names of journal screens must therefore differ in their first letter.
    std::string Tag() const { return PrefabsPath.substr(PrefabsPath.rfind('/') + 1, 1); }
};

class ScreenA : public JournalScreen {
public:
    ScreenA() { PrefabsPath = "Assets/Tests/UI/A.prefab"; }
};
class ScreenB : public JournalScreen {
public:
    ScreenB() { PrefabsPath = "Assets/Tests/UI/B.prefab"; }
    /// Opens A from its own step.
    bool openA = false;
    void Update() override {
        // Asks again in each step while the flag is set, so a test can tell from the journal how
        // many steps the screen got.
        if (openA) UIManager::Instance()->OpenUI<ScreenA>(nullptr);
    }
};
// Sets no prefab path, which the manager must refuse.
class Pathless : public UIBase {};
class Missing : public UIBase {
public:
    // A well-formed path for which SetUp writes no file, so the failure comes from loading and not
    // from the path check.
    Missing() { PrefabsPath = "Assets/Tests/UI/Missing.prefab"; }
};
class Bare : public UIBase {
public:
    Bare() { PrefabsPath = "Assets/Tests/UI/Bare.prefab"; }
};
/// Opens itself again from its own first Init.
class Nested : public UIBase {
public:
    Nested() { PrefabsPath = "Assets/Tests/UI/Nested.prefab"; }
    UIBase* inner = nullptr;
    void Init(Platform::GameObject* o) override {
        UIBase::Init(o);
        // The nested call must return the stored screen without running Init again; a second Init
        // would come back here and never end.
        inner = UIManager::Instance()->OpenUI<Nested>(nullptr);
    }
};
// Adds nothing, since the test compares only which object the screen holds.
struct Payload : UIData {};
/// Declared only, as the game layer declares the screens it opens; a journal screen stands in.
class DeclaredOnly;
class StandIn : public JournalScreen {
public:
    StandIn() { PrefabsPath = "Assets/Tests/UI/S.prefab"; }
};

REGISTER_SCREEN(ScreenA);
REGISTER_SCREEN(ScreenB);
REGISTER_SCREEN(Pathless);
REGISTER_SCREEN(Missing);
REGISTER_SCREEN(Bare);
REGISTER_SCREEN(Nested);
[[maybe_unused]] const bool kStandInRegistered =
    UIManager::RegisterScreenAs<DeclaredOnly>("DeclaredOnly", [] { return std::unique_ptr<UIBase>(new StandIn()); });

class UIManagerTest : public AssetsTest::TempAssets {
protected:
    void SetUp() override {
        // The base set-up goes first, before any prefab is written with Put.
        TempAssets::SetUp();
        // The percent sign is replaced by the root's name, for example ARoot. The two objects
        // called Close_Button test the search order, and Inner is active itself but sits under an
        // inactive parent.
        const char* screen = R"({"name": "%", "components": [{"type": "Canvas"}], "children": [
            {"name": "Close_Button", "components": [{"type": "RectTransform"}]},
            {"name": "Hidden", "active": false, "children": [{"name": "Inner"}]},
            {"name": "Group", "children": [{"name": "Close_Button"}]}]})";
        for (const char* name : {"A", "B", "Nested", "S"}) {
            std::string text = screen;
            text.replace(text.find('%'), 1, std::string(name) + "Root");
            Put(std::string("Assets/Tests/UI/") + name + ".prefab", text);
        }
        Put("Assets/Tests/UI/Bare.prefab", R"({"name": "Bare"})");
        Journal().clear();
        scene.SetName("Main");
    }

    Platform::Log::Capture log;
    Platform::Scene scene;
    // The only camera of this scene, and so the one the manager is expected to give to its
    // canvases.
    Platform::Camera* camera = scene.CreateObject("Main Camera")->AddComponent<Platform::Camera>();
    UIManager* ui = scene.CreateObject("Managers")->AddComponent<UIManager>();

    static const Platform::Canvas& CanvasOf(const UIBase* screen) {
        // Dereferences without a check, so it may be used only for open screens whose prefab root
        // has a canvas, not for Bare.
        return *screen->UIObject()->GetComponent<Platform::Canvas>();
    }
};

TEST_F(UIManagerTest, ReopeningRaisesTheOrderWithoutASecondInit) {
    ScreenA* a = ui->OpenUI<ScreenA>(nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(CanvasOf(a).sortingOrder, 1);
    ScreenB* b = ui->OpenUI<ScreenB>(nullptr);
    EXPECT_EQ(CanvasOf(b).sortingOrder, 2);
    // The counter rises with each opening and not with each screen: A gets 1, B gets 2, and A
    // again gets 3. The journal shows a second Open for A but no second Init.
    EXPECT_EQ(ui->OpenUI<ScreenA>(nullptr), a);
    EXPECT_EQ(CanvasOf(a).sortingOrder, 3);
    EXPECT_EQ(CanvasOf(a).sortingLayerName, "UI");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Init", "A.Open", "B.Init", "B.Open", "A.Open"}));
    EXPECT_EQ(ui->UICount(), 2);
    // Entries are keyed by prefab path. Reopening A did not move it behind B.
    EXPECT_EQ(ui->uiDictionary()[0].first, "Assets/Tests/UI/A.prefab");

    // The layer is the caller's; the counter goes on across layers and never resets.
    ui->OpenBackGroudUI<ScreenB>(nullptr, "BackGroudUI");
    EXPECT_EQ(CanvasOf(b).sortingLayerName, "BackGroudUI");
    EXPECT_EQ(CanvasOf(b).sortingOrder, 4);
    EXPECT_EQ(CanvasOf(b).worldCamera.Get(), camera);
    EXPECT_EQ(ui->currentSortOrder, 4);
}

// A stand-in opens and closes where the declared type is asked for, but is no such type.
TEST_F(UIManagerTest, AScreenRegisteredInPlaceOfADeclaredTypeOpensForIt) {
    EXPECT_EQ(ui->OpenUI<DeclaredOnly>(nullptr), nullptr);
    ASSERT_EQ(ui->UICount(), 1);
    const UIBase* standIn = ui->uiDictionary()[0].second.get();
    EXPECT_EQ(ui->uiDictionary()[0].first, "Assets/Tests/UI/S.prefab");
    EXPECT_TRUE(standIn->IsOpen);
    // This is also a second opening, which is why the journal holds S.Open twice.
    EXPECT_EQ(ui->OpenUI(ScreenKeyOf<DeclaredOnly>(), nullptr, "UI"), standIn);
    ui->CloseUI<DeclaredOnly>();
    EXPECT_FALSE(standIn->IsOpen);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"S.Init", "S.Open", "S.Open", "S.Close"}));
}

TEST_F(UIManagerTest, EveryOpeningSetsItsDataBeforeOpenAndNoneClearsIt) {
    auto data = std::make_shared<Payload>();
    ScreenA* a = ui->OpenUI<ScreenA>(data);
    EXPECT_EQ(a->UIData, data);
    // Opening with null replaces the earlier data; the screen does not keep the payload from last
    // time.
    ui->OpenUI<ScreenA>(nullptr);
    EXPECT_EQ(a->UIData, nullptr);
}

TEST_F(UIManagerTest, InitBindsAndRenamesTheInstance) {
    ScreenA* a = ui->OpenUI<ScreenA>(nullptr);
    // The object is renamed to the prefab's file name, while the screen remembers the root name
    // written inside the prefab.
    EXPECT_EQ(a->UIObject()->name, "A.prefab");
    EXPECT_EQ(a->UIName(), "ARoot");
    EXPECT_EQ(a->SceneName(), "Main");
    EXPECT_EQ(a->UIObject()->Parent(), ui->uiContainer.Get());
    EXPECT_EQ(ui->uiContainer->name, "UI");
    EXPECT_TRUE(a->IsOpen);
}

TEST_F(UIManagerTest, ClosingHidesAndRunsCloseEvenWhenClosed) {
    EXPECT_FALSE(ui->IsOpen<ScreenA>()) << "never opened";
    ScreenA* a = ui->OpenUI<ScreenA>(nullptr);
    EXPECT_TRUE(ui->IsOpen<ScreenA>());
    ui->CloseUI<ScreenA>();
    // Closing does not ask whether the screen is open, so a second call runs Close again and the
    // journal shows it twice. A screen never opened has no entry and records nothing.
    ui->CloseUI<ScreenA>();
    ui->CloseUI<ScreenB>();  // never opened: nothing
    EXPECT_FALSE(ui->IsOpen<ScreenA>());
    EXPECT_FALSE(a->IsOpen);
    EXPECT_FALSE(a->UIObject()->activeSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Init", "A.Open", "A.Close", "A.Close"}));
    ui->OpenUI<ScreenB>(nullptr);
    ui->CloseAllPanels();
    EXPECT_EQ(Journal().back(), "B.Close");
}

TEST_F(UIManagerTest, LookupsSeeOnlyActiveObjects) {
    ScreenA* a = ui->OpenUI<ScreenA>(nullptr);
    EXPECT_EQ(a->GetObject("A.prefab"), a->UIObject()) << "the root first";
    // Two objects have this name. The direct child comes before the one inside Group, so it wins.
    EXPECT_EQ(a->GetObject("Close_Button"), a->UIObject()->Find("Close_Button")) << "then hierarchy order";
    EXPECT_EQ(a->GetObject("Inner"), nullptr) << "under an inactive parent";
    EXPECT_EQ(ui->GetScreenObject<ScreenA>("Group"), a->UIObject()->Find("Group"));
    // B is registered but was never opened, so there is no object to search.
    EXPECT_EQ(ui->GetScreenObject<ScreenB>("Group"), nullptr);

    auto* image = a->GetOrAddComponent<Platform::Image>("Group");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->HasAwoken()) << "added now, with its creation step";
    EXPECT_EQ(a->GetOrAddComponent<Platform::Image>("Group"), image);
    // Inner exists in the prefab but is not found while its parent is inactive, so nothing is
    // added, and the warning names both the object and the prefab.
    EXPECT_EQ(a->GetOrAddComponent<Platform::Image>("Inner"), nullptr);
    EXPECT_TRUE(log.Contains(Level::Warning, "\"Inner\""));
    EXPECT_TRUE(log.Contains(Level::Warning, "Assets/Tests/UI/A.prefab"));
}

TEST_F(UIManagerTest, ScreensThatCannotOpenSaySoAndOpenNothing) {
    EXPECT_EQ(ui->OpenUI<Pathless>(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(Level::Error, "Prefabs path cannot be null or empty."));

    EXPECT_EQ(ui->OpenUI<Missing>(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(Level::Error, "Assets/Tests/UI/Missing.prefab"));
    EXPECT_EQ(ui->UICount(), 0);
    EXPECT_EQ(ui->uiContainer->Children().size(), 0u) << "no empty stand-in object";
    // The failed opening left no entry behind, so this one tries the load again and fails the same
    // way.
    EXPECT_EQ(ui->OpenUI<Missing>(nullptr), nullptr) << "stored nowhere: the next opening asks again";

    // A root without a canvas opens, unordered, with a warning.
    UIBase* bare = ui->OpenUI<Bare>(nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->IsOpen);
    EXPECT_TRUE(log.Contains(Level::Warning, "no canvas"));
    // Without a canvas there is nothing to order, so the opening uses up no number.
    EXPECT_EQ(ui->currentSortOrder, 0);
}

TEST_F(UIManagerTest, OpeningAScreenFromItsOwnFirstInitKeepsOneInstance) {
    Nested* n = ui->OpenUI<Nested>(nullptr);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->inner, n);
    EXPECT_EQ(ui->UICount(), 1);
    EXPECT_EQ(ui->uiContainer->Children().size(), 1u);
    EXPECT_TRUE(log.Contains(Level::Warning, "Nested.prefab"));
}

TEST_F(UIManagerTest, AScreenMayOpenAnotherFromItsStep) {
    ScreenB* b = ui->OpenUI<ScreenB>(nullptr);
    b->openA = true;
    // B's step opens A while the manager is stepping its screens, so the collection grows in the
    // middle of that pass.
    scene.Tick(1.f / 60);
    EXPECT_EQ(ui->UICount(), 2);
    // The flag in B is still set, so a further step would record another A.Open. The count of 1
    // shows that the closed screen was not stepped.
    ui->CloseUI<ScreenB>();
    scene.Tick(1.f / 60);  // closed screens get no step
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A.Open"), 1);
}

TEST_F(UIManagerTest, TheMainCameraOfTheFirstOpeningStays) {
    // A scene of its own, because the fixture's already holds a main camera.
    Platform::Scene other;
    auto* manager = other.CreateObject("Managers")->AddComponent<UIManager>();
    Platform::Camera* first = other.CreateObject("First")->AddComponent<Platform::Camera>();
    manager->OpenUI<ScreenA>(nullptr);
    // With the first camera inactive, a new search at the next opening would settle on the second.
    // The canvas of B must still get the first.
    first->gameObject().SetActive(false);
    Platform::Camera* second = other.CreateObject("Second")->AddComponent<Platform::Camera>();
    UIBase* b = manager->OpenUI<ScreenB>(nullptr);
    EXPECT_EQ(manager->uiCamera.Get(), first);
    EXPECT_EQ(CanvasOf(b).worldCamera.Get(), first);
    // An explicit Init replaces the kept camera, and the canvas of B has it after the next
    // opening.
    manager->Init(second);
    manager->OpenUI<ScreenB>(nullptr);
    EXPECT_EQ(CanvasOf(b).worldCamera.Get(), second);
}

TEST_F(UIManagerTest, WithoutAClickSoundButtonsWarnOnceAndPlayNothing) {
    // The fixture sets no click sound. The second call must stay silent, so the log is not filled
    // by each press.
    ui->PlayUISound();
    ui->PlayUISound();
    EXPECT_EQ(log.Count(Level::Warning, "UI_AudioClip"), 1);
}

}  // namespace
}  // namespace Velk::Tool
