/*
 * Measures what a running scene and its process hold, and judges whether that has grown between
 * two rounds. RoundLog, PoolWatch and ScreenWatch gather history: log totals, the most pool copies
 * in use at once, and each screen's and button's first count. Take reads that history through
 * Sources, walks the scene and returns one list of named figures, each with the bound it must
 * meet. The watches must be sampled beforehand, because Take reads their results and does not
 * sample. PrintTable pairs two such lists by name, prints a row for each figure of the later one
 * and returns whether every bound held.
 */
#include "soak_figures.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/opponent_record_check.hpp"
#include "game/single_price_ctr.hpp"
#include "game/store_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/files.hpp"
#include "platform/physics/physics_world.hpp"
#include "battle/fighter/buff_base.hpp"
#include "battle/widgets/bar_ctr.hpp"
#include "toolkit/feedback_flash.hpp"
#include "toolkit/feedback_instantiate_object.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/feedback_text_manager.hpp"
#include "toolkit/feedbacks.hpp"
#include "toolkit/sing_text_play.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// GCC names AddressSanitizer with a macro, clang with a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMOOR_SOAK_CLANG_ASAN 1
#endif
#endif
#ifndef QUILLMOOR_SOAK_CLANG_ASAN
#define QUILLMOOR_SOAK_CLANG_ASAN 0
#endif

namespace Velk::Engine::Soak {

using Platform::GameObject;

namespace {

constexpr std::size_t kTextsShown = 5;

// A figure added without a kind is held to its value at the check round. The cap is read for Cap
// and Demand alone; the other kinds leave it at 0.
void Add(Figures& out, std::string name, double value, BoundKind bound = BoundKind::NotAbove, double cap = 0,
         std::string why = {}) {
    out.push_back({std::move(name), value, bound, cap, std::move(why)});
}

// Count adds to these totals and never resets them, so one Subtree can gather several roots, as
// Take does with everything it sets apart.
struct Subtree {
    int objects = 0, components = 0;
};

// Includes the object itself and recurses through its children. An object with two components and
// one child with three adds 2 objects and 5 components.
void Count(const GameObject& object, Subtree& into) {
    ++into.objects;
    into.components += int(object.Components().size());
    for (const GameObject* child : object.Children()) Count(*child, into);
}

// Sums the handlers held by a mixed list of event types. The trailing 0 in the fold makes an empty
// list valid and fixes its result at 0.
template <typename... Events>
int Stored(const Events&... events) {
    return (events.Stored() + ... + 0);
}

}  // namespace

// Health, mana and shield are optional: a part the fighter lacks adds nothing, and a null fighter
// gives 0. An event added to one of these classes goes uncounted until it is listed here.
int FighterListeners(const Character* fighter) {
    if (!fighter) return 0;
    int n = Stored(fighter->BattleStart, fighter->BufferChange, fighter->NameChange, fighter->MoneyChange,
                   fighter->attackBefore);
    if (const Health* h = fighter->Player_Health.Get())
        n += Stored(h->HealthChange, h->Death, h->BeforeDeath, h->Resurrection_Event, h->AddHP, h->ReduceHP,
                    h->After_Damage, h->Before_Damage, h->Missed_Damage);
    if (const auto* mana = fighter->GetAbility<CharacterHandleBlue>()) n += Stored(mana->AddMP, mana->MPChange);
    if (const CharacterShield* shield = fighter->_CharacterShield.Get())
        n += Stored(shield->ChangeShield, shield->SuccessfulBlock);
    return n;
}

// Expects the lines of one round. The last values are replaced and the highest ones kept, but
// warnings and errors add up over all calls, so handing in the same lines twice would count them
// twice.
void RoundLog::Take(const std::vector<Platform::Log::Line>& lines, std::size_t soundsPlayed) {
    lastLines = lines.size();
    mostLines = std::max(mostLines, lastLines);
    lastSounds = soundsPlayed;
    mostSounds = std::max(mostSounds, soundsPlayed);
    // Keeps distinct texts up to the limit, separately for warnings and errors. Seven identical
    // warnings raise the count by 7 but take one of the five places, which leaves room for other
    // messages.
    auto keep = [](std::vector<std::string>& texts, const std::string& text) {
        if (texts.size() < kTextsShown && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    };
    for (const Platform::Log::Line& line : lines) {
        if (line.level == Platform::Log::Level::Warning) {
            ++warnings;
            keep(warningTexts, line.text);
        } else if (line.level == Platform::Log::Level::Error) {
            ++errors;
            keep(errorTexts, line.text);
        }
    }
}

// Gives the cap for loaded templates. If the asset directory cannot be opened, the error code
// leaves the iterator at its end and the result is 0, so any loaded template then exceeds the cap.
static int TemplateFiles() {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Platform::Files::AssetDir(), ec))
        n += entry.path().extension() == ".prefab";
    return n;
}

// Reads the figure from Linux's /proc. Where the file or its entry is absent the result is 0,
// which PrintTable's Resident bound treats as a failure and not as a small size.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        // Drops the rest of the line, so that the next read starts at a label and not at this
        // line's value.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Raises each pool's peak to the copies active now. Peaks are never lowered: samples of 3, 7 and 2
// leave 7. A rise and fall between two samples goes unseen, so how often this runs decides how
// close the peak is to the real one.
void PoolWatch::Sample(Platform::Scene& scene) {
    // The pools are found again only when one was made.
    const int registered = Velk::Tool::SuperObjectPooler::RegisteredPools();
    // Searching the whole scene is the costly part, so the list is rebuilt when the registry's
    // count changes and reused otherwise.
    if (registered != registered_) {
        registered_ = registered;
        pools_.clear();
        for (Velk::Tool::SuperObjectPool* pool : scene.FindObjectsOfType<Velk::Tool::SuperObjectPool>(true))
            pools_.emplace_back(pool);
    }
    for (const auto& ref : pools_) {
        const Velk::Tool::SuperObjectPool* pool = ref.Get();
        // A pool that is gone leaves an empty reference, which is passed over; the peak recorded
        // under its name stays.
        if (!pool) continue;
        int inUse = 0;
        for (const auto& copy : pool->PooledObjects)
            if (const GameObject* object = copy.Get()) inUse += object->activeSelf();
        const std::string& name = pool->gameObject().name;
        // Peaks are keyed by the pool object's name. Pools that share a name share one entry,
        // which holds the larger of their counts and not the sum.
        auto it = std::find_if(peaks_.begin(), peaks_.end(), [&](const auto& p) { return p.first == name; });
        if (it == peaks_.end()) peaks_.emplace_back(name, inUse);
        else it->second = std::max(it->second, inUse);
    }
}

// A name never sampled gives 0. As a Demand cap that leaves the pool's size at the check round as
// the one limit it can meet.
int PoolWatch::Peak(const std::string& pool) const {
    for (const auto& [name, peak] : peaks_)
        if (name == pool) return peak;
    return 0;
}

namespace {
// Remembers the first count seen for a key and returns how far the present one lies above it. With
// 40 first, a later 43 gives 3 and a later 38 gives 0. The base never moves, so slow growth adds
// up instead of being absorbed sample by sample.
template <typename Key>
int Over(std::vector<std::pair<Key, int>>& first, const Key& key, int now) {
    auto it = std::find_if(first.begin(), first.end(), [&](const auto& p) { return p.first == key; });
    if (it == first.end()) {
        first.emplace_back(key, now);
        return 0;
    }
    return std::max(0, now - it->second);
}
}  // namespace

// Compares every screen and button with its own first count, so opening a new screen sets a new
// base and does not read as growth.
void ScreenWatch::Sample(Platform::Scene& scene) {
    const auto* ui = scene.FindObjectOfType<Velk::Tool::UIManager>();
    // Without a UI manager both results keep the values of the previous sample.
    if (!ui) return;
    // The sum starts afresh at each sample while the bases persist, so the result is the excess
    // now and not a total over time.
    objectsOver_ = 0;
    for (const auto& [path, screen] : ui->uiDictionary()) {
        Subtree subtree;
        if (const GameObject* root = screen ? screen->UIObject() : nullptr) Count(*root, subtree);
        objectsOver_ += Over(objects_, path, subtree.objects);
    }
    listenersOver_ = 0;
    // The button's address serves purely as a key to compare and is never followed. Inactive
    // buttons are included, so hiding a screen does not drop its listeners from the check.
    for (const Velk::Tool::TouchButton* b : scene.FindObjectsOfType<Velk::Tool::TouchButton>(true))
        listenersOver_ +=
            Over(listeners_, static_cast<const void*>(b), Stored(b->ButtonDown, b->ButtonUp, b->ButtonPressed));
}

// Counts the entries in the groups' lists, not the distinct feedbacks, so a feedback that is
// listed twice counts twice. That is what lets the cap in Take notice a second collection.
int FeedbackMembers(const Platform::Scene& scene) {
    int members = 0;
    for (const Velk::Tool::Feedbacks* group : scene.FindObjectsOfType<Velk::Tool::Feedbacks>(true))
        members += int(group->Feedback_List.size());
    return members;
}

namespace {

// Matches by identity, not by name. A null pooler serves nothing, so callers can pass the result
// of an absent store or bar directly.
bool Serves(const Velk::Tool::SuperObjectPooler* pooler, const Velk::Tool::SuperObjectPool& pool) {
    if (!pooler) return false;
    return std::any_of(pooler->ObjectsToPool.begin(), pooler->ObjectsToPool.end(),
                       [&](const Velk::Tool::SuperObjectPoolerObject& e) { return e._objectPool.Get() == &pool; });
}

}  // namespace

// Builds the figures for one moment. Rows that depend on an absent manager are left out, not
// written as zero. Several caps assume that the round is over and its effects have settled, such
// as no loose items and no pool copies in use.
Figures Take(Platform::Scene& scene, const Sources& from) {
    // Resident size must stay the first figure in both builds, because PrintTable takes the front
    // of each list for its closing summary.
    Figures out;
#if defined(__SANITIZE_ADDRESS__) || QUILLMOOR_SOAK_CLANG_ASAN
    Add(out, "resident size (KiB)", double(ResidentKiB()), BoundKind::Shown, 0,
        "AddressSanitizer holds freed memory in quarantine");
#else
    Add(out, "resident size (KiB)", double(ResidentKiB()), BoundKind::Resident);
#endif

    // Items come and go with the backpacks, pool copies with the demand, screens with their first
    // openings and spawning feedbacks' poolers with their first plays (each bounded below); what
    // lies outside them must not grow.
    const std::vector<Item*> items = scene.FindObjectsOfType<Item>(true);
    const std::vector<Velk::Tool::SuperObjectPool*> pools = scene.FindObjectsOfType<Velk::Tool::SuperObjectPool>(true);
    // Collects everything that may rightly change in number. The scene totals minus this leave the
    // part that is held to the check round's value.
    Subtree apart;
    for (const Item* item : items) Count(item->gameObject(), apart);
    for (const Velk::Tool::SuperObjectPool* pool : pools)
        for (const auto& copy : pool->PooledObjects)
            if (const GameObject* object = copy.Get()) Count(*object, apart);
    if (const auto* ui = scene.FindObjectOfType<Velk::Tool::UIManager>())
        for (const auto& [path, screen] : ui->uiDictionary())
            if (const GameObject* root = screen ? screen->UIObject() : nullptr) Count(*root, apart);
    // Each spawning feedback makes its pooler at its first play.
    const std::vector<Velk::Tool::FeedbackInstantiateObject*> spawners =
        scene.FindObjectsOfType<Velk::Tool::FeedbackInstantiateObject>(true);
    int spawnPoolers = 0, otherPoolers = 0;
    // Poolers are split by whether a spawning feedback points at them. Those made at a first play
    // get a cap of their own, while the others must not grow in number.
    for (const Velk::Tool::SuperObjectPooler* pooler : scene.FindObjectsOfType<Velk::Tool::SuperObjectPooler>(true)) {
        const bool spawner = std::any_of(spawners.begin(), spawners.end(), [&](const auto* f) {
            return f->InstantiateObject_SuperObjectPooler.Get() == pooler;
        });
        ++(spawner ? spawnPoolers : otherPoolers);
    }
    Add(out, "scene objects outside items, pools, screens", scene.ObjectCount() - apart.objects);
    // Each spawning feedback's pooler is one component that may appear late, so it is taken off
    // here. With 500 components, 180 set apart and 4 such poolers, the figure is 316.
    Add(out, "scene components outside items, pools, screens",
        scene.ComponentCount() - apart.components - spawnPoolers);
    const BattleManager* battle = scene.FindObjectOfType<BattleManager>();
    const StoreManager* store = scene.FindObjectOfType<StoreManager>();
    int inGrids = 0, offered = 0;
    // Ownership is tested first, so each item falls into one group at most and the remainder is
    // what is loose. Of 30 items with 24 owned and 3 offered, 3 are loose, which breaks the cap of
    // 0.
    for (const Item* item : items) {
        if (item->Owner.Get()) ++inGrids;
        else if (store && store->IsOffer(*item)) ++offered;
    }
    // A grid holds a bag per cell and a tool on each at most; the opponent's record at most
    // kMaxSnapshotItems; the shelf three offers.
    const Inventory* grid = battle ? battle->Player_Inventory.Get() : nullptr;
    // A 5 by 4 grid gives 2 * 5 * 4 = 40, to which the record's limit is added below. Without a
    // battle or a player's inventory, 60 is used.
    const double gridCap = grid ? 2.0 * grid->X * grid->Y : 60;
    Add(out, "items in grids", inGrids, BoundKind::Cap, gridCap + double(kMaxSnapshotItems),
        "the player's grid (a bag and a tool a cell) and the opponent's record");
    Add(out, "items on the shelf", offered, BoundKind::Cap, 3, "three offers");
    Add(out, "items loose or leaving", double(items.size()) - inGrids - offered, BoundKind::Cap, 0,
        "none once the round's flights have ended");
    if (store) Add(out, "shop's offer list", double(store->storeItems.size()), BoundKind::Cap, 3, "three offers");

    // Pools never shrink. The price tags and the buff icons have fixed caps; the others follow
    // the busiest moment of the fights, and every copy but the background player's must be back
    // once the round is over.
    const Velk::Tool::SuperObjectPooler* tags = store ? store->SinglePrice_SuperObjectPooler.Get() : nullptr;
    const auto* sounds = scene.FindObjectOfType<Velk::Tool::SoundManager>();
    const std::vector<BarCtr*> bars = scene.FindObjectsOfType<BarCtr>(true);
    std::vector<const Velk::Tool::SuperObjectPool*> sorted(pools.begin(), pools.end());
    // Sorting by name keeps the pool rows in a readable order that does not depend on how the
    // scene lists its objects.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->gameObject().name < b->gameObject().name; });
    // Every pool gets two rows, its size and its copies in use. The first matching case sets the
    // caps: price tags, then buff icons, then pools that follow demand.
    for (const Velk::Tool::SuperObjectPool* pool : sorted) {
        const std::string& name = pool->gameObject().name;
        int inUse = 0;
        for (const auto& copy : pool->PooledObjects)
            if (const GameObject* object = copy.Get()) inUse += object->activeSelf();
        const double size = double(pool->PooledObjects.size());
        const bool buffIcons = std::any_of(bars.begin(), bars.end(), [&](const BarCtr* bar) {
            return Serves(bar->BufferUI_SuperObjectPooler.Get(), *pool);
        });
        if (Serves(tags, *pool)) {
            Add(out, "pool " + name, size, BoundKind::Cap, 3, "one tag an offer");
            Add(out, "pool " + name + " in use", inUse, BoundKind::Cap, 3, "one tag an offer");
        } else if (buffIcons) {
            Add(out, "pool " + name, size, BoundKind::Cap, kBuffKindCount, "one icon a buff kind");
            Add(out, "pool " + name + " in use", inUse, BoundKind::Cap, kBuffKindCount, "one icon a buff kind");
        } else {
            const bool player = sounds && Serves(sounds->SingSoundPlay_SuperObjectPooler.Get(), *pool);
            // The cap is the peak seen by PoolWatch. A pool of 12 at the check round may end at 15
            // if 15 copies were once in use together, but not if the peak was 14.
            Add(out, "pool " + name, size, BoundKind::Demand, from.pools.Peak(name), "the most in use at once");
            Add(out, "pool " + name + " in use", inUse, BoundKind::Cap, player ? 1 : 0,
                player ? "the background track's player" : "all back after the round");
        }
    }
    Add(out, "pools in the shared registry", Velk::Tool::SuperObjectPooler::RegisteredPools());
    Add(out, "poolers of spawning feedbacks", spawnPoolers, BoundKind::Cap, double(spawners.size()),
        "one a spawning feedback");
    Add(out, "other poolers", otherPoolers);

    int shownTags = 0;
    for (const SinglePriceCtr* tag : scene.FindObjectsOfType<SinglePriceCtr>(true))
        shownTags += tag->gameObject().activeInHierarchy();
    Add(out, "price tags shown", shownTags, BoundKind::Cap, 3, "one under each offer");
    if (const auto* texts = scene.FindObjectOfType<Velk::Tool::FeedbackTextManager>())
        Add(out, "floating text order (sort)", texts->sort, BoundKind::Shown, 0,
            "one more a text, so later texts draw on top; an int, not a list");

    // A group collects its own object's members once, after those the scene listed.
    int groups = 0, ownMembers = 0, flashRenderers = 0;
    // Own members are counted from the components on each group's object, independently of its
    // list. With 10 listed and 4 own the cap is 14; collecting the own ones twice would give 18
    // and fail.
    for (const Velk::Tool::Feedbacks* group : scene.FindObjectsOfType<Velk::Tool::Feedbacks>(true)) {
        ++groups;
        ownMembers += int(group->gameObject().GetComponents<Velk::Tool::Feedback>().size());
    }
    for (const Velk::Tool::FeedbackFlash* flash : scene.FindObjectsOfType<Velk::Tool::FeedbackFlash>(true))
        flashRenderers += int(flash->_SpriteRendererArray.size());
    Add(out, "feedback groups", groups);
    Add(out, "feedback members", FeedbackMembers(scene), BoundKind::Cap, from.listedMembers + ownMembers,
        "those listed and the group's own, once");
    Add(out, "flash renderers", flashRenderers);

    Add(out, "sounds sounding", double(from.audio.Playing().size()), BoundKind::Cap, 1, "the background track");
    Add(out, "sounds played in the last round", double(from.log.lastSounds), BoundKind::Shown, 0, "the round's hits");
    Add(out, "waiting tasks", scene.tasks().Waiting());
    Add(out, "active tweens", scene.tweens().Active());
    if (const auto* ui = scene.FindObjectOfType<Velk::Tool::UIManager>())
        Add(out, "screens kept", ui->UICount(), BoundKind::Cap,
            double(Velk::Tool::UIManager::RegisteredScreens().size()),
            "each registered screen once, from its first opening");
    Add(out, "screen objects beyond their first count", from.screens.ObjectsOver(), BoundKind::Cap, 0, "none");

    // With no battle these rows are missing. If they are missing at the check round but present at
    // the end, PrintTable compares them with 0.
    if (battle) {
        // The player's items listen to its fighter, so only a run's start compares.
        Add(out, "listeners on the player's fighter, run start", from.runStartListeners);
        Add(out, "listeners on the player's fighter", FighterListeners(battle->Player_Character.Get()),
            BoundKind::Shown, 0, "its items' skills listen too");
        Add(out, "listeners on the opponent's fighter", FighterListeners(battle->Enemy_Character.Get()));
        Add(out, "listeners on the battle state", battle->OnBattleStateChanged.Stored());
    }
    if (const auto* game = scene.FindObjectOfType<GameManager>())
        Add(out, "listeners on the round", game->RoundChange.Stored());
    if (const auto* input = scene.FindObjectOfType<InputManager>())
        Add(out, "listeners on the drag state", input->OnStateChange.Stored());
    // This total rises whenever a newly opened screen brings buttons, so it is shown without a
    // limit. The row after it, taken from ScreenWatch, is the one that catches repeated
    // subscriptions on the same button.
    int buttonListeners = 0;
    for (const Velk::Tool::TouchButton* b : scene.FindObjectsOfType<Velk::Tool::TouchButton>(true))
        buttonListeners += Stored(b->ButtonDown, b->ButtonUp, b->ButtonPressed);
    Add(out, "listeners on buttons", buttonListeners, BoundKind::Shown, 0, "the buttons of the screens opened so far");
    Add(out, "button listeners beyond their first count", from.screens.ListenersOver(), BoundKind::Cap, 0, "none");

    if (const auto* world = scene.FindObjectOfType<Platform::PhysicsWorld>())
        Add(out, "physics bodies", world->BodyCount(), BoundKind::Shown, 0,
            "one per item out of a grid, and the floor");
    Add(out, "templates loaded", double(Platform::Assets::TemplateScene().Roots().size()), BoundKind::Cap,
        double(TemplateFiles()), "each template file once, at its first use");
    Add(out, "draw calls in the last frame", double(from.renderer.Calls().size()), BoundKind::Shown, 0,
        "what the screen shows");

    Add(out, "log lines in the last round", double(from.log.lastLines), BoundKind::Shown, 0,
        "the capture is emptied every round");
    Add(out, "log lines in a round, most", double(from.log.mostLines), BoundKind::Shown);
    Add(out, "warnings logged", double(from.log.warnings), BoundKind::Shown);
    Add(out, "errors logged", double(from.log.errors), BoundKind::Cap, 0, "none");
    // The local service is optional; without it the figures come from the cloud object that holds
    // the snapshots in memory.
    if (const Platform::Cloud::LocalCloudService* local = from.local) {
        Add(out, "cloud worker's queued jobs", local->QueuedJobs(), BoundKind::Cap, 2, "a round's save and query");
        Add(out, "cloud answers on their way", local->AnswersOnTheirWay(), BoundKind::Cap, 2,
            "a round's save and query");
        std::uintmax_t bytes = 0;
        for (const std::string suffix : {"", "-wal"}) {
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(local->File().string() + suffix, ec);
            // On failure file_size returns the largest possible value, so a file that does not
            // exist must be skipped or the sum would wrap. The KiB division rounds down: 3000
            // bytes show as 2.
            if (!ec) bytes += size;
        }
        Add(out, "cloud store files (KiB)", double(bytes / 1024), BoundKind::Shown, 0,
            "on disk, with its log; a snapshot a battle, as the store keeps them");
    } else {
        Add(out, "stand-in server's snapshots", double(from.cloud.Objects().size()), BoundKind::Shown, 0,
            "the soak keeps the first of each round, all it serves");
    }
    return out;
}

// Rows follow the later list, so a figure found at the check round alone is not printed. One
// failed bound makes the result false, yet the loop goes on so that the table shows every failure.
bool PrintTable(const Figures& atCheck, const Figures& atEnd, int checkRound, int lastRound) {
    // A name missing at the check round reads as 0. A NotAbove figure that appears later therefore
    // fails as soon as it is positive.
    auto valueAt = [&](const std::string& name) {
        for (const Figure& f : atCheck)
            if (f.name == name) return f.value;
        return 0.0;
    };
    bool ok = true;
    std::printf("\n%-40s %12s %12s  %-16s %s\n", "figure", ("round " + std::to_string(checkRound)).c_str(),
                ("round " + std::to_string(lastRound)).c_str(), "bound", "");
    for (const Figure& f : atEnd) {
        const double before = valueAt(f.name);
        std::string bound;
        bool within = true;
        switch (f.bound) {
            case BoundKind::Resident:
                bound = "+10 % of round " + std::to_string(checkRound);
                // Both readings must be positive, so an unreadable size cannot pass. From 200000
                // KiB, 215000 passes and 225000 fails.
                within = before > 0 && f.value > 0 && f.value <= before * 1.10;
                break;
            case BoundKind::NotAbove:
                bound = "<= round " + std::to_string(checkRound);
                within = f.value <= before;
                break;
            case BoundKind::Cap:
                bound = "<= " + std::to_string(long(f.cap));
                // The cap applies at both rounds: a figure over it at the check round fails even
                // if it has come back down by the end.
                within = f.value <= f.cap && before <= f.cap;
                break;
            case BoundKind::Demand:
                bound = "<= r" + std::to_string(checkRound) + " or " + std::to_string(long(f.cap));
                // Either limit is enough, since a pool keeps the size that an earlier busy moment
                // gave it.
                within = f.value <= before || f.value <= f.cap;
                break;
            case BoundKind::Shown:
                bound = "shown";
                break;
        }
        ok = ok && within;
        std::printf("%-40s %12.0f %12.0f  %-16s %s%s%s\n", f.name.c_str(), before, f.value, bound.c_str(),
                    within ? "ok" : "OVER", f.why.empty() ? "" : "  ", f.why.c_str());
    }
    // The check value is the divisor, so an empty list or a zero reading skips the summary. Going
    // from 204800 to 215040 KiB prints 200.0 MiB, 210.0 MiB and +5.0 %.
    if (!atEnd.empty() && !atCheck.empty() && atCheck.front().value > 0)
        std::printf("\nresident size: %.1f MiB after round %d, %.1f MiB after round %d (%+.1f %%)\n",
                    atCheck.front().value / 1024, checkRound, atEnd.front().value / 1024, lastRound,
                    100.0 * (atEnd.front().value / atCheck.front().value - 1));
    return ok;
}

}  // namespace Velk::Engine::Soak
