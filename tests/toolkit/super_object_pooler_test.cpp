/*
 * Exercises SuperObjectPooler from its first filling to its weighted pick, reading the copies back
 * as children of a pool object in the scene. A fetch picks an entry by weight, then returns the
 * first copy whose own active flag is off, adding one when none is free. The caller activates the
 * copy, and switching it off is what gives it back. Poolers with the same template and pool name
 * work on one pool, even when several sit on one owner. SuperPoolableObject adds a timer that
 * switches a copy off by itself.
 */
#include "toolkit/super_object_pooler.hpp"

#include "platform/core/log.hpp"
#include "toolkit/super_poolable_object.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velk::Tool {
namespace {

using Platform::GameObject;
using Platform::Log::Level;

class PoolTest : public ::testing::Test {
protected:
    Platform::Log::Capture log;
    Platform::Scene scene;
    GameObject* price = scene.CreateObject("Price");
    GameObject* owner = scene.CreateObject("Store");

    // Setting the fields after AddComponent is early enough because the pool is built on the first
    // GetPooledObject. Each call adds another pooler to the same owner, its entry having weight 1
    // and no pool yet.
    SuperObjectPooler* Pooler(GameObject* objectToPool, std::string poolName = {}, int poolSize = 5) {
        auto* pooler = owner->AddComponent<SuperObjectPooler>();
        pooler->ObjectsToPool.push_back({objectToPool, 1, {}});
        pooler->PoolName = std::move(poolName);
        pooler->PoolSize = poolSize;
        return pooler;
    }
    // A trailing + marks a copy whose own flag is on, so one comparison covers names, order and
    // active state.
    static std::vector<std::string> Children(const GameObject* pool) {
        std::vector<std::string> names;
        for (const GameObject* child : pool->Children())
            names.push_back(child->name + (child->activeSelf() ? "+" : ""));
        return names;
    }
};

TEST_F(PoolTest, APoolFillsUpFrontAndGrowsByOneWhenEveryCopyIsInUse) {
    SuperObjectPooler* pooler = Pooler(price);
    EXPECT_EQ(pooler->GetCount(), 0);
    GameObject* first = pooler->GetPooledObject();
    GameObject* pool = scene.Find("[SuperObjectPooler]Price");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(Children(pool), (std::vector<std::string>{"Price-0", "Price-1", "Price-2", "Price-3", "Price-4"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Price-0");
    EXPECT_EQ(pooler->GetPooledObject(), first) << "not activated, so still free";

    first->SetActive(true);
    EXPECT_EQ(pooler->GetPooledObject()->name, "Price-1");
    for (GameObject* copy : pool->Children()) copy->SetActive(true);
    // All five copies are active here, so the fetch has to add one. It comes back inactive, since
    // activating is the caller's part.
    GameObject* sixth = pooler->GetPooledObject();
    EXPECT_EQ(sixth->name, "Price-5");
    EXPECT_FALSE(sixth->activeSelf());
    EXPECT_EQ(sixth->Parent(), pool);
    EXPECT_EQ(pooler->GetCount(), 6);
    EXPECT_TRUE(price->activeSelf()) << "the template keeps its own active state";
}

TEST_F(PoolTest, CopiesKeepTheTemplatesWorldPlacement) {
    GameObject* shelf = scene.CreateObject("Shelf");
    shelf->transform().SetPosition({3, 2, 0});
    GameObject* tag = scene.CreateObject("Tag", shelf);
    tag->transform().SetLocalPosition({1, 1, 0});
    GameObject* copy = Pooler(tag)->GetPooledObject();
    // The shelf at (3, 2) plus the local offset (1, 1) gives (4, 3). The copy sits under the pool
    // object instead of the shelf, so its world position has to be carried over.
    EXPECT_EQ(copy->transform().Position().x, 4);
    EXPECT_EQ(copy->transform().Position().y, 3);
}

TEST_F(PoolTest, PoolsAreSharedByTemplateAndPoolName) {
    SuperObjectPooler* a = Pooler(price);
    SuperObjectPooler* b = Pooler(price, {}, 3);
    a->GetPooledObject();
    b->GetPooledObject();
    EXPECT_EQ(b->ObjectsToPool[0]._objectPool.Get(), a->ObjectsToPool[0]._objectPool.Get());
    EXPECT_EQ(b->GetCount(), 5) << "the second pooler adds none to a pool that holds enough";

    SuperObjectPooler* named = Pooler(price, "A");
    named->GetPooledObject();
    GameObject* own = scene.Find("[SuperObjectPooler][A]Price");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Children().size(), 5u);

    // What one pooler does to the shared pool, the other sees.
    a->GetPooledObject()->SetActive(true);
    EXPECT_EQ(b->DestoryOne()->name, "Price-0");
}

TEST_F(PoolTest, TheTwoMeaningsOfActive) {
    SuperObjectPooler* pooler = Pooler(price);
    pooler->DestoryAll();
    EXPECT_EQ(pooler->DestoryOne(), nullptr);
    EXPECT_FALSE(pooler->isInit) << "neither initialises";

    GameObject* icon = pooler->GetPooledObject();
    icon->SetActive(true);
    GameObject* pool = icon->Parent();
    pool->SetActive(false);  // a hidden widget: the icon's own flag stays on
    // In use is judged by a copy's own flag, which a hidden parent leaves on; DestoryOne needs the
    // copy's parents active too. If hidden copies counted as free, a widget shown again could find
    // its icons taken by someone else.
    EXPECT_NE(pooler->GetPooledObject(), icon) << "still in use";
    EXPECT_EQ(pooler->DestoryOne(), nullptr) << "but not active in the scene";
    pool->SetActive(true);
    EXPECT_EQ(pooler->DestoryOne(), icon);
    EXPECT_FALSE(icon->activeSelf());

    for (GameObject* copy : pool->Children()) copy->SetActive(true);
    pooler->DestoryAll();
    for (GameObject* copy : pool->Children()) EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pooler->GetPooledObject(), icon);
}

TEST_F(PoolTest, DestroyedCopiesAreSkippedAndDropped) {
    SuperObjectPooler* pooler = Pooler(price, {}, 2);
    GameObject* first = pooler->GetPooledObject();
    scene.Destroy(first);
    scene.Tick(0.1f);
    GameObject* next = pooler->GetPooledObject();
    EXPECT_EQ(next->name, "Price-1");
    // Of the 2 copies one is destroyed. The free Price-1 served the fetch, so no replacement was
    // made.
    EXPECT_EQ(pooler->GetCount(), 1);
}

TEST_F(PoolTest, TheWeightedPickIsExact) {
    const std::vector<int> weights{1, 1, 2};
    struct Case {
        int r;
        int index;
    };
    // r runs from 1 to the total weight, 4, and the pick is the first index whose running sum
    // reaches it. The sums are 1, 2, 4, so r = 3 passes the first two and lands on index 2, as
    // does r = 4.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 2}}) {
        scene.random().Script(c.r);
        EXPECT_EQ(SuperObjectPooler::RandArr(weights, scene.random()), c.index) << "r = " << c.r;
    }
    scene.random().Script(2);
    // The sums are 0, 0, 3, so r = 2 is reached at index 2. Adding -5 as it is would make the
    // total -2 and leave nothing to pick.
    EXPECT_EQ(SuperObjectPooler::RandArr(std::vector<int>{-5, 0, 3}, scene.random()), 2) << "negative counts as 0";
    EXPECT_EQ(SuperObjectPooler::RandArr(std::vector<int>{0, 0}, scene.random()), -1);
    EXPECT_EQ(SuperObjectPooler::RandArr(std::vector<int>{}, scene.random()), -1);

    scene.random().Seed(7);
    int counts[3] = {};
    // The result indexes counts unchecked, which holds because a total weight of 4 rules out the
    // -1 return. The expected shares are 4000 * 2/4 = 2000 and 4000 * 1/4 = 1000, and the fixed
    // seed makes the run repeatable.
    for (int i = 0; i < 4000; ++i) ++counts[SuperObjectPooler::RandArr(weights, scene.random())];
    EXPECT_NEAR(counts[2], 2000, 150);
    EXPECT_NEAR(counts[0], 1000, 120);
}

TEST_F(PoolTest, NothingToPickGivesNoneWithAWarning) {
    auto* empty = owner->AddComponent<SuperObjectPooler>();
    EXPECT_EQ(empty->GetPooledObject(), nullptr);
    EXPECT_FALSE(empty->isInit);

    SuperObjectPooler* weightless = Pooler(price);
    weightless->ObjectsToPool[0].Weight = 0;
    EXPECT_EQ(weightless->GetPooledObject(), nullptr);
    EXPECT_EQ(log.Count(Level::Warning, "no entry to pick"), 2);

    SuperObjectPooler* blank = Pooler(nullptr);
    EXPECT_EQ(blank->GetPooledObject(), nullptr);
    EXPECT_TRUE(log.Contains(Level::Warning, "Store: its SuperObjectPooler has no ObjectToPool defined"));
}

TEST_F(PoolTest, FactoriesAndAddingATemplate) {
    GameObject* x = scene.CreateObject("X");
    GameObject* y = scene.CreateObject("Y");
    SuperObjectPooler* pooler = SuperObjectPooler::GetSuperObjectPooler(std::vector<GameObject*>{x, y}, *owner, "", 2);
    ASSERT_EQ(pooler->ObjectsToPool.size(), 2u);
    EXPECT_TRUE(pooler->isInit);
    EXPECT_EQ(pooler->GetCount(), 4);
    scene.random().Seed(11);
    int xs = 0;
    for (int i = 0; i < 1000; ++i) {
        // The copies are not activated, so 1000 fetches create none: the count is still 4 when
        // price adds its 2.
        GameObject* copy = pooler->GetPooledObject();
        xs += copy->name.starts_with("X-");
    }
    EXPECT_NEAR(xs, 500, 60);

    pooler->AddObjectsToPool(price);
    EXPECT_EQ(pooler->GetCount(), 6) << "only the new entry fills";
    EXPECT_EQ(SuperObjectPooler::GetSuperObjectPooler(price, *owner, "B", 1)->GetCount(), 1);
}

TEST_F(PoolTest, ALifetimeSwitchesItsCopyOffInWholeSecondsPlus200Milliseconds) {
    // 62.5 ms frames: 1200 ms falls inside the 20th, 2200 ms inside the 36th.
    auto framesUntilOff = [&](GameObject* copy) {
        for (int frame = 1; frame <= 100; ++frame) {
            scene.Tick(0.0625f);
            if (!copy->activeSelf()) return frame;
        }
        return -1;
    };
    struct Case {
        float lifetime;
        int frames;
    };
    // The fraction is dropped before 200 ms are added: 1.9 gives 1200 ms, 0.5 gives 200 ms and 2.7
    // gives 2200 ms. Three frames are 187.5 ms, so 200 ms falls inside the 4th.
    for (const Case c : {Case{1.9f, 20}, Case{0.5f, 4}, Case{2.7f, 36}}) {
        SCOPED_TRACE(c.lifetime);
        GameObject* effect = scene.CreateObject("Effect");
        effect->AddComponent<SuperPoolableObject>()->LifeTime_float = c.lifetime;
        GameObject* copy =
            SuperObjectPooler::GetSuperObjectPooler(effect, *owner, std::to_string(c.lifetime), 1)->GetPooledObject();
        scene.Tick(0.0625f);
        EXPECT_FALSE(copy->activeSelf()) << "copies wait for their user";
        // The timer starts at activation; the frame ticked above while the copy was off is not
        // part of the count.
        copy->SetActive(true);
        EXPECT_EQ(framesUntilOff(copy), c.frames);
    }

    // Off and on again in between: the first timer still ends it.
    GameObject* effect = scene.CreateObject("Effect");
    effect->AddComponent<SuperPoolableObject>()->LifeTime_float = 2.7f;
    GameObject* copy = SuperObjectPooler::GetSuperObjectPooler(effect, *owner, "again", 1)->GetPooledObject();
    copy->SetActive(true);
    for (int i = 0; i < 10; ++i) scene.Tick(0.0625f);
    copy->SetActive(false);
    copy->SetActive(true);
    // 36 frames in all less the 10 already ticked. A timer restarted by the second activation
    // would give 36.
    EXPECT_EQ(framesUntilOff(copy), 26);
}

}  // namespace
}  // namespace Velk::Tool
