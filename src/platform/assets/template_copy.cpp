/*
 * Copies object trees into a scene in two passes: first the objects and components are made, then
 * the fields are filled. The split lets a reference point forward to something made later, since
 * CopyMap knows the new counterparts by the time CopyFields gets it. Instantiate wraps one tree in
 * a batch and turns exceptions into a logged null, while CopyForest cleans up after itself and
 * rethrows, for callers that copy several trees at once.
 */
#include "platform/assets/assets_internal.hpp"
#include "platform/assets/paths.hpp"
#include "platform/core/log.hpp"

#include <unordered_map>

namespace Platform::Assets {

namespace {

class CopyMap final : public CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Remap(Object* original) override {
        auto it = map.find(original);
        // An original that is not in the map lies outside the copied trees, so the copy goes on
        // referring to it. A null entry is different: it stands for a component that was left out,
        // and the reference becomes null.
        return it == map.end() ? original : it->second;
    }
};

}  // namespace

namespace internal {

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
    auto collect = [&](auto&& self, const GameObject* o, int parentIndex) -> void {
        // A parent is listed before its children, so its index is the smaller one and its slot in
        // `made` is filled by the time a child needs it. A root with children B and C gives (root,
        // -1), (B, 0), (C, 0).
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
                    Log::Warning("copy of {}: a component of unregistered type {} is left out", Paths::Describe(o),
                                 typeid(*from).name());
                    ctx.map[from] = nullptr;  // inside the tree, so a reference to it must not reach the original
                    continue;
                }
                std::unique_ptr<Component> to = type->Create();
                // Set before Attach, so the component joins its object with the flag already
                // right.
                to->SetEnabled(from->enabled());
                Component* raw = c->Attach(std::move(to));
                ctx.map[from] = raw;
                fields.push_back({type, from, raw});
            }
        }
        for (const auto& f : fields) f.type->CopyFields(f.type->Self(f.to), f.type->Self(f.from), ctx);
    } catch (...) {
        // Half a copy must not wake when the batch closes; it goes at the end of the frame.
        for (int r : rootItems)
            if (GameObject* m = made[size_t(r)]) {
                m->SetActive(false);
                target.Destroy(m);
            }
        throw;
    }

    std::vector<GameObject*> roots;
    for (int r : rootItems) roots.push_back(made[size_t(r)]);
    return roots;
}

}  // namespace internal

GameObject* Instantiate(const GameObject& original, Scene& target, GameObject* parent) {
    // A null parent is fine and makes the copy a root of `target`; a given one must already belong
    // to that scene.
    if (parent && &parent->scene() != &target) {
        Log::Error("cannot copy {} under {}: the parent is in another scene", original.name, parent->name);
        return nullptr;
    }
    try {
        // On a throw this guard closes after CopyForest has switched off the half-made roots and
        // before the handler logs.
        internal::BatchGuard batch(target);
        return internal::CopyForest({&original}, target, parent).front();
    } catch (...) {
        Log::Error(Log::Described("cannot copy " + Paths::Describe(original)));
    }
    return nullptr;
}

}  // namespace Platform::Assets
