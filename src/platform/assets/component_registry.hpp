#pragma once
// Component and record types by name, with their data fields: the one list that builds an object
// from a template, copies a live object and writes an object back out.
//
// Registering a component type (at namespace scope of the component's .cpp):
//
//     PLATFORM_COMPONENT(Character, "Character",
//         Field("Money", &Character::Money),
//         Field("Target", &Character::Target),        // Ref<GameObject>
//         Field("Weapons", &Character::Weapons));     // std::vector<Ref<Weapon>>
//
//     PLATFORM_RECORD(SuperObjectPoolerObject, "SuperObjectPoolerObject",
//         Field("ObjectToPool", &SuperObjectPoolerObject::ObjectToPool),
//         Field("Weight", &SuperObjectPoolerObject::Weight));
//
//     PLATFORM_COMPONENT(TouchButton, "Game_TouchButton", Inherit<Button>(), Field("Sound", &TouchButton::Sound));
//
// Field kinds: bool, integers, float, double, std::string, enums (written as int), Vec2, Vec3,
// Color, Ref<GameObject>, Ref<Transform>, Ref<C> for a component type C, std::shared_ptr<const A>
// for an asset kind A with a registered loader (written as its address), registered records,
// and std::vector of any of these (nested too). A type of your own: specialise FieldTraits.
//
/// Lifetime: registrations live for the process. Registering the same C++ type twice is harmless
/// (the first wins); a name taken by another type is an error, logged, and the first keeps it.
/// Static libraries: the macro registers during static initialisation of its .cpp, so that object
/// file must be linked into the program (link the layer libraries whole-archive, or keep the macro
/// in a .cpp the program references).
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Platform {

using Json = nlohmann::json;

// ---------------------------------------------------------------- contexts

/// Problems found while reading or checking a template, each prefixed with where it was found
/// ("OptionsWindow/Button: Character.Money: expected an integer, got a string").
class Problems {
public:
    void Add(std::string message);
    /// Adds with a location taken earlier by Where() (for problems found after the scope closed).
    void AddAt(const std::string& where, std::string message);
    /// The current location prefix, "" at the top.
    std::string Where() const;
    bool Empty() const { return messages_.empty(); }
    const std::vector<std::string>& Messages() const { return messages_; }

    /// Scoped location parts ("Character", "Money", "[2]"); joined into the prefix of Add.
    class Scope {
    public:
        Scope(Problems& problems, std::string part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Problems& problems_;
    };

private:
    std::vector<std::string> where_;
    std::vector<std::string> messages_;
};

/// What a Ref<T> field may point at; made by RefTargetOf<T>().
struct RefTarget {
    /// False: a GameObject (Ref<GameObject>, Ref<Transform>). True: a component accepted by `accepts`.
    bool component = false;
    bool (*accepts)(const Component*) = nullptr;
};

/// Reads JSON values into fields. References are resolved after every object of the template (or
/// scene) exists: `DeferRef` keeps the slot and fills it then.
/// Implemented by the assets module; FieldTraits only call it.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    Problems& problems() { return problems_; }
    void Problem(std::string message) { problems_.Add(std::move(message)); }
    /// `assign` runs once the reference is resolved, with the GameObject or Component it names (or
    /// nullptr for a JSON null). The slot it writes to must stay put until the read ends.
    virtual void DeferRef(const Json& written, const RefTarget& target, std::function<void(Object*)> assign) = 0;
    /// An asset of a registered kind by address, or nullptr (then a problem is recorded).
    virtual std::shared_ptr<const void> LoadAsset(std::type_index kind, const std::string& address) = 0;

private:
    Problems problems_;
};

/// Writes fields as JSON: references inside the written tree as paths from its root.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    /// JSON for a reference to `target` (a GameObject or a Component, or nullptr for none).
    virtual Json WriteRef(const Object* target) = 0;
    /// The address of an asset loaded by address, or null when it was not.
    virtual Json WriteAsset(const void* asset) = 0;
};

/// Copies fields of a live object: references into the copied tree are moved to the copy.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    /// The counterpart of `original` in the copy, `original` itself when it is outside the tree, or
    /// nullptr when it is inside but the copy leaves it out (a component of an unregistered type).
    virtual Object* Remap(Object* original) = 0;
};

// ---------------------------------------------------------------- field traits

/// How values of type V read, write and copy. Specialise for types of your own.
template <typename V, typename Enable = void>
struct FieldTraits;

namespace detail {
std::string JsonKind(const Json& j);         // "a string", "a number", ... for messages
Json FloatJson(double value, bool single);   // shortest text that reads back to the same value
bool FitsFloat(double value, bool single);   // finite, and within float's range when `single`
std::string OutOfRange(const Json& number);  // the problem's text
bool ColorFromHex(std::string_view text, Color& out);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static void Read(bool& v, const Json& j, ReadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else ctx.Problem("expected true or false, got " + detail::JsonKind(j));
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
    static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u <= std::uint64_t(std::numeric_limits<V>::max())) {
                v = V(u);
                return;
            }
        } else if (j.is_number_integer()) {
            auto i = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<V>) {
                if (i >= std::int64_t(std::numeric_limits<V>::min()) &&
                    i <= std::int64_t(std::numeric_limits<V>::max())) {
                    v = V(i);
                    return;
                }
            } else if (i >= 0 && std::uint64_t(i) <= std::uint64_t(std::numeric_limits<V>::max())) {
                v = V(i);
                return;
            }
        } else {
            ctx.Problem("expected an integer, got " + detail::JsonKind(j));
            return;
        }
        ctx.Problem("integer " + j.dump() + " is out of range");
    }
    static Json Write(const V& v, WriteContext&) { return v; }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if (!j.is_number()) {
            ctx.Problem("expected a number, got " + detail::JsonKind(j));
            return;
        }
        const double d = j.get<double>();
        if (detail::FitsFloat(d, std::is_same_v<V, float>)) v = V(d);
        else ctx.Problem(detail::OutOfRange(j));
    }
    static Json Write(const V& v, WriteContext&) { return detail::FloatJson(double(v), std::is_same_v<V, float>); }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};

/// Enums are written as their integer value.
template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    using U = std::underlying_type_t<V>;
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        U u{};
        FieldTraits<U>::Read(u, j, ctx);
        v = V(u);
    }
    static Json Write(const V& v, WriteContext& ctx) { return FieldTraits<U>::Write(U(v), ctx); }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& v, const Json& j, ReadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.Problem("expected a string, got " + detail::JsonKind(j));
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

namespace detail {
/// Reads an array of `n` numbers (or `min` to `n`; missing ones keep their value) into `out`.
bool ReadFloats(const Json& j, float* out, int min, int n, ReadContext& ctx, const char* what);
}  // namespace detail

/// [x, y]
template <>
struct FieldTraits<Vec2> {
    static void Read(Vec2& v, const Json& j, ReadContext& ctx) {
        float f[2] = {v.x, v.y};
        if (detail::ReadFloats(j, f, 2, 2, ctx, "[x, y]")) v = {f[0], f[1]};
    }
    static Json Write(const Vec2& v, WriteContext&) {
        return Json::array({detail::FloatJson(v.x, true), detail::FloatJson(v.y, true)});
    }
    static void Copy(Vec2& d, const Vec2& s, CopyContext&) { d = s; }
};

/// [x, y, z]
template <>
struct FieldTraits<Vec3> {
    static void Read(Vec3& v, const Json& j, ReadContext& ctx) {
        float f[3] = {v.x, v.y, v.z};
        if (detail::ReadFloats(j, f, 3, 3, ctx, "[x, y, z]")) v = {f[0], f[1], f[2]};
    }
    static Json Write(const Vec3& v, WriteContext&) {
        return Json::array({detail::FloatJson(v.x, true), detail::FloatJson(v.y, true), detail::FloatJson(v.z, true)});
    }
    static void Copy(Vec3& d, const Vec3& s, CopyContext&) { d = s; }
};

/// [r, g, b, a] in 0..1 (a may be left out: 1), or "#RRGGBB" / "#RRGGBBAA"; written as the array.
template <>
struct FieldTraits<Color> {
    static void Read(Color& v, const Json& j, ReadContext& ctx) {
        if (j.is_string()) {
            if (!detail::ColorFromHex(j.get<std::string>(), v))
                ctx.Problem("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
            return;
        }
        float f[4] = {v.r, v.g, v.b, 1};
        if (detail::ReadFloats(j, f, 3, 4, ctx, "[r, g, b, a]")) v = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Color& v, WriteContext&) {
        return Json::array({detail::FloatJson(v.r, true), detail::FloatJson(v.g, true), detail::FloatJson(v.b, true),
                            detail::FloatJson(v.a, true)});
    }
    static void Copy(Color& d, const Color& s, CopyContext&) { d = s; }
};

// ---------------------------------------------------------------- references

namespace detail {
/// How a Ref<T> maps to the Object it names: GameObject, Transform (its GameObject) or a component.
template <typename T>
struct RefAccess {
    static_assert(std::is_base_of_v<Component, T>, "Ref fields name a GameObject, a Transform or a component type");
    static constexpr bool kComponent = true;
    static Object* ToObject(T* p) { return p; }
    static T* FromObject(Object* o) { return dynamic_cast<T*>(o); }
    static bool Accepts(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
};
template <>
struct RefAccess<GameObject> {
    static constexpr bool kComponent = false;
    static Object* ToObject(GameObject* p) { return p; }
    static GameObject* FromObject(Object* o) { return dynamic_cast<GameObject*>(o); }
    static bool Accepts(const Component*) { return false; }
};
template <>
struct RefAccess<Transform> {
    static constexpr bool kComponent = false;
    static Object* ToObject(Transform* p) { return &p->gameObject(); }
    static Transform* FromObject(Object* o) {
        auto* g = dynamic_cast<GameObject*>(o);
        return g ? &g->transform() : nullptr;
    }
    static bool Accepts(const Component*) { return false; }
};
}  // namespace detail

template <typename T>
RefTarget RefTargetOf() {
    using A = detail::RefAccess<std::remove_const_t<T>>;
    return RefTarget{A::kComponent, &A::Accepts};
}

/// References: null (none); "Path/From/Root" (an object; for a component field, the first
/// component of the field's type on it; "" is the root itself); {"path": ..., "component":
/// "TypeName", "index": n} (the n-th component of that registered type there, n defaults to 0);
/// {"asset": "Assets/...prefab", "path": ..., "component": ...} (inside another template).
/// Written references outside the tree that stay in the same scene read {"scene": path}.
template <typename T>
struct FieldTraits<Ref<T>> {
    using A = detail::RefAccess<std::remove_const_t<T>>;
    static void Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        v.Reset();
        ctx.DeferRef(j, RefTargetOf<T>(), [&v](Object* o) { v = o ? Ref<T>(A::FromObject(o)) : Ref<T>(); });
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) {
        T* p = v.Get();
        return ctx.WriteRef(p ? A::ToObject(const_cast<std::remove_const_t<T>*>(p)) : nullptr);
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) {
        T* p = s.Get();
        if (!p) {
            d = s;
            return;
        }
        Object* mapped = ctx.Remap(A::ToObject(const_cast<std::remove_const_t<T>*>(p)));
        d = Ref<T>(A::FromObject(mapped));
    }
};

/// Assets loaded by address (sprites, clips, text assets): the address string, or null.
template <typename A>
struct FieldTraits<std::shared_ptr<const A>> {
    static void Read(std::shared_ptr<const A>& v, const Json& j, ReadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.Problem("expected an asset address or null, got " + detail::JsonKind(j));
            return;
        }
        v = std::static_pointer_cast<const A>(ctx.LoadAsset(typeid(A), j.get<std::string>()));
    }
    static Json Write(const std::shared_ptr<const A>& v, WriteContext& ctx) {
        return v ? ctx.WriteAsset(v.get()) : Json();
    }
    static void Copy(std::shared_ptr<const A>& d, const std::shared_ptr<const A>& s, CopyContext&) { d = s; }
};

template <typename V>
struct FieldTraits<std::vector<V>> {
    static void Read(std::vector<V>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Problem("expected a list, got " + detail::JsonKind(j));
            return;
        }
        v.clear();
        v.resize(j.size());  // sized once: deferred references keep pointers to the elements
        for (size_t i = 0; i < j.size(); ++i) {
            Problems::Scope at(ctx.problems(), "[" + std::to_string(i) + "]");
            if constexpr (std::is_same_v<V, bool>) {
                bool b = false;
                FieldTraits<bool>::Read(b, j[i], ctx);
                v[i] = b;
            } else {
                FieldTraits<V>::Read(v[i], j[i], ctx);
            }
        }
    }
    static Json Write(const std::vector<V>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<V, bool>) out.push_back(bool(v[i]));
            else out.push_back(FieldTraits<V>::Write(v[i], ctx));
        }
        return out;
    }
    static void Copy(std::vector<V>& d, const std::vector<V>& s, CopyContext& ctx) {
        if constexpr (std::is_same_v<V, bool>) {
            d = s;
        } else {
            d.clear();
            d.resize(s.size());
            for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(d[i], s[i], ctx);
        }
    }
};

// ---------------------------------------------------------------- fields and types

/// One data field, type-erased. `owner` is a pointer to the registered type (component or record).
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json&, ReadContext&)> read;
    std::function<Json(const void* owner, WriteContext&)> write;
    std::function<void(void* dst, const void* src, CopyContext&)> copy;
};

template <typename Owner, typename V>
struct FieldEntry {
    std::string name;
    V Owner::*member;
};

/// The fields of a registered base type, listed in a derived type's registration.
template <typename Base>
struct InheritEntry {};

namespace Fields {
/// A data field: its name in templates and the member it lives in.
template <typename Owner, typename V>
FieldEntry<Owner, V> Field(std::string name, V Owner::*member) {
    return {std::move(name), member};
}
template <typename Base>
InheritEntry<Base> Inherit() {
    return {};
}
}  // namespace Fields
using Fields::Field;
using Fields::Inherit;

/// A registered record (a plain struct with its own field list) or the common part of a
/// component type.
class RecordType {
public:
    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    /// Every field, those of inherited types first, in registration order.
    const std::vector<FieldInfo>& Fields() const;
    const FieldInfo* FindField(std::string_view name) const;

    /// Reads a JSON object of field values into `owner`: unknown names and bad values are
    /// problems; fields left out keep their value.
    void ReadFields(void* owner, const Json& j, ReadContext& ctx) const;
    Json WriteFields(const void* owner, WriteContext& ctx) const;
    void CopyFields(void* dst, const void* src, CopyContext& ctx) const;

    // Filled by registration.
    struct Base {
        std::type_index type;
        void* (*up)(void*);  // this type's pointer to the base's
    };
    RecordType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    virtual ~RecordType() = default;
    RecordType(const RecordType&) = delete;
    RecordType& operator=(const RecordType&) = delete;
    void AddField(FieldInfo f) {
        own_.push_back(std::move(f));
        flattened_ = false;
    }
    void AddBase(Base b) {
        bases_.push_back(b);
        flattened_ = false;
    }
    bool HasOwnField(std::string_view name) const;

private:
    std::string name_;
    std::type_index type_;
    std::vector<FieldInfo> own_;
    std::vector<Base> bases_;
    mutable bool flattened_ = false;
    mutable bool warnedBase_ = false;
    mutable std::vector<FieldInfo> all_;
};

/// A registered component type: its name, how to make one, its fields and its checks.
class ComponentType : public RecordType {
public:
    using RecordType::RecordType;
    std::unique_ptr<Component> Create() const { return create_(); }
    /// The component as a pointer to its registered type, for the fields' `owner`.
    void* Self(Component* c) const { return self_(c); }
    const void* Self(const Component* c) const { return self_(const_cast<Component*>(c)); }

    /// Runs the checks registered for this type (Types::AddCheck) on a component of it.
    void RunChecks(const Component& c, Problems& problems) const;

    std::unique_ptr<Component> (*create_)() = nullptr;
    void* (*self_)(Component*) = nullptr;
};

namespace Types {
namespace detail {
RecordType& Record(std::string name, std::type_index type, bool component);
void Add(RecordType& type, FieldInfo field);
void SetComponent(RecordType& type, std::unique_ptr<Component> (*create)(), void* (*self)(Component*));
void AddCheck(std::type_index type, std::function<void(const Component&, Problems&)> check);

template <typename T, typename Owner, typename V>
void AddEntry(RecordType& type, FieldEntry<Owner, V> field) {
    static_assert(std::is_base_of_v<Owner, T>, "a field of another type");
    static_assert(!std::is_pointer_v<V>, "raw pointers are not fields; use Ref<T>");
    auto m = field.member;
    Add(type,
        FieldInfo{
            field.name,
            [m](void* o, const Json& j, ReadContext& ctx) { FieldTraits<V>::Read(static_cast<T*>(o)->*m, j, ctx); },
            [m](const void* o, WriteContext& ctx) { return FieldTraits<V>::Write(static_cast<const T*>(o)->*m, ctx); },
            [m](void* d, const void* s, CopyContext& ctx) {
                FieldTraits<V>::Copy(static_cast<T*>(d)->*m, static_cast<const T*>(s)->*m, ctx);
            },
        });
}
template <typename T, typename B>
void AddEntry(RecordType& type, InheritEntry<B>) {
    static_assert(std::is_base_of_v<B, T>, "Inherit<B>() of a type that is not a base");
    type.AddBase({typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
}
}  // namespace detail

/// Registers a component type under `name`. T must be default-constructible.
template <typename T, typename... Entries>
const ComponentType& RegisterComponent(std::string name, Entries... entries) {
    static_assert(std::is_default_constructible_v<T>, "a template builds components with their default constructor");
    RecordType& type = detail::Record(std::move(name), typeid(T), true);
    detail::SetComponent(
        type, [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [](Component* c) -> void* { return static_cast<T*>(c); });
    (detail::AddEntry<T>(type, std::move(entries)), ...);
    return static_cast<ComponentType&>(type);
}

/// Registers a plain record (a struct held by value in fields and lists).
template <typename R, typename... Entries>
const RecordType& RegisterRecord(std::string name, Entries... entries) {
    static_assert(std::is_default_constructible_v<R>, "records are built with their default constructor");
    RecordType& type = detail::Record(std::move(name), typeid(R), false);
    (detail::AddEntry<R>(type, std::move(entries)), ...);
    return type;
}

/// A check that runs on every component of type T when a template or scene file loads; it adds
/// what is wrong to `problems` ("an item shape without an occupied cell"). Any problem fails the load.
template <typename T>
void AddCheck(std::function<void(const T&, Problems&)> check) {
    detail::AddCheck(
        typeid(T), [check = std::move(check)](const Component& c, Problems& p) { check(static_cast<const T&>(c), p); });
}

const ComponentType* FindComponent(std::string_view name);
const ComponentType* FindComponent(std::type_index type);
const RecordType* FindRecord(std::type_index type);
template <typename T>
const ComponentType* ComponentOf() {
    return FindComponent(typeid(T));
}
/// The registered type of a live component (its exact dynamic type), or nullptr.
const ComponentType* TypeOf(const Component& c);
}  // namespace Types

/// Any other class type is a record and must be registered with PLATFORM_RECORD.
template <typename V, typename Enable>
struct FieldTraits {
    static_assert(std::is_class_v<V>, "no FieldTraits for this field type");
    static const RecordType* Type() { return Types::FindRecord(typeid(V)); }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if (const RecordType* t = Type()) t->ReadFields(&v, j, ctx);
        else ctx.Problem(std::string("record type ") + typeid(V).name() + " is not registered");
    }
    static Json Write(const V& v, WriteContext& ctx) {
        const RecordType* t = Type();
        return t ? t->WriteFields(&v, ctx) : Json();
    }
    static void Copy(V& d, const V& s, CopyContext& ctx) {
        if (const RecordType* t = Type()) t->CopyFields(&d, &s, ctx);
        else if constexpr (std::is_copy_assignable_v<V>) d = s;
    }
};

}  // namespace Platform

#define PLATFORM_REGISTRY_CAT2(a, b) a##b
#define PLATFORM_REGISTRY_CAT(a, b) PLATFORM_REGISTRY_CAT2(a, b)

/// Registers a component type at static initialisation; use at namespace scope of a .cpp.
/// `Field` and `Inherit` may be written unqualified inside.
#define PLATFORM_COMPONENT(Type, TypeName, ...)                                                           \
    [[maybe_unused]] static const bool PLATFORM_REGISTRY_CAT(platformRegisteredType_, __COUNTER__) = [] { \
        using namespace ::Platform::Fields;                                                               \
        ::Platform::Types::RegisterComponent<Type>(TypeName __VA_OPT__(, ) __VA_ARGS__);                  \
        return true;                                                                                      \
    }()

/// Registers a plain record type at static initialisation; use at namespace scope of a .cpp.
#define PLATFORM_RECORD(Type, TypeName, ...)                                                              \
    [[maybe_unused]] static const bool PLATFORM_REGISTRY_CAT(platformRegisteredType_, __COUNTER__) = [] { \
        using namespace ::Platform::Fields;                                                               \
        ::Platform::Types::RegisterRecord<Type>(TypeName __VA_OPT__(, ) __VA_ARGS__);                     \
        return true;                                                                                      \
    }()
