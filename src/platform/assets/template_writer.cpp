/*
 * Turns a live object tree or a whole scene into JSON. Write and WriteScene each set up one
 * Writer, and its Node descends through the children, handing every registered component's fields
 * to WriteFields with the writer itself as context. References in those fields go through
 * WriteRef, which names the target by path, template address or scene path, depending on where it
 * lives relative to what is being written. A target that cannot be named becomes a JSON null.
 */
#include "platform/assets/assets.hpp"
#include "platform/assets/paths.hpp"
#include "platform/core/log.hpp"

#include <nlohmann/json.hpp>

namespace Platform::Assets {

namespace {

class Writer final : public WriteContext {
public:
    /// Tree mode: paths from `root`. Scene mode (root null): paths from the roots of `scene`.
    Writer(const GameObject* root, const Scene* scene) : root_(root), scene_(scene) {}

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
        // Tested before the template scene, so a tree that itself lives there still writes
        // references to its own parts as relative paths, not by address.
        if (root_ && Paths::IsUnder(*o, *root_)) {
            out["path"] = index_.Between(*root_, *o);
        } else if (!root_ && &o->scene() == scene_) {
            out["path"] = index_.FromScene(*o);
        } else if (&o->scene() == &assets) {
            // The address belongs to the template's topmost object, so climb there first and
            // express the rest as a path below it.
            const GameObject* top = o;
            while (top->Parent()) top = top->Parent();
            auto address = AddressOf(top);
            if (!address) return Json();  // a template not loaded by address (being built?)
            out["asset"] = *address;
            std::string p = index_.Between(*top, *o);
            if (!p.empty()) out["path"] = p;
        } else if (root_ && &o->scene() == &root_->scene()) {
            out["scene"] = index_.FromScene(*o);
        } else {
            return Json();  // another scene: nothing a file could name
        }
        if (c) {
            const ComponentType* type = Types::TypeOf(*c);
            if (!type) return Json();
            out["component"] = type->Name();
            // Counts the components of the same type that come before the target. With components
            // A, B, A, a reference to the second A gets index 1; the first has index 0, which is
            // left out.
            int index = 0;
            for (const Component* other : o->Components()) {
                if (other == c) break;
                if (Types::TypeOf(*other) == type) ++index;
            }
            if (index) out["index"] = index;
        } else if (out.size() == 1 && out.contains("path")) {
            // A plain object named by path alone shrinks to a bare string. Component, asset and
            // scene references stay JSON objects, so their keys tell them apart.
            return out["path"];
        }
        return out;
    }

    Json WriteAsset(const void* asset) override {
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
        FieldTraits<Vec3>::Write(t.LocalPosition(), tr["position"], *this);
        FieldTraits<float>::Write(t.LocalRotation(), tr["rotation"], *this);
        FieldTraits<Vec3>::Write(t.LocalScale(), tr["scale"], *this);
        j["transform"] = std::move(tr);
        Json comps = Json::array();
        for (const Component* c : o.Components()) {
            if (!c->IsAlive()) continue;
            const ComponentType* type = Types::TypeOf(*c);
            if (!type) {
                Log::Warning("writing {}: a component of unregistered type {} is left out", Paths::Describe(o),
                             typeid(*c).name());
                continue;
            }
            Json cj = Json::object();
            cj["type"] = type->Name();
            cj["enabled"] = c->enabled();
            type->WriteFields(type->Self(c), cj["fields"], *this);
            comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        Json kids = Json::array();
        // A dead child is skipped together with everything below it.
        for (const GameObject* child : o.Children())
            if (child->IsAlive()) kids.push_back(Node(*child));
        j["children"] = std::move(kids);
        return j;
    }

private:
    const GameObject* root_;
    const Scene* scene_;
    Paths::Index index_;  // a write walks each list of siblings once, however many references it writes
};

}  // namespace

Json Write(const GameObject& root) {
    Writer w(&root, nullptr);
    return w.Node(root);
}

Json WriteScene(const Scene& scene) {
    // One writer serves all roots, so they share its path index; the hierarchy must not change
    // while it is in use.
    Writer w(nullptr, &scene);
    Json objects = Json::array();
    for (const GameObject* r : scene.Roots())
        if (r->IsAlive()) objects.push_back(w.Node(*r));
    return Json{{"objects", std::move(objects)}};
}

}  // namespace Platform::Assets
