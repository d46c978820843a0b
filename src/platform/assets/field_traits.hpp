#pragma once
// How each kind of data field reads from JSON, writes back and copies: the file to read when
// adding a field kind.
//
// Field kinds: bool, integers, float, double, std::string, enums (written as int), Vec2, Vec3,
// Color, Ref<GameObject>, Ref<Transform>, Ref<C> for a component type C, std::shared_ptr<const A>
// for an asset kind A with a registered loader (written as its address), registered records,
// and std::vector of any of these (nested too). A type of your own: specialise FieldTraits here
// or beside the type. Any other class type is a record (see component_registry.hpp).
//
#include "platform/assets/problems.hpp"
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
/// "[i]", the location of a list element. Out of line: GCC 12 at -O3 reports a false -Wrestrict
/// on "[" + std::to_string(i) inlined into every list reader.
std::string ListIndex(size_t i);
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
            Problems::Scope at(ctx.problems(), detail::ListIndex(i));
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

}  // namespace Platform
