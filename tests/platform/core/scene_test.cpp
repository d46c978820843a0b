/*
 * Checks the life of objects and components in a Scene: waking, starting, updating, re-parenting,
 * lookup, and destruction at the end of a frame or with the scene itself. Most tests add Probe
 * components that write their steps to a journal, then compare it with the exact expected
 * sequence. Awake and OnEnable can run inside AddComponent, while Start waits for a Tick and
 * destruction for the frame end or a flush, so the point at which a journal is cleared decides
 * what a test sees.
 */
#include "platform/core/scene.hpp"

#include "platform/core/log.hpp"
#include "platform/core/tasks.hpp"
#include "platform/core/tween.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

// Writes every step it runs into a shared journal as "<name>.<step>".
class Probe : public Component {
public:
    // The probe keeps a reference to the journal, not a copy. Name and order come in through the
    // constructor because Awake may already write the name before AddComponent returns.
    Probe(std::vector<std::string>& journal, std::string name, int order = 0)
        : journal_(journal), name_(std::move(name)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { journal_.push_back(name_ + "." + step); }
    std::vector<std::string>& journal_;
    std::string name_;
    int order_;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST(Scene, CreationStepRunsOnAddToActiveObjectOrAtFirstActivation) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* active = scene.CreateObject("Active");
    active->AddComponent<Probe>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

    j.clear();
    GameObject* hidden = scene.CreateObject("Hidden");
    // The object is switched off before the component is added, so Awake is held back until the
    // first activation.
    hidden->SetActive(false);
    hidden->AddComponent<Probe>(j, "h");
    EXPECT_TRUE(j.empty());
    hidden->SetActive(true);
    EXPECT_EQ(j, (Journal{"h.Awake", "h.OnEnable"}));

    // Later activations run only the activation steps.
    j.clear();
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(j, (Journal{"h.OnDisable", "h.OnEnable"}));
}

TEST(Scene, ChildWakesWithItsParentsActivation) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    parent->SetActive(false);
    GameObject* child = scene.CreateObject("Child", parent);
    child->AddComponent<Probe>(j, "c");
    // The child's own switch was never turned off; it is inactive only through its parent, and
    // activating the parent is enough to wake it.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
}

TEST(Scene, StartOnceBeforeFirstUpdateAndInactiveObjectsGetNoUpdates) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* o = scene.CreateObject("O");
    o->AddComponent<Probe>(j, "p");
    j.clear();
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"p.Start", "p.Update", "p.LateUpdate"}));
    j.clear();
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"p.Update", "p.LateUpdate"}));
    j.clear();
    // OnDisable runs inside this call, and the tick that follows adds nothing to the journal.
    o->SetActive(false);
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"p.OnDisable"}));
}

TEST(Scene, DisabledComponentDoesNotStartUntilEnabled) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* o = scene.CreateObject("O");
    Probe* p = o->AddComponent<Probe>(j, "p");
    // Awake and OnEnable have already run by now, so disabling holds back only Start and the frame
    // steps. Enabling again does not call Start by itself; the next tick does.
    p->SetEnabled(false);
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    j.clear();
    p->SetEnabled(true);
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(Scene, ExecutionOrderThenCreationOrder) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* o = scene.CreateObject("O");
    o->AddComponent<Probe>(j, "late", 10);
    o->AddComponent<Probe>(j, "first", 0);
    o->AddComponent<Probe>(j, "early", -5);
    o->AddComponent<Probe>(j, "second", 0);
    // Awake and OnEnable ran while the components were being added, so they are dropped before the
    // sorted steps are recorded.
    j.clear();
    scene.Tick(0.25f);
    // Lower numbers go first: -5, then the two zeros in the order they were added, then 10. A step
    // runs for all the components before the next step begins.
    const Journal expected{"early.Start",      "first.Start",      "second.Start",      "late.Start",
                           "early.Update",     "first.Update",     "second.Update",     "late.Update",
                           "early.LateUpdate", "first.LateUpdate", "second.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(j, expected);
}

TEST(Scene, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* j;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // The new component wakes at once, inside this update, but its Start and Update wait
            // for the next frame.
            gameObject().AddComponent<Probe>(*j, "new");
        }
    };
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto* s = scene.CreateObject("O")->AddComponent<Spawner>();
    s->j = &j;
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"new.Awake", "new.OnEnable"}));
    j.clear();
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST(Scene, DestroyTakesEffectAtEndOfFrameWithChildrenAndRefsReadNone) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        Journal* j;
        void Update() override {
            if (!victim) return;
            scene().Destroy(victim);
            // Until the end of the frame it works as before.
            j->push_back(victim->IsAlive() ? "alive-after-destroy" : "dead-too-early");
            // The object is freed at the end of this frame, so the pointer must not be used by a
            // later update.
            victim = nullptr;
        }
    };
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", parent);
    Probe* probe = child->AddComponent<Probe>(j, "c");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Probe> probeRef(probe);

    auto* killer = scene.CreateObject("Killer")->AddComponent<Killer>();
    killer->victim = parent;
    killer->j = &j;
    // The killer updates after the child's probe: probe ran Update in this frame too.
    j.clear();
    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"c.Start", "c.Update", "alive-after-destroy", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // IsSet stays true for a reference whose target is gone, which tells it apart from one that
    // was never set.
    EXPECT_TRUE(probeRef.IsSet());
    EXPECT_EQ(scene.Find("Parent"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1);
    // Using a dead reference throws instead of reaching the freed component.
    EXPECT_THROW((void)probeRef->enabled(), std::logic_error);
}

// A destroyed object's children go first, depth first in child order, each with its OnDisable and
// OnDestroy, then the object's own components: a child that tells its parent on destroy finds it
// alive and still enabled.
TEST(Scene, DestroyedParentTearsDownItsChildrenBeforeItself) {
    struct TellsParent : Component {
        Journal* j;
        Ref<Probe> parentProbe;
        void OnDestroy() override {
            // The reference is tested before it is used, because going through a dead one throws.
            const bool alive = gameObject().Parent()->IsAlive() && parentProbe && parentProbe->enabled();
            j->push_back(alive ? "b tells a live parent" : "b finds its parent gone");
        }
    };
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    Probe* p = parent->AddComponent<Probe>(j, "p");
    parent->AddComponent<Probe>(j, "p2");
    GameObject* a = scene.CreateObject("A", parent);
    a->AddComponent<Probe>(j, "a");
    scene.CreateObject("A1", a)->AddComponent<Probe>(j, "a1");
    GameObject* b = scene.CreateObject("B", parent);
    b->AddComponent<Probe>(j, "b");
    auto* teller = b->AddComponent<TellsParent>();
    teller->j = &j;
    teller->parentProbe = p;
    scene.Tick(0.25f);

    j.clear();
    scene.Destroy(parent);
    // Outside a frame this destroys at once, so no further update steps get into the journal.
    scene.FlushDestroyed();
    // A1 goes before A, and the whole of A before B. B's components go in the order they were
    // added, so the teller speaks after b.OnDestroy.
    EXPECT_EQ(j, (Journal{"a1.OnDisable", "a1.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                          "b tells a live parent", "p.OnDisable", "p.OnDestroy", "p2.OnDisable", "p2.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST(Scene, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject* o = scene.CreateObject("O");
    Probe* p = o->AddComponent<Probe>(j, "p");
    Ref<Probe> ref(p);
    scene.Destroy(p);
    scene.Destroy(p);  // repeated calls are harmless
    scene.Tick(0.25f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(o));
    // Two requests for the same component still give a single OnDestroy.
    EXPECT_EQ(std::count(j.begin(), j.end(), "p.OnDestroy"), 1);
}

TEST(Scene, BatchDefersWakingUntilTheTreeIsBuilt) {
    struct Reader : Component {
        Journal* j;
        // Looks for a child that is created after this component is added, so the answer depends
        // on when Awake runs.
        void Awake() override { j->push_back(gameObject().Find("Child") ? "child-present" : "child-missing"); }
    };
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    // While the batch is open AddComponent does not wake the component. That also leaves time to
    // set j, which Awake writes through.
    scene.BeginBatch();
    GameObject* root = scene.CreateObject("Root");
    root->AddComponent<Reader>()->j = &j;
    scene.CreateObject("Child", root);
    EXPECT_TRUE(j.empty());
    scene.EndBatch();
    EXPECT_EQ(j, (Journal{"child-present"}));
}

TEST(Scene, TransformWorldAndLocalPlacement) {
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform().SetLocalPosition({10, 5, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = scene.CreateObject("Child", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // (10, 5), which gives (10, 7).
    Vec3 w = child->transform().Position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 7, 1e-5);
    EXPECT_FLOAT_EQ(child->transform().Rotation(), 90);

    child->transform().SetPosition({12, 5, 0});
    // The way back: (12, 5) less the parent's (10, 5) is (2, 0), turned by -90 degrees it is (0,
    // -2), and divided by the scale of 2 it is (0, -1).
    Vec3 l = child->transform().LocalPosition();
    EXPECT_NEAR(l.x, 0, 1e-5);
    EXPECT_NEAR(l.y, -1, 1e-5);

    // Re-parenting keeps the world placement unless asked otherwise.
    GameObject* other = scene.CreateObject("Other");
    other->transform().SetLocalPosition({-3, 0, 0});
    child->SetParent(other);
    EXPECT_NEAR(child->transform().Position().x, 12, 1e-5);
    EXPECT_NEAR(child->transform().Position().y, 5, 1e-5);
    EXPECT_FLOAT_EQ(child->transform().Rotation(), 90);
    child->SetParent(parent, false);
    // Under Other, at x = -3, the world x of 12 had become a local 15. Passing false keeps that
    // local value under the new parent, so the child moves in the world.
    EXPECT_NEAR(child->transform().LocalPosition().x, 15, 1e-5);
}

TEST(Scene, FindByPathAndType) {
    struct Marker : Component {};
    Scene scene;
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B", a);
    GameObject* c = scene.CreateObject("C", b);
    EXPECT_EQ(scene.Find("A/B/C"), c);
    EXPECT_EQ(a->Find("B/C"), c);
    // A path that fails at its last name gives null, not the deepest object that did match.
    EXPECT_EQ(a->Find("B/X"), nullptr);

    GameObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    Marker* inactiveMarker = hidden->AddComponent<Marker>();
    // Markers on inactive objects are passed over unless the argument asks for them.
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), inactiveMarker);
    Marker* m = c->AddComponent<Marker>();
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), m);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), m);
}

TEST(Scene, FailingStepIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    // The thrower is created before the probe and so updates first; if its exception ended the
    // update step, p.Update would be missing.
    scene.CreateObject("T")->AddComponent<Thrower>();
    scene.CreateObject("P")->AddComponent<Probe>(j, "p");
    Log::Capture capture;
    scene.Tick(0.25f);
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "boom"));
    EXPECT_NE(std::find(j.begin(), j.end(), "p.Update"), j.end());
}

TEST(Scene, DestroyTakesTheChildrenAsTheyAreAtTheEndOfTheFrame) {
    Scene scene;
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* leaving = scene.CreateObject("Leaving", parent);
    GameObject* arriving = scene.CreateObject("Arriving");
    Ref<GameObject> leavingRef(leaving), arrivingRef(arriving);
    scene.Destroy(parent);
    // Both moves come after the Destroy call but before the frame end. The children are taken as
    // they stand when the destruction runs, so the one that left survives and the one that arrived
    // goes.
    leaving->SetParent(nullptr);
    arriving->SetParent(parent);
    scene.Tick(0.25f);
    EXPECT_TRUE(leavingRef);
    EXPECT_FALSE(arrivingRef);
    // The survivor can still be destroyed later.
    scene.Destroy(leaving);
    scene.Tick(0.25f);
    EXPECT_FALSE(leavingRef);
}

TEST(Scene, TeardownStepsMayStillStartTweensAndDelays) {
    struct Fader : Component {
        bool* resumed;
        void OnDisable() override {
            // This runs while the scene is being torn down, so the tween and the delay are started
            // on a transform and a scene that are about to go.
            Tweens::MoveX(transform(), 5, 1);
            // The pointer is passed as a parameter because a coroutine copies its parameters into
            // its own frame. A capture would live in the temporary lambda, which is gone at the
            // end of the statement.
            [](bool* r) -> Task<> {
                co_await Tasks::Delay(100);
                *r = true;
            }(resumed)
                               .Forget();
        }
    };
    bool resumed = false;
    {
        Scene scene;
        scene.CreateObject("F")->AddComponent<Fader>()->resumed = &resumed;
        scene.Tick(0.25f);
    }
    // The delay was dropped with the scene; had the coroutine gone on past it, the flag would be
    // true.
    EXPECT_FALSE(resumed);
}

TEST(Scene, ActivationFlippedBackByAChildStepLeavesTheLaterChildrenAlone) {
    // The first child's step undoes the parent's change once; the second child never sees it.
    struct Undo : Component {
        Journal* j;
        bool undoOnDisable;
        bool undone = false;
        // The fields are set by the constructor because OnEnable may run inside AddComponent,
        // before a caller could assign them.
        Undo(Journal* journal, bool onDisable) : j(journal), undoOnDisable(onDisable) {}
        void OnEnable() override {
            j->push_back("a.OnEnable");
            if (!undoOnDisable && !std::exchange(undone, true)) gameObject().Parent()->SetActive(false);
        }
        void OnDisable() override {
            j->push_back("a.OnDisable");
            // The exchange lets the undo happen once. Without it the second change of the parent,
            // further down, would be cancelled as well.
            if (undoOnDisable && !std::exchange(undone, true)) gameObject().Parent()->SetActive(true);
        }
    };
    struct Case {
        bool deactivate;
        Journal expected;
    };
    const Case cases[] = {
        {true, {"a.OnDisable", "a.OnEnable"}},
        {false, {"a.OnEnable", "a.OnDisable"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Scene scene;
        GameObject* parent = scene.CreateObject("Parent");
        // For the activating case the parent starts switched off, so neither child has woken
        // before the change under test.
        if (!c.deactivate) parent->SetActive(false);
        scene.CreateObject("A", parent)->AddComponent<Undo>(&j, c.deactivate);
        GameObject* b = scene.CreateObject("B", parent);
        b->AddComponent<Probe>(j, "b");
        j.clear();
        parent->SetActive(!c.deactivate);
        // In the first case SetActive(false) runs a.OnDisable, whose nested SetActive(true) runs
        // a.OnEnable. When the outer call goes on, B is active again and must not be sent an
        // OnDisable.
        EXPECT_EQ(j, c.expected) << (c.deactivate ? "deactivate" : "activate");
        EXPECT_EQ(b->activeInHierarchy(), c.deactivate);
        // B's steps stay paired with its real state from here on.
        j.clear();
        parent->SetActive(!c.deactivate);
        const std::string bStep = c.deactivate ? "b.OnDisable" : "b.OnEnable";
        // The undo is used up, so this time the change holds and B gets exactly one matching step.
        EXPECT_EQ(std::count(j.begin(), j.end(), bStep), 1) << (c.deactivate ? "deactivate" : "activate");
    }
}

TEST(Scene, WhatDestructionStepsPutUnderTheDyingGoesWithIt) {
    struct Victim : Component {
        Journal* j;
        // Awake writes through the journal pointer inside AddComponent, so it has to arrive with
        // the constructor.
        explicit Victim(Journal* journal) : j(journal) {}
        void Awake() override { j->push_back("new.Awake"); }
        void OnDestroy() override { j->push_back("new.OnDestroy"); }
    };
    enum class Put { ChildOfDying, ComponentOnDying, MovedUnderDead };
    struct Maker : Component {
        Journal* j;
        Put put;
        GameObject* stray;  // MovedUnderDead: a live object moved under the already dead "First"
        Ref<Victim>* made;
        void OnDestroy() override {
            GameObject* dying = &gameObject();
            switch (put) {
                case Put::ChildOfDying:
                    *made = scene().CreateObject("Kid", dying)->AddComponent<Victim>(j);
                    break;
                case Put::ComponentOnDying:
                    *made = dying->AddComponent<Victim>(j);
                    break;
                case Put::MovedUnderDead:
                    // First is destroyed earlier in the same pass but can still be found by name
                    // here, so the live object ends up under a dead parent and must be destroyed
                    // too.
                    stray->SetParent(scene().Find("First"));
                    *made = stray->GetComponent<Victim>();
                    break;
            }
        }
    };
    for (Put put : {Put::ChildOfDying, Put::ComponentOnDying, Put::MovedUnderDead}) {
        Journal j;
        Scene scene;
        GameObject* first = scene.CreateObject("First");
        GameObject* dying = scene.CreateObject("Dying");
        GameObject* stray = scene.CreateObject("Stray");
        stray->AddComponent<Victim>(&j);
        auto* maker = dying->AddComponent<Maker>();
        Ref<Victim> made;
        maker->j = &j;
        maker->put = put;
        maker->stray = stray;
        maker->made = &made;
        // The order of these two requests matters: First has to be dead by the time Maker's
        // OnDestroy looks it up.
        scene.Destroy(first);
        scene.Destroy(dying);
        j.clear();
        scene.Tick(0.25f);
        // The stray's component woke during setup, and that entry was cleared, so only the two
        // newly made ones show an Awake.
        const bool woke = put != Put::MovedUnderDead;
        const Journal expected = woke ? Journal{"new.Awake", "new.OnDestroy"} : Journal{"new.OnDestroy"};
        EXPECT_EQ(j, expected) << int(put);
        EXPECT_FALSE(made) << int(put);
        // Shows that the step really ran and assigned the reference; an unset one would also pass
        // the check above.
        EXPECT_TRUE(made.IsSet()) << int(put);
        // Stray is the one object left, except where it was moved under First and went with it.
        EXPECT_EQ(scene.ObjectCount(), put == Put::MovedUnderDead ? 0 : 1) << int(put);
        scene.Tick(0.25f);  // nothing is left hanging from freed memory
    }
}

TEST(Scene, TeardownAlsoDestroysWhatItsStepsCreate) {
    struct Late : Component {
        Journal* j;
        explicit Late(Journal* journal) : j(journal) {}
        void OnDestroy() override { j->push_back("late.OnDestroy"); }
    };
    struct Maker : Component {
        Journal* j;
        // As a singleton made on demand from a teardown step would be.
        void OnDestroy() override {
            // One new object is a root and the other a child of the dying one. Both must get their
            // OnDestroy before the scene's destructor ends.
            scene().CreateObject("Late")->AddComponent<Late>(j);
            scene().CreateObject("Kid", &gameObject())->AddComponent<Late>(j);
        }
    };
    Journal j;
    {
        Scene scene;
        scene.CreateObject("Maker")->AddComponent<Maker>()->j = &j;
    }
    EXPECT_EQ(j, (Journal{"late.OnDestroy", "late.OnDestroy"}));
}

TEST(Scene, FlushInsideTheFrameWaitsForTheFrameEnd) {
    // The frame and the destruction steps still hold what an early flush would free.
    enum class From { Update, OnDestroy };
    struct Flusher : Component {
        From from;
        GameObject* victim;
        Journal* j;
        void Update() override {
            if (from != From::Update || !victim) return;
            scene().Destroy(victim);
            scene().FlushDestroyed();
            // The flush has returned, but the frame is still running, so the victim must still be
            // alive at this point.
            j->push_back(Ref<GameObject>(victim) ? "victim-alive" : "victim-freed");
            victim = nullptr;
        }
        void OnDestroy() override {
            if (from != From::OnDestroy) return;
            scene().Destroy(victim);
            // Called while destruction is already under way. The victim is still taken in the same
            // frame end, not left for the next frame.
            scene().FlushDestroyed();
        }
    };
    struct Case {
        From from;
        Journal expected;
    };
    const Case cases[] = {
        {From::Update, {"victim-alive", "v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}},
        {From::OnDestroy, {"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}},
    };
    for (const auto& c : cases) {
        Journal j;
        Scene scene;
        GameObject* host = scene.CreateObject("Host");
        auto* flusher = host->AddComponent<Flusher>();
        GameObject* victim = scene.CreateObject("Victim");
        Ref<Probe> probe(victim->AddComponent<Probe>(j, "v"));
        flusher->from = c.from;
        flusher->j = &j;
        // Lets the victim start first, so that v.Start is not part of the sequences compared.
        scene.Tick(0.25f);
        flusher->victim = victim;
        if (c.from == From::OnDestroy) scene.Destroy(host);
        j.clear();
        scene.Tick(0.25f);
        EXPECT_EQ(j, c.expected) << int(c.from);
        EXPECT_FALSE(probe) << int(c.from);
        // In the update case the host remains; in the other one the host and its victim are both
        // gone.
        EXPECT_EQ(scene.ObjectCount(), c.from == From::Update ? 1 : 0) << int(c.from);
    }
    // Outside a frame it destroys at once.
    Journal j;
    Scene scene;
    GameObject* o = scene.CreateObject("O");
    Ref<GameObject> ref(o);
    scene.Destroy(o);
    scene.FlushDestroyed();
    EXPECT_FALSE(ref);
}

TEST(Scene, FindObjectsOfTypeSkipsWhatIsAlreadyDestroyed) {
    struct Marker : Component {};
    struct Finder : Component {
        int* seen;
        void OnDestroy() override { *seen = int(scene().FindObjectsOfType<Marker>().size()); }
    };
    Scene scene;
    // The -1 tells a finder that never ran from one that found nothing.
    int seen = -1;
    GameObject* doomed = scene.CreateObject("Doomed");
    // Components go in the order they were added, so this marker must be added before the finder.
    doomed->AddComponent<Marker>();  // destroyed before the finder's step runs
    doomed->AddComponent<Finder>()->seen = &seen;
    scene.CreateObject("Kept")->AddComponent<Marker>();
    scene.Destroy(doomed);
    scene.Tick(0.25f);
    EXPECT_EQ(seen, 1);
}

TEST(Scene, TeardownEndsEvenWhenDestructionStepsKeepCreatingObjects) {
    struct Phoenix : Component {
        // Each destruction makes another object of the same kind, so the teardown would never run
        // out of work by itself.
        void OnDestroy() override { scene().CreateObject("Ash")->AddComponent<Phoenix>(); }
    };
    // Declared outside the block so that it is still capturing while the scene's destructor runs
    // and logs.
    Log::Capture log;
    {
        Scene scene;
        scene.CreateObject("Bird")->AddComponent<Phoenix>();
    }
    // The scene gives up after a while and reports it in a single error, not once for each object.
    EXPECT_EQ(log.Count(Log::Level::Error, "keep creating objects"), 1);
}
