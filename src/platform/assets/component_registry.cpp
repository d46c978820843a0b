/*
 * Keeps the process-wide table of component and record types and moves whole objects between
 * memory and JSON, one field at a time. Registration obtains a type from `Types::detail::Record`
 * and fills in its fields and bases. Lookups by name or C++ type then hand out pointers to the
 * stored entries. `RecordType` merges inherited and own fields into one cached list on demand;
 * reading, writing and copying walk that list and call each field's stored functions. Checks sit
 * in the same table, keyed by type, and run separately through `ComponentType::RunChecks`.
 */
#include "platform/assets/component_registry.hpp"

#include "platform/core/log.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

namespace Platform {

// ---------------------------------------------------------------- RecordType

const std::vector<FieldInfo>& RecordType::Fields() const {
    // Flattened at first use: a base may register after its derived type (static init order).
    if (!flattened_) {
        std::vector<FieldInfo> all;
        bool complete = true;
        for (const Base& b : bases_) {
            const RecordType* base = Types::FindRecord(b.type);
            if (!base) {
                // Asked again later: the base may still register.
                complete = false;
                if (!warnedBase_)
                    Log::Error("type {} inherits the fields of an unregistered type {}", name_, b.type.name());
                warnedBase_ = true;
                continue;
            }
            // `Fields()` recurses, so a base's list already holds what it inherits itself. With C
            // over B over A, C wraps B's wrapped copy of A's field, and the pointer goes C to B to
            // A, one step per level.
            for (const FieldInfo& f : base->Fields()) {
                // `up` and the base's function are captured by value, so the wrapper depends
                // neither on the loop variables nor on the base's list staying in place. The
                // conversion is needed because a base subobject may lie at another address than
                // the derived object.
                auto up = b.up;
                FieldInfo g = f;
                g.read = [up, r = f.read](void* o, const Json& j, ReadContext& ctx) { r(up(o), j, ctx); };
                g.write = [up, w = f.write](const void* o, Json& out, WriteContext& ctx) {
                    w(up(const_cast<void*>(o)), out, ctx);
                };
                g.copy = [up, c = f.copy](void* d, const void* s, CopyContext& ctx) {
                    c(up(d), up(const_cast<void*>(s)), ctx);
                };
                all.push_back(std::move(g));
            }
        }
        for (const FieldInfo& f : own_) all.push_back(f);
        all_ = std::move(all);
        // Stays false while a base is missing, so the next call rebuilds the list. A rebuild
        // replaces `all_`, which ends the life of pointers that `FindField` gave out earlier.
        flattened_ = complete;
    }
    return all_;
}

bool RecordType::HasOwnField(std::string_view name) const {
    for (const FieldInfo& f : own_)
        if (f.name == name) return true;
    return false;
}

const FieldInfo* RecordType::FindField(std::string_view name) const {
    for (const FieldInfo& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

void RecordType::ReadFields(void* owner, const Json& j, ReadContext& ctx) const {
    if (!j.is_object()) {
        ctx.Problem("expected an object of " + name_ + " fields, got " + detail::JsonKind(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = FindField(it.key());
        // A bad name is reported and skipped, so one read can collect the problems of several
        // fields.
        if (!f) {
            ctx.Problem("unknown field " + name_ + "." + it.key());
            continue;
        }
        Problems::Scope at(ctx.problems(), "." + it.key());
        f->read(owner, it.value(), ctx);
    }
}

void RecordType::WriteFields(const void* owner, Json& out, WriteContext& ctx) const {
    out = Json::object();
    // `out[f.name]` inserts a null element for a new key, which is the state a field's write
    // function expects.
    for (const FieldInfo& f : Fields()) f.write(owner, out[f.name], ctx);
}

void RecordType::CopyFields(void* dst, const void* src, CopyContext& ctx) const {
    for (const FieldInfo& f : Fields()) f.copy(dst, src, ctx);
}

// ---------------------------------------------------------------- registry

namespace {

// `byType` owns the types; the two name maps only point at them. Each type sits behind a
// unique_ptr, so its address survives a rehash. Components and records have separate name maps, so
// one of each may share a name.
struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<RecordType>> byType;
    std::map<std::string, RecordType*, std::less<>> componentsByName;
    std::map<std::string, RecordType*, std::less<>> recordsByName;
    // Kept apart from the types, so a check can be added before its component type registers.
    std::unordered_map<std::type_index, std::vector<std::function<void(const Component&, Problems&)>>> checks;
};

// Built on the first call, because registrations run during static initialisation, before any
// fixed order between source files can be relied on.
Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentType::RunChecks(const Component& c, Problems& problems) const {
    auto& checks = TheRegistry().checks;
    // Matches the exact type: checks added for a base class are not run for a derived one.
    auto it = checks.find(Type());
    if (it == checks.end()) return;
    for (const auto& check : it->second) {
        // A check that throws becomes a problem, and the checks after it still run.
        try {
            check(c, problems);
        } catch (...) {
            problems.Add(Log::Described("check failed"));
        }
    }
}

namespace Types {
namespace detail {

RecordType& Record(std::string name, std::type_index type, bool component) {
    Registry& r = TheRegistry();
    // Copies `name` rather than moving it, since the log messages and the map key below still need
    // it.
    auto make = [&]() -> std::unique_ptr<RecordType> {
        if (component) return std::make_unique<ComponentType>(name, type);
        return std::make_unique<RecordType>(name, type);
    };
    // A refused registration still gets a field list to fill; nothing reads it.
    auto scratch = [&]() -> RecordType& {
        // Static, so the reference handed back stays valid while the caller goes on adding fields
        // to it.
        static std::vector<std::unique_ptr<RecordType>> unused;
        return *unused.emplace_back(make());
    };
    if (auto it = r.byType.find(type); it != r.byType.end()) {
        if (it->second->Name() != name)
            Log::Error("type {} is registered as {} already; {} is ignored", type.name(), it->second->Name(), name);
        // Repeated registration of one type keeps the first field list.
        return scratch();
    }
    auto& names = component ? r.componentsByName : r.recordsByName;
    if (auto it = names.find(name); it != names.end()) {
        Log::Error("type name {} is taken by {}; {} is not registered", name, it->second->Type().name(), type.name());
        return scratch();
    }
    auto made = make();
    RecordType* raw = made.get();
    // `raw` has to be taken before this move empties `made`. The type is stored only after both
    // the type and the name were found free, so the maps stay in step.
    r.byType.emplace(type, std::move(made));
    names.emplace(std::move(name), raw);
    return *raw;
}

void Add(RecordType& type, FieldInfo field) {
    if (type.HasOwnField(field.name)) Log::Error("type {} lists field {} twice", type.Name(), field.name);
    type.AddField(std::move(field));
}

void SetComponent(RecordType& type, std::unique_ptr<Component> (*create)(), void* (*self)(Component*)) {
    // Valid for refused registrations too: `Record` builds a `ComponentType` whenever its
    // `component` argument is true, scratch entries included.
    auto& c = static_cast<ComponentType&>(type);
    c.create_ = create;
    c.self_ = self;
}

void AddCheck(std::type_index type, std::function<void(const Component&, Problems&)> check) {
    TheRegistry().checks[type].push_back(std::move(check));
}

}  // namespace detail

const ComponentType* FindComponent(std::string_view name) {
    auto& names = TheRegistry().componentsByName;
    auto it = names.find(name);
    return it == names.end() ? nullptr : static_cast<const ComponentType*>(it->second);
}

const ComponentType* FindComponent(std::type_index type) {
    // Yields nullptr both for an unknown type and for one registered as a plain record.
    return dynamic_cast<const ComponentType*>(FindRecord(type));
}

const RecordType* FindRecord(std::type_index type) {
    auto& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second.get();
}

// `typeid` on a reference gives the dynamic type, so an unregistered class derived from a
// registered one yields nullptr, not its base's entry.
const ComponentType* TypeOf(const Component& c) { return FindComponent(std::type_index(typeid(c))); }

}  // namespace Types
}  // namespace Platform
