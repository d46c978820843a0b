/*
 * Reads template and scene files from JSON into objects. Both kinds pass through ReadJson,
 * BuildNode, ResolveAll and RunChecks in that order: references are queued during the build, since
 * they may name objects further down the file, and checks run last so that they see them filled
 * in. Problems gather in the BuildContext instead of stopping the build, and a single one rejects
 * the whole file. A template then stays in TemplateScene and is remembered by address, while a
 * scene is built in a scratch scene and copied over. Resolving may load further templates, so
 * LoadTemplate can be entered again for another address.
 */
#include "platform/assets/assets_internal.hpp"
#include "platform/assets/paths.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <cstdint>

namespace Platform::Assets {

using internal::BatchGuard;
using internal::Store;
using internal::TheStore;

namespace {

/// Where a reference path starts: one template root, or the roots of a scene file.
struct PathBase {
    const GameObject* root = nullptr;                 // template mode
    const std::vector<GameObject*>* roots = nullptr;  // scene mode
};

// Carries the state of one read: the queued references, the base their paths start from and the
// index that resolves them. A template loaded while references resolve gets a context of its own,
// so its references and problems do not mix with these.
class BuildContext final : public ReadContext {
public:
    BuildContext(PathBase base, bool sceneFile) : base_(base), sceneFile_(sceneFile) {}

    void DeferRef(const Json& written, const RefTarget& target, std::function<void(Object*)> assign) override {
        // A written null needs no lookup, so it is assigned at once and not queued.
        if (written.is_null()) {
            assign(nullptr);
            return;
        }
        // The location is taken now because the scopes that make it up are closed by the time
        // ResolveAll runs.
        pending_.push_back({written, target, std::move(assign), problems().Where()});
    }

    std::shared_ptr<const void> LoadAsset(std::type_index kind, const std::string& address) override {
        auto a = detail::LoadKind(kind, address);
        if (!a) {
            auto& kinds = TheStore().kinds;
            auto it = kinds.find(kind);
            // LoadKind has already logged the failure, but only a problem recorded here makes the
            // file that asked for the asset fail as well.
            Problem("no " + (it == kinds.end() ? std::string("asset of an unregistered kind") : it->second.name) +
                    " at " + address);
        }
        return a;
    }

    // A template's root does not exist until BuildNode returns, so its base is set after the build
    // and before ResolveAll.
    void SetBase(PathBase base) { base_ = base; }

    void ResolveAll() {
        for (auto& p : pending_) {
            Object* o = Resolve(p);
            // On null the field keeps what it had; Resolve has already recorded why, and that
            // problem rejects the file.
            if (o) p.assign(o);
        }
        pending_.clear();
        index_ = {};  // the trees may change once the read is over
    }

private:
    struct Pending {
        Json written;
        RefTarget target;
        std::function<void(Object*)> assign;
        std::string where;
    };

    // Returns null so that a caller can record the problem and leave in one statement.
    Object* Fail(const Pending& p, std::string message) {
        problems().AddAt(p.where, std::move(message));
        return nullptr;
    }

    GameObject* FindObject(const Pending& p, PathBase base, const std::string& path, const std::string& shown) {
        GameObject* o = base.root ? index_.FromRoot(*base.root, path) : index_.FromRoots(*base.roots, path);
        if (!o) Fail(p, "broken reference: no object at '" + shown + "'");
        return o;
    }

    // Turns a written reference into an object or component in three steps: read its form, choose
    // the tree its path starts in, then pick the target on the object found. A plain string is a
    // path in the file itself; the object form can also name a component, an asset or a scene
    // object. Each null return has a problem recorded with it.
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
                // A known key with a value of the wrong type falls through to the last branch too,
                // so "index": -1 is reported as a bad key, not read as 0.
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
        // An empty "asset" counts as none, and the path is then looked up in this file.
        if (!asset.empty()) {
            if (inScene) return Fail(p, "a reference names both an asset and a scene object: " + j.dump());
            // Catches cycles through several files: while A resolves it loads B, and when B names
            // A, A is still in `loading`. B fails with this message, and A then fails because
            // there is no template at B. Testing before LoadTemplate gives the reference its own
            // location in the report.
            if (TheStore().loading.contains(Files::NormalAddress(asset)))
                return Fail(p, "template " + asset + " refers back to itself");
            GameObject* other = LoadTemplate(asset);
            if (!other) return Fail(p, "broken reference: no template at " + asset);
            // From here the path is looked up in the other template, where an empty path means its
            // root.
            base = PathBase{other, nullptr};
            shown = asset + (path.empty() ? "" : ":" + path);
        } else if (inScene && !sceneFile_) {
            return Fail(p, "a template cannot refer to objects of a scene: " + j.dump());
        }
        // A scene file has many roots, so an empty path picks no object there, while in a template
        // it is the root.
        if (base.roots && path.empty()) return Fail(p, "broken reference: empty path in a scene file");

        GameObject* o = FindObject(p, base, path, shown);
        if (!o) return nullptr;
        // The field wants an object, so naming a component is reported instead of being ignored.
        if (!p.target.component) {
            if (hasComponent) return Fail(p, "an object reference names a component: " + j.dump());
            return o;
        }
        if (!hasComponent) {
            // With no component named, the first one that the field accepts is taken, in the order
            // they sit on the object.
            for (Component* c : o->Components())
                if (p.target.accepts(c)) return c;
            return Fail(p, "broken reference: no component of the field's type on '" + shown + "'");
        }
        const ComponentType* type = Types::FindComponent(componentName);
        if (!type) return Fail(p, "reference to an unknown component type '" + componentName + "'");
        std::uint64_t seen = 0;
        // `index` counts from 0 among components of exactly this type. With components X, Y, Y and
        // index 1 for Y, X is skipped, the first Y raises `seen` to 1 and the second Y is taken.
        // The type is matched before `accepts`, so a component that does not fit the field is
        // reported and not passed over.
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
    Paths::Index index_;  // one per read: references resolve in time linear in the template
};

// The keys a node may have; BuildOwn reports others, so a misspelt key is not silently lost.
const std::set<std::string_view> kNodeKeys{"name", "active", "layer", "transform", "components", "children"};

void ReadTransform(const Json& j, GameObject& o, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem("transform: expected an object, got " + ::Platform::detail::JsonKind(j));
        return;
    }
    Transform& t = o.transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The scope covers one key, so a bad value is reported under "transform.scale" and not
        // just "transform".
        Problems::Scope at(ctx.problems(), "transform." + it.key());
        if (it.key() == "position") {
            float f[3] = {0, 0, 0};
            if (::Platform::detail::ReadFloats(it.value(), f, 2, 3, ctx, "[x, y, z]"))
                t.SetLocalPosition({f[0], f[1], f[2]});
        } else if (it.key() == "scale") {
            // Starts at 1 where position starts at 0, so a number the reading leaves alone does
            // not flatten the object.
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

// Gathers the attached components over the whole file, since their checks have to wait until
// references are resolved.
struct BuiltComponents {
    std::vector<Component*> components;  // for the checks
};

void BuildOwn(const Json& node, GameObject& object, const std::string& here, BuildContext& ctx, BuiltComponents& built);

/// Builds one node and its children in `scene`; problems go to ctx, the build goes on past them
/// so that one load reports everything that is wrong.
GameObject* BuildNode(const Json& node, Scene& scene, GameObject* parent, const std::string& where, BuildContext& ctx,
                      BuiltComponents& built) {
    if (!node.is_object()) {
        Problems::Scope at(ctx.problems(), where);
        ctx.Problem("expected an object node, got " + ::Platform::detail::JsonKind(node));
        // Only this node is dropped; the loop over children ignores the result and goes on with
        // the next sibling.
        return nullptr;
    }
    std::string name;
    auto nameIt = node.find("name");
    if (nameIt != node.end() && nameIt->is_string()) name = nameIt->get<std::string>();
    // Each node carries its full path: "Button" inside "Window" is reported as "Window/Button". A
    // missing name leaves "" here, and BuildOwn reports it.
    const std::string here = where.empty() ? name : where + "/" + name;
    GameObject* o = scene.CreateObject(name, parent);
    // BuildOwn closes its location scope before the children are built. As `here` already holds
    // the parents' names, an open scope would give "Window: Window/Button".
    BuildOwn(node, *o, here, ctx, built);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Problems::Scope at(ctx.problems(), here);
            ctx.Problem("children: expected a list, got " + ::Platform::detail::JsonKind(*it));
        } else {
            for (const Json& child : *it) BuildNode(child, scene, o, here, ctx, built);
        }
    }
    return o;
}

/// The node's own part: flags, placement, components.
void BuildOwn(const Json& node, GameObject& object, const std::string& here, BuildContext& ctx,
              BuiltComponents& built) {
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
        // Reads straight into the object, so without the key the layer keeps the value it was
        // created with.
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
                    // A bad entry is skipped and the rest of the list still read, so one load
                    // shows the problems of them all.
                    continue;
                }
                const std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = Types::FindComponent(typeName);
                if (!type) {
                    ctx.Problem("unknown component type '" + typeName + "'");
                    continue;
                }
                Problems::Scope c(ctx.problems(), typeName);
                std::unique_ptr<Component> comp = type->Create();
                for (auto k = cj.begin(); k != cj.end(); ++k) {
                    if (k.key() == "type") continue;
                    if (k.key() == "enabled") {
                        bool enabled = true;
                        // The leading dot makes Where join it without a colon, as in "Menu/Quit:
                        // Button.enabled".
                        Problems::Scope e(ctx.problems(), ".enabled");
                        FieldTraits<bool>::Read(enabled, k.value(), ctx);
                        comp->SetEnabled(enabled);  // not attached yet: only the flag changes
                    } else if (k.key() == "fields") {
                        // References met here go to DeferRef, as the objects they name may not be
                        // built yet.
                        type->ReadFields(type->Self(comp.get()), k.value(), ctx);
                    } else {
                        ctx.Problem("unknown key '" + k.key() + "'");
                    }
                }
                // Attached only after its keys are read, so the component joins the object with
                // its plain fields filled. References are still open until ResolveAll.
                built.components.push_back(o->Attach(std::move(comp)));
            }
    }
}

// Runs the components' own checks first, then the registered checks on each root. Call it after
// ResolveAll, or checks would see reference fields that are not filled yet.
void RunChecks(const BuiltComponents& built, const std::vector<GameObject*>& roots, Problems& problems) {
    for (Component* c : built.components) {
        const ComponentType* type = Types::TypeOf(*c);
        if (!type) continue;
        Problems::Scope at(problems, Paths::Describe(c->gameObject()));
        Problems::Scope t(problems, type->Name());
        type->RunChecks(*c, problems);
    }
    for (GameObject* r : roots) {
        Problems::Scope at(problems, r->name);
        for (const auto& check : TheStore().checks) {
            try {
                check(*r, problems);
            } catch (...) {
                // A check that throws becomes a problem of this root, and the remaining checks
                // still run.
                problems.Add(Log::Described("check failed"));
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

// Counts open brackets in the raw text without parsing it. With limit 2, "[[[" reaches depth 3 and
// returns true, while "[][][]" never passes 1. Brackets that do not match are left for the parser
// to report.
bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // A character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it inside the string are not counted.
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

// Logs the reason for each failure itself, so callers only have to pass the empty result on.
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
    // Measured before parsing, so BuildNode and other recursion over the parsed value is bounded
    // by the same limit.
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

}  // namespace

// Returns the one shared instance for an address, building it on first use. The result belongs to
// TemplateScene and must not be freed by the caller; null means the load failed, either now or
// earlier.
GameObject* LoadTemplate(std::string_view address) {
    Store& s = TheStore();
    // One entry per asset however its address is spelled, or each spelling would load it again.
    const std::string key = Files::NormalAddress(address);
    if (auto it = s.templates.find(key); it != s.templates.end()) {
        // The entry may outlive its object. If the template was destroyed, the entry is dropped
        // and the file is read again.
        if (GameObject* live = it->second.Get()) return live;
        s.templates.erase(it);
    }
    // A file that failed once is neither read nor reported again until UnloadAll clears the set.
    if (s.failed.contains(key)) return nullptr;
    // Resolve tests this before it calls, so this catches other code that asks for the template
    // during its own build.
    if (s.loading.contains(key)) {
        Log::Error("template {}: loaded again while it is being built", address);
        return nullptr;
    }
    auto json = ReadJson("template", address);
    if (!json) {
        s.failed.insert(key);
        return nullptr;
    }

    // Stays set through building, resolving and checks. Exceptions are caught below, so the erase
    // after the handler is reached and the key does not stay marked.
    s.loading.insert(key);
    Scene& scene = TemplateScene();
    BuildContext ctx({}, false);
    GameObject* root = nullptr;
    const size_t rootsBefore = scene.Roots().size();
    try {
        BatchGuard batch(scene);
        BuiltComponents built;
        root = BuildNode(*json, scene, nullptr, "", ctx, built);
        if (root) {
            // ResolveAll needs the base, and RunChecks needs the resolved references, so these
            // three calls keep this order.
            ctx.SetBase({root, nullptr});
            ctx.ResolveAll();
            RunChecks(built, {root}, ctx.problems());
        }
    } catch (...) {
        ctx.Problem(Log::Described("building failed"));
    }
    s.loading.erase(key);
    // The root is the first object the build made at the top, also when it threw before answering.
    if (!root && scene.Roots().size() > rootsBefore) root = scene.Roots()[rootsBefore];

    // One problem is enough to discard the tree, even if every object was built.
    if (!root || !ctx.problems().Empty()) {
        Report("template", address, ctx.problems());
        if (root) {
            scene.Destroy(root);
            // Removes the rejected tree at once instead of leaving it among the roots of the
            // template scene.
            scene.FlushDestroyed();
        }
        s.failed.insert(key);
        return nullptr;
    }
    // Recorded only now, so `templates` holds none that had problems. The Ref lets a later lookup
    // notice that the object is gone.
    s.templates[key] = Ref<GameObject>(root);
    s.addresses[root] = internal::LoadedFrom{key, Ref<GameObject>(root)};
    return root;
}

// Adds the file's objects to whatever `scene` already holds. Unlike a template, nothing is
// remembered, so each call reads the file again and a failed one can simply be repeated.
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
    // The base points at the scratch scene's list of roots, which fills as nodes are built, so no
    // SetBase is needed here.
    BuildContext ctx({nullptr, &scratch.Roots()}, true);
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.key() != "objects") ctx.Problem("unknown key '" + it.key() + "'");
    try {
        BatchGuard batch(scratch);
        BuiltComponents built;
        for (const Json& node : (*json)["objects"]) BuildNode(node, scratch, nullptr, "", ctx, built);
        ctx.ResolveAll();
        RunChecks(built, scratch.Roots(), ctx.problems());
    } catch (...) {
        ctx.Problem(Log::Described("building failed"));
    }
    if (!ctx.problems().Empty()) {
        Report("scene", address, ctx.problems());
        return false;
    }
    std::vector<const GameObject*> roots(scratch.Roots().begin(), scratch.Roots().end());
    try {
        BatchGuard batch(scene);
        // All roots go in one call so that references between them are remapped to the copies.
        // Copied one by one, a reference from one root into another would still point into
        // `scratch`, which is destroyed on return. References to templates are not in the map and
        // stay as they are.
        internal::CopyForest(roots, scene, nullptr);
    } catch (...) {
        Log::Error(Log::Described(fmt::format("scene {}: copying into the scene failed", address)));
        // CopyForest has already marked its partial copy for removal before the exception gets
        // here.
        return false;
    }
    return true;
}

}  // namespace Platform::Assets
