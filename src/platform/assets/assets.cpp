/*
 * Builds object trees from JSON files, copies them into scenes and writes them back as JSON.
 * LoadTemplate and LoadScene take the same path: read the text, build the nodes, resolve the
 * references put off until the tree stands, run the checks, and reject the whole result if one
 * problem was recorded. Templates stay in a scene of their own and are copied out by Instantiate.
 * The store behind S() remembers templates, assets and failures, plus the address of each loaded
 * pointer, which Writer needs to name them again. Nothing here locks that store.
 */
#include "platform/assets/assets.hpp"

#include "platform/assets/paths.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

namespace Platform::Assets {

namespace {

// ---------------------------------------------------------------- the store

struct Kind {
    std::string name;
    detail::AnyLoader loader;
    // A null entry records a failed load, so the loader is not run again for that address until
    // UnloadAll. The transparent comparator lets a string_view be looked up without building a
    // string.
    std::map<std::string, std::shared_ptr<const void>, std::less<>> cache;
};

struct Named {
    std::string address;
    // Set for templates only: once the root is dead, its pointer may name a new object.
    Ref<GameObject> root;
};

struct Store {
    std::unordered_map<std::type_index, Kind> kinds;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> failed;   // templates that failed: logged once, not retried
    std::set<std::string, std::less<>> loading;  // templates being built, to catch cycles
    // Template roots and assets share this table, keyed by raw pointer. An asset's key cannot be
    // reused by another object while the cache still holds its shared pointer; a template has its
    // handle for that.
    std::unordered_map<const void*, Named> addresses;
    std::vector<std::function<void(const GameObject&, Problems&)>> checks;
};

std::shared_ptr<const void> LoadTextAsset(std::string_view address) {
    // A bad address and an unreadable file both give null without a message; LoadKind does the
    // logging.
    auto path = Files::AssetPath(address);
    if (!path) return nullptr;
    auto text = Files::ReadAll(*path);
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{std::string(address), std::move(*text)});
}

Store& S() {
    // A function-local static is built on the first call, so a loader registered during another
    // file's static initialisation already finds a complete store, with TextAsset in it.
    static Store s = [] {
        Store made;
        made.kinds[typeid(TextAsset)] = Kind{"TextAsset", &LoadTextAsset, {}};
        return made;
    }();
    return s;
}

// ---------------------------------------------------------------- reading

/// Where a reference path starts: one template root, or the roots of a scene file.
struct PathBase {
    // At most one of the two is set. Both are null only while a template is being built and its
    // root is not known yet.
    const GameObject* root = nullptr;                 // template mode
    const std::vector<GameObject*>* roots = nullptr;  // scene mode
};

// Gathers references while fields are read, because a field may name a node that comes later in
// the file. ResolveAll must therefore run after the last BuildNode and, for a template, after
// SetBase.
class BuildContext final : public ReadContext {
public:
    BuildContext(PathBase base, bool sceneFile) : base_(base), sceneFile_(sceneFile) {}

    void DeferRef(const Json& written, const RefTarget& target, std::function<void(Object*)> assign) override {
        if (written.is_null()) {
            assign(nullptr);
            return;
        }
        // The location is saved now, because the scopes that describe it have closed by the time
        // ResolveAll reports a broken reference.
        pending_.push_back({written, target, std::move(assign), problems().Where()});
    }

    std::shared_ptr<const void> LoadAsset(std::type_index kind, const std::string& address) override {
        // LoadKind logs the failure, but only a problem recorded here makes the template or scene
        // that asked for the asset fail too.
        auto a = detail::LoadKind(kind, address);
        if (!a) {
            auto& kinds = S().kinds;
            auto it = kinds.find(kind);
            Problem("no " + (it == kinds.end() ? std::string("asset of an unregistered kind") : it->second.name) +
                    " at " + address);
        }
        return a;
    }

    void SetBase(PathBase base) { base_ = base; }

    void ResolveAll() {
        // A reference that fails leaves its field untouched and records a problem. Resolving may
        // load another template, but that load has its own context, so it adds nothing to the list
        // walked here.
        for (auto& p : pending_) {
            Object* o = Resolve(p);
            if (o) p.assign(o);
        }
        pending_.clear();
    }

private:
    struct Pending {
        Json written;
        RefTarget target;
        std::function<void(Object*)> assign;
        std::string where;
    };

    Object* Fail(const Pending& p, std::string message) {
        problems().AddAt(p.where, std::move(message));
        return nullptr;
    }

    // Searches by path but reports shown, which for a reference into a template also carries that
    // template's address.
    GameObject* FindObject(const Pending& p, PathBase base, const std::string& path, const std::string& shown) {
        GameObject* o = base.root ? paths::FromRoot(*base.root, path) : paths::FromRoots(*base.roots, path);
        if (!o) Fail(p, "broken reference: no object at '" + shown + "'");
        return o;
    }

    // Accepts a plain path string or an object with path or scene, asset, component and index. For
    // example {"path": "a/b", "component": "X", "index": 1} means the second X on the object a/b.
    // Each failure goes through Fail, which records the saved location and returns null.
    Object* Resolve(const Pending& p) {
        const Json& j = p.written;
        std::string path, componentName, asset, shown;
        std::uint64_t index = 0;
        bool hasComponent = false, inScene = false;
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& k = it.key();
                const Json& v = it.value();
                // The value's type is tested along with the key, so a known key with a wrong value
                // ends in the bad key message as well; an index of -1 does, as it is not unsigned.
                if (k == "path" && v.is_string()) path = v.get<std::string>();
                else if (k == "component" && v.is_string()) componentName = v.get<std::string>(), hasComponent = true;
                else if (k == "index" && v.is_number_unsigned()) index = v.get<std::uint64_t>();
                else if (k == "asset" && v.is_string()) asset = v.get<std::string>();
                else if (k == "scene" && v.is_string()) path = v.get<std::string>(), inScene = true;
                else return Fail(p, "reference has a bad key '" + k + "': " + j.dump());
            }
        } else {
            return Fail(p, "expected a reference (a path, an object or null), got " + ::Platform::detail::JsonKind(j));
        }

        PathBase base = base_;
        shown = path;
        if (!asset.empty()) {
            if (inScene) return Fail(p, "a reference names both an asset and a scene object: " + j.dump());
            // Catches cycles. If A refers to B and B back to A, then A is still in loading when B
            // is resolved, so B fails here, and A then fails because no template B can be had.
            if (S().loading.contains(asset)) return Fail(p, "template " + asset + " refers back to itself");
            GameObject* other = LoadTemplate(asset);
            if (!other) return Fail(p, "broken reference: no template at " + asset);
            // From here the path is searched from the other template's root, also when the
            // reference stands in a scene file.
            base = PathBase{other, nullptr};
            shown = asset + (path.empty() ? "" : ":" + path);
        } else if (inScene && !sceneFile_) {
            return Fail(p, "a template cannot refer to objects of a scene: " + j.dump());
        }
        // An empty path means the root itself, which works for a template with its single root but
        // is ambiguous among the roots of a scene.
        if (base.roots && path.empty()) return Fail(p, "broken reference: empty path in a scene file");

        GameObject* o = FindObject(p, base, path, shown);
        if (!o) return nullptr;
        if (!p.target.component) {
            if (hasComponent) return Fail(p, "an object reference names a component: " + j.dump());
            return o;
        }
        if (!hasComponent) {
            // Without a component name the first component that fits the field wins, so the order
            // on the object matters.
            for (Component* c : o->Components())
                if (p.target.accepts(c)) return c;
            return Fail(p, "broken reference: no component of the field's type on '" + shown + "'");
        }
        const ComponentType* type = Types::FindComponent(componentName);
        if (!type) return Fail(p, "reference to an unknown component type '" + componentName + "'");
        // Counts only components of exactly the named type. With index 1 the first match sees 0
        // and is passed over, and the second sees 1 and is taken.
        std::uint64_t seen = 0;
        for (Component* c : o->Components()) {
            if (Types::TypeOf(*c) != type) continue;
            if (seen++ != index) continue;
            if (!p.target.accepts(c)) return Fail(p, "a " + componentName + " does not fit this reference");
            return c;
        }
        return Fail(p, "broken reference: no " + componentName + (index ? " #" + std::to_string(index) : "") + " on '" +
                           shown + "'");
    }

    PathBase base_;
    bool sceneFile_;
    std::vector<Pending> pending_;
};

// Has to list each key that BuildNode and BuildOwn read and Writer::Node writes; a key left out
// here is reported as unknown and fails the load.
const std::set<std::string_view> kNodeKeys{"name", "active", "layer", "transform", "components", "children"};

void ReadTransform(const Json& j, GameObject& o, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem("transform: expected an object, got " + ::Platform::detail::JsonKind(j));
        return;
    }
    Transform& t = o.transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
        Problems::Scope at(ctx.problems(), "transform." + it.key());
        if (it.key() == "position") {
            // Starts at the defaults, so an element the reader does not fill stays 0 here and 1 in
            // the scale below.
            float f[3] = {0, 0, 0};
            if (::Platform::detail::ReadFloats(it.value(), f, 2, 3, ctx, "[x, y, z]"))
                t.SetLocalPosition({f[0], f[1], f[2]});
        } else if (it.key() == "scale") {
            float f[3] = {1, 1, 1};
            if (::Platform::detail::ReadFloats(it.value(), f, 2, 3, ctx, "[x, y, z]"))
                t.SetLocalScale({f[0], f[1], f[2]});
        } else if (it.key() == "rotation") {
            float r = 0;
            FieldTraits<float>::Read(r, it.value(), ctx);
            t.SetLocalRotation(r);
        } else {
            ctx.Problem("unknown key");
        }
    }
}

struct Built {
    std::vector<Component*> components;  // for the checks
};

void BuildOwn(const Json& node, GameObject& object, const std::string& here, BuildContext& ctx, Built& built);

/// Builds one node and its children in `scene`; problems go to ctx, the build goes on past them
/// so that one load reports everything that is wrong.
GameObject* BuildNode(const Json& node, Scene& scene, GameObject* parent, const std::string& where, BuildContext& ctx,
                      Built& built) {
    if (!node.is_object()) {
        Problems::Scope at(ctx.problems(), where);
        ctx.Problem("expected an object node, got " + ::Platform::detail::JsonKind(node));
        return nullptr;
    }
    // A missing name is not reported here but in BuildOwn; the object is made with an empty name
    // so that the rest of the node is still examined.
    std::string name;
    auto nameIt = node.find("name");
    if (nameIt != node.end() && nameIt->is_string()) name = nameIt->get<std::string>();
    const std::string here = where.empty() ? name : where + "/" + name;
    GameObject* o = scene.CreateObject(name, parent);
    // The node's own components are attached before its children exist, so Built lists a parent's
    // components ahead of those of its children.
    BuildOwn(node, *o, here, ctx, built);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Problems::Scope at(ctx.problems(), here);
            ctx.Problem("children: expected a list, got " + ::Platform::detail::JsonKind(*it));
        } else {
            // The result can be ignored: a child that is not an object has already recorded its
            // problem, and that alone rejects the load.
            for (const Json& child : *it) BuildNode(child, scene, o, here, ctx, built);
        }
    }
    return o;
}

/// The node's own part: flags, placement, components.
void BuildOwn(const Json& node, GameObject& object, const std::string& here, BuildContext& ctx, Built& built) {
    GameObject* o = &object;
    auto nameIt = node.find("name");
    Problems::Scope at(ctx.problems(), here.empty() ? "(unnamed)" : here);
    if (nameIt == node.end() || !nameIt->is_string()) ctx.Problem("a node needs a \"name\" string");

    for (auto it = node.begin(); it != node.end(); ++it)
        if (!kNodeKeys.contains(it.key())) ctx.Problem("unknown key '" + it.key() + "'");

    // Set before anything is attached: a fresh object has nothing to notify yet.
    if (auto it = node.find("active"); it != node.end()) {
        bool active = true;
        Problems::Scope a(ctx.problems(), "active");
        FieldTraits<bool>::Read(active, *it, ctx);
        o->SetActive(active);
    }
    if (auto it = node.find("layer"); it != node.end()) {
        Problems::Scope a(ctx.problems(), "layer");
        FieldTraits<int>::Read(o->layer, *it, ctx);
    }
    if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, *o, ctx);

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) ctx.Problem("components: expected a list, got " + ::Platform::detail::JsonKind(*it));
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& cj = (*it)[i];
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.Problem("components[" + std::to_string(i) + "]: expected {\"type\": name, ...}, got " +
                                cj.dump());
                    // Skips only this entry, so mistakes in the later components show up in the
                    // same load.
                    continue;
                }
                const std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = Types::FindComponent(typeName);
                if (!type) {
                    ctx.Problem("unknown component type '" + typeName + "'");
                    continue;
                }
                Problems::Scope c(ctx.problems(), typeName);
                // Filled while still detached and attached only after its keys are read, so the
                // object never receives a component that still lacks its written values.
                std::unique_ptr<Component> comp = type->Create();
                for (auto k = cj.begin(); k != cj.end(); ++k) {
                    if (k.key() == "type") continue;
                    if (k.key() == "enabled") {
                        bool enabled = true;
                        Problems::Scope e(ctx.problems(), ".enabled");
                        FieldTraits<bool>::Read(enabled, k.value(), ctx);
                        comp->SetEnabled(enabled);  // not attached yet: only the flag changes
                    } else if (k.key() == "fields") {
                        type->ReadFields(type->Self(comp.get()), k.value(), ctx);
                    } else {
                        ctx.Problem("unknown key '" + k.key() + "'");
                    }
                }
                built.components.push_back(o->Attach(std::move(comp)));
            }
    }
}

// Runs after references are resolved, so checks can follow them. Component checks come first, then
// the registered checks once for each root.
void RunChecks(const Built& built, const std::vector<GameObject*>& roots, Problems& problems) {
    for (Component* c : built.components) {
        const ComponentType* type = Types::TypeOf(*c);
        if (!type) continue;
        Problems::Scope at(problems, paths::Describe(c->gameObject()));
        Problems::Scope t(problems, type->Name());
        type->RunChecks(*c, problems);
    }
    for (GameObject* r : roots) {
        Problems::Scope at(problems, r->name);
        for (const auto& check : S().checks) {
            // A throwing check becomes a problem, so the remaining checks still run and the load
            // is rejected in the usual way.
            try {
                check(*r, problems);
            } catch (const std::exception& e) {
                problems.Add(std::string("check failed: ") + e.what());
            }
        }
    }
}

void Report(std::string_view what, std::string_view address, const Problems& problems) {
    for (const auto& m : problems.Messages()) Log::Error("{} {}: {}", what, address, m);
}

// Building, checking and reporting recurse once per level of nesting; a cap keeps a broken or
// hostile file from overflowing the stack. Far above what a template needs.
constexpr int kMaxJsonDepth = 512;

// Works on the raw text before it is parsed. With a limit of 2, "[[1],[2]]" peaks at depth 2 and
// passes, while "[[[" reaches 3 and is refused. Unbalanced closing brackets may take depth below
// zero; rejecting such text is left to the parser.
bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside strings are not counted.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return true;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return false;
}

// Logs the reason for each failure itself, so callers only have to pass the empty answer on.
std::optional<Json> ReadJson(std::string_view what, std::string_view address) {
    auto path = Files::AssetPath(address);
    if (!path) {
        Log::Error("{} {}: not an address under the asset folder", what, address);
        return std::nullopt;
    }
    auto text = Files::ReadAll(*path);
    if (!text) {
        Log::Error("{} {}: no such file ({})", what, address, path->string());
        return std::nullopt;
    }
    if (NestedDeeperThan(*text, kMaxJsonDepth)) {
        Log::Error("{} {}: nested deeper than {} levels", what, address, kMaxJsonDepth);
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const std::exception& e) {
        Log::Error("{} {}: not valid JSON: {}", what, address, e.what());
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- copying

/// Closes the batch however the build ends: a batch left open would keep the scene from ever
/// waking what is added to it later.
class BatchGuard {
public:
    explicit BatchGuard(Scene& scene) : scene_(scene) { scene_.BeginBatch(); }
    ~BatchGuard() { scene_.EndBatch(); }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    Scene& scene_;
};

// Maps each original object and component to its copy while CopyFields runs.
class CopyMap final : public CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* original) override {
        auto it = map.find(original);
        // A reference to something outside the copied trees stays on the original, such as one to
        // a shared template. An entry mapped to null gives null, which is how left-out components
        // are cut off.
        return it == map.end() ? original : it->second;
    }
};

/// Copies the trees of `originals` into `target` (each under `parent`), sharing one map so that
/// references between them move into the copy too. Callers hold the batch open.
std::vector<GameObject*> CopyForest(const std::vector<const GameObject*>& originals, Scene& target,
                                    GameObject* parent) {
    // Everything is listed before anything is made, so a copy made under its own original is not
    // copied again.
    struct Item {
        const GameObject* original;
        int parent;  // index into items, -1 for a root of the copy
    };
    std::vector<Item> items;
    std::vector<int> rootItems;
    // Lists a parent before its children. For A with children B and C, and D under C, the entries
    // are A -1, B 0, C 0 and D 2. The parent is kept as an index because the vector may move its
    // elements as it grows.
    auto collect = [&](auto&& self, const GameObject* o, int parentIndex) -> void {
        int me = int(items.size());
        items.push_back({o, parentIndex});
        for (const GameObject* c : o->Children()) self(self, c, me);
    };
    for (const GameObject* o : originals) {
        rootItems.push_back(int(items.size()));
        collect(collect, o, -1);
    }

    CopyMap ctx;
    struct FieldsToCopy {
        const ComponentType* type;
        const Component* from;
        Component* to;
    };
    std::vector<FieldsToCopy> fields;
    std::vector<GameObject*> made(items.size(), nullptr);
    try {
        for (size_t i = 0; i < items.size(); ++i) {
            const GameObject& o = *items[i].original;
            // The listing order guarantees that the parent's copy is already in made.
            GameObject* p = items[i].parent < 0 ? parent : made[size_t(items[i].parent)];
            GameObject* c = target.CreateObject(o.name, p);
            c->SetActive(o.activeSelf());  // before anything is attached
            c->layer = o.layer;
            c->transform().SetLocalPosition(o.transform().LocalPosition());
            c->transform().SetLocalRotation(o.transform().LocalRotation());
            c->transform().SetLocalScale(o.transform().LocalScale());
            ctx.map[&o] = c;
            made[i] = c;
            for (Component* from : o.Components()) {
                const ComponentType* type = Types::TypeOf(*from);
                if (!type) {
                    Log::Warning("copy of {}: a component of unregistered type {} is left out", paths::Describe(o),
                                 typeid(*from).name());
                    ctx.map[from] = nullptr;  // inside the tree, so a reference to it must not reach the original
                    continue;
                }
                std::unique_ptr<Component> to = type->Create();
                to->SetEnabled(from->enabled());
                Component* raw = c->Attach(std::move(to));
                ctx.map[from] = raw;
                fields.push_back({type, from, raw});
            }
        }
        // A second pass, made once the map is complete: a field may refer to an object or
        // component that was created after its own component.
        for (const auto& f : fields) f.type->CopyFields(f.type->Self(f.to), f.type->Self(f.from), ctx);
    } catch (...) {
        // Half a copy must not wake when the batch closes; it goes at the end of the frame.
        for (int r : rootItems)
            if (GameObject* m = made[size_t(r)]) {
                // Only roots need this, since their copies hang below them; roots not reached
                // before the throw are still null in made and are skipped.
                m->SetActive(false);
                target.Destroy(m);
            }
        // Passed on so that Instantiate and LoadScene can log the reason and report failure to
        // their callers.
        throw;
    }

    std::vector<GameObject*> roots;
    for (int r : rootItems) roots.push_back(made[size_t(r)]);
    return roots;
}

// ---------------------------------------------------------------- writing

class Writer final : public WriteContext {
public:
    /// Tree mode: paths from `root`. Scene mode (root null): paths from the roots of `scene`.
    Writer(const GameObject* root, const Scene* scene) : root_(root), scene_(scene) {}

    // The reverse of BuildContext::Resolve, so the two must agree on the keys and on how index is
    // counted. Null and dead targets, and those no file could name, are written as null.
    Json WriteRef(const Object* target) override {
        if (!target || !target->IsAlive()) return Json();
        const GameObject* o = dynamic_cast<const GameObject*>(target);
        const Component* c = nullptr;
        if (!o) {
            c = dynamic_cast<const Component*>(target);
            if (!c) return Json();
            o = &c->gameObject();
        }
        Json out = Json::object();
        Scene& assets = TemplateScene();
        // The order of these tests matters. The tree's own objects come first, and other templates
        // are tested before the same-scene case, because a template being written shares its scene
        // with the others and must name them by address.
        if (root_ && paths::IsUnder(*o, *root_)) {
            out["path"] = paths::Between(*root_, *o);
        } else if (!root_ && &o->scene() == scene_) {
            out["path"] = paths::FromScene(*o);
        } else if (&o->scene() == &assets) {
            // Addresses are recorded for template roots only, so climb to the root and write the
            // rest as a path below it.
            const GameObject* top = o;
            while (top->Parent()) top = top->Parent();
            auto address = AddressOf(top);
            if (!address) return Json();  // a template not loaded by address (being built?)
            out["asset"] = *address;
            std::string p = paths::Between(*top, *o);
            if (!p.empty()) out["path"] = p;
        } else if (root_ && &o->scene() == &root_->scene()) {
            out["scene"] = paths::FromScene(*o);
        } else {
            return Json();  // another scene: nothing a file could name
        }
        if (c) {
            const ComponentType* type = Types::TypeOf(*c);
            if (!type) return Json();
            out["component"] = type->Name();
            // Counts the earlier components of the same type, as Resolve does. Zero is left out
            // because it is what a missing index means when read.
            int index = 0;
            for (const Component* other : o->Components()) {
                if (other == c) break;
                if (Types::TypeOf(*other) == type) ++index;
            }
            if (index) out["index"] = index;
        } else if (out.size() == 1 && out.contains("path")) {
            // An object named by path alone is written as the plain string "a/b", the short form
            // that Resolve also accepts.
            return out["path"];
        }
        return out;
    }

    Json WriteAsset(const void* asset) override {
        // An asset that did not come through LoadKind, or was loaded before the last UnloadAll,
        // has no address and is written as null.
        auto address = AddressOf(asset);
        return address ? Json(*address) : Json();
    }

    Json Node(const GameObject& o) {
        Json j = Json::object();
        j["name"] = o.name;
        j["active"] = o.activeSelf();
        j["layer"] = o.layer;
        const Transform& t = o.transform();
        Json tr = Json::object();
        tr["position"] = FieldTraits<Vec3>::Write(t.LocalPosition(), *this);
        tr["rotation"] = FieldTraits<float>::Write(t.LocalRotation(), *this);
        tr["scale"] = FieldTraits<Vec3>::Write(t.LocalScale(), *this);
        j["transform"] = std::move(tr);
        Json comps = Json::array();
        for (const Component* c : o.Components()) {
            // Destroyed components and children can stay listed until the scene flushes them, so
            // they are skipped here and below.
            if (!c->IsAlive()) continue;
            const ComponentType* type = Types::TypeOf(*c);
            if (!type) {
                Log::Warning("writing {}: a component of unregistered type {} is left out", paths::Describe(o),
                             typeid(*c).name());
                continue;
            }
            Json cj = Json::object();
            cj["type"] = type->Name();
            cj["enabled"] = c->enabled();
            cj["fields"] = type->WriteFields(type->Self(c), *this);
            comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        Json kids = Json::array();
        for (const GameObject* child : o.Children())
            if (child->IsAlive()) kids.push_back(Node(*child));
        j["children"] = std::move(kids);
        return j;
    }

private:
    const GameObject* root_;
    const Scene* scene_;
};

}  // namespace

// ---------------------------------------------------------------- public

Scene& TemplateScene() {
    // Never freed: templates live as long as the process, and tearing them down at exit would
    // race the other statics their components may touch.
    static Scene* scene = new Scene(SceneKind::Assets);
    return *scene;
}

GameObject* LoadTemplate(std::string_view address) {
    Store& s = S();
    // A template whose root has been destroyed is forgotten and built again from its file.
    if (auto it = s.templates.find(address); it != s.templates.end()) {
        if (GameObject* live = it->second.Get()) return live;
        s.templates.erase(it);
    }
    // Answers null without logging again; UnloadAll clears the mark and so allows another try.
    if (s.failed.contains(address)) return nullptr;
    if (s.loading.contains(address)) {
        Log::Error("template {}: loaded again while it is being built", address);
        return nullptr;
    }
    const std::string key(address);
    auto json = ReadJson("template", address);
    if (!json) {
        s.failed.insert(key);
        return nullptr;
    }

    s.loading.insert(key);
    Scene& scene = TemplateScene();
    // The base stays empty during the build because the root does not exist yet; fields read
    // meanwhile only queue their references.
    BuildContext ctx({}, false);
    GameObject* root = nullptr;
    // Templates loaded while references are resolved add their roots after this one, so the index
    // still finds this build's root.
    const size_t rootsBefore = scene.Roots().size();
    try {
        // Declared inside the try block, so the batch is closed before the clean-up below destroys
        // a failed tree.
        BatchGuard batch(scene);
        Built built;
        root = BuildNode(*json, scene, nullptr, "", ctx, built);
        if (root) {
            ctx.SetBase({root, nullptr});
            ctx.ResolveAll();
            RunChecks(built, {root}, ctx.problems());
        }
    } catch (const std::exception& e) {
        ctx.Problem(std::string("building failed: ") + e.what());
    } catch (...) {
        ctx.Problem("building failed");
    }
    // Reached on each way out of the build, since both catches fall through to it. It has to come
    // after ResolveAll, which is where a cycle would show.
    s.loading.erase(key);
    // The root is the first object the build made at the top, also when it threw before answering.
    if (!root && scene.Roots().size() > rootsBefore) root = scene.Roots()[rootsBefore];

    if (!root || !ctx.problems().Empty()) {
        Report("template", address, ctx.problems());
        if (root) {
            scene.Destroy(root);
            // Flushed right away, so the rejected tree does not linger among the template scene's
            // roots.
            scene.FlushDestroyed();
        }
        s.failed.insert(key);
        return nullptr;
    }
    s.templates[key] = Ref<GameObject>(root);
    // The handle lets AddressOf notice when this root is gone and its pointer has come to mean
    // something else.
    s.addresses[root] = Named{key, Ref<GameObject>(root)};
    return root;
}

GameObject* Instantiate(const GameObject& original, Scene& target, GameObject* parent) {
    if (parent && &parent->scene() != &target) {
        Log::Error("cannot copy {} under {}: the parent is in another scene", original.name, parent->name);
        return nullptr;
    }
    try {
        // Holds back waking until the whole copy exists and its fields are filled; it closes as
        // the function returns, after the result has been worked out.
        BatchGuard batch(target);
        return CopyForest({&original}, target, parent).front();
    } catch (const std::exception& e) {
        Log::Error("cannot copy {}: {}", paths::Describe(original), e.what());
    } catch (...) {
        Log::Error("cannot copy {}", paths::Describe(original));
    }
    return nullptr;
}

bool LoadScene(Scene& scene, std::string_view address) {
    auto json = ReadJson("scene", address);
    if (!json) return false;
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        Log::Error("scene {}: expected {{\"objects\": [...]}}", address);
        return false;
    }
    // Built and checked apart first (nothing wakes there), then copied in one batch: a broken
    // file adds nothing to the scene.
    Scene scratch(SceneKind::Assets);
    // Points at the scratch scene's own list of roots, which fills up as nodes are built, so no
    // SetBase is needed here.
    BuildContext ctx({nullptr, &scratch.Roots()}, true);
    // Even a misspelt key at the top counts as a problem and keeps the scene from loading.
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.key() != "objects") ctx.Problem("unknown key '" + it.key() + "'");
    try {
        BatchGuard batch(scratch);
        Built built;
        for (const Json& node : (*json)["objects"]) BuildNode(node, scratch, nullptr, "", ctx, built);
        // Waits until all roots are built, so an object may refer to one under a root that comes
        // later in the file.
        ctx.ResolveAll();
        RunChecks(built, scratch.Roots(), ctx.problems());
    } catch (const std::exception& e) {
        ctx.Problem(std::string("building failed: ") + e.what());
    } catch (...) {
        ctx.Problem("building failed");
    }
    if (!ctx.problems().Empty()) {
        Report("scene", address, ctx.problems());
        return false;
    }
    std::vector<const GameObject*> roots(scratch.Roots().begin(), scratch.Roots().end());
    try {
        BatchGuard batch(scene);
        // Copied as one forest, not root by root, so that references between roots are moved to
        // the copies. The scratch scene lives until the function returns, so the originals outlast
        // the copying.
        CopyForest(roots, scene, nullptr);
    } catch (const std::exception& e) {
        Log::Error("scene {}: copying into the scene failed: {}", address, e.what());
        return false;
    } catch (...) {
        Log::Error("scene {}: copying into the scene failed", address);
        return false;
    }
    return true;
}

void AddTemplateCheck(std::function<void(const GameObject& root, Problems& problems)> check) {
    // Applies to loads from now on, for templates and for each root of a scene file; templates
    // already loaded are not checked again.
    S().checks.push_back(std::move(check));
}

Json Write(const GameObject& root) {
    // With a root given, paths are written relative to it, and references to other objects of its
    // scene take the "scene" form, which a template file may not contain.
    Writer w(&root, nullptr);
    return w.Node(root);
}

Json WriteScene(const Scene& scene) {
    Writer w(nullptr, &scene);
    Json objects = Json::array();
    // Roots awaiting destruction are left out. The result has the shape that LoadScene expects.
    for (const GameObject* r : scene.Roots())
        if (r->IsAlive()) objects.push_back(w.Node(*r));
    return Json{{"objects", std::move(objects)}};
}

std::optional<std::string> AddressOf(const void* asset) {
    if (!asset) return std::nullopt;
    auto& a = S().addresses;
    auto it = a.find(asset);
    if (it == a.end()) return std::nullopt;
    // Assets are stored with an unset handle and pass this test; only a template entry can have a
    // handle that is set but dead.
    if (it->second.root.IsSet() && !it->second.root.Get()) {
        // A template destroyed other than by UnloadAll.
        a.erase(it);
        return std::nullopt;
    }
    return it->second.address;
}

// Registered loaders and checks stay, so loading works again at once. An asset still held
// elsewhere lives on through its shared pointer, but AddressOf no longer knows it.
void UnloadAll() {
    Store& s = S();
    Scene& scene = TemplateScene();
    for (auto& [address, ref] : s.templates)
        if (GameObject* o = ref.Get()) scene.Destroy(o);
    scene.FlushDestroyed();
    s.templates.clear();
    s.failed.clear();
    // Must go together with the caches: once an asset is freed, its pointer could be reused and
    // would be given the old address.
    s.addresses.clear();
    for (auto& [type, kind] : s.kinds) kind.cache.clear();
}

namespace detail {

void SetLoader(std::type_index kind, std::string kindName, AnyLoader loader) {
    // Registering a kind again replaces its name and loader but keeps what was cached, so
    // addresses already loaded keep their old result.
    Kind& k = S().kinds[kind];
    k.name = std::move(kindName);
    k.loader = std::move(loader);
}

std::shared_ptr<const void> LoadKind(std::type_index kind, std::string_view address) {
    Store& s = S();
    auto it = s.kinds.find(kind);
    if (it == s.kinds.end() || !it->second.loader) {
        Log::Error("asset {}: no loader for kind {}", address, kind.name());
        return nullptr;
    }
    // A reference into an unordered_map survives rehashing, so k stays valid even if the loader
    // registers further kinds.
    Kind& k = it->second;
    // A cached null is returned as well, so a failure is logged on the first try only.
    if (auto c = k.cache.find(address); c != k.cache.end()) return c->second;
    std::shared_ptr<const void> asset;
    try {
        asset = k.loader(address);
    } catch (const std::exception& e) {
        Log::Error("{} {}: {}", k.name, address, e.what());
    } catch (...) {
        Log::Error("{} {}: the loader failed", k.name, address);
    }
    if (!asset) Log::Error("{} {}: cannot be loaded", k.name, address);
    else s.addresses.insert_or_assign(asset.get(), Named{std::string(address), {}});
    // Stored also when the load failed, which is what makes the early return above cover failures.
    k.cache.emplace(std::string(address), asset);
    return asset;
}

}  // namespace detail

}  // namespace Platform::Assets
