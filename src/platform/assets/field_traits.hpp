#pragma once
// How each kind of data field reads from JSON, writes back and copies: the file to read when
// adding a field kind.
//
// Field kinds: bool, integers, float, double, std::string, enums (written as int), Vec2, Vec3,
// Color, Ref<GameObject>, Ref<Transform>, Ref<C> for a component type C, std::shared_ptr<const A>
// for an asset kind A with a registered loader (written as its address), registered records,
// and std::vector of any of these (nested too). A type of your own: specialise FieldTraits here
// (declared, defined in field_traits.cpp) or beside the type, in terms of the traits and helpers
// below. Any other class type is a record (see component_registry.hpp).
//
// The JSON library is only declared here (json_fwd.hpp): the traits read and write through the
// helpers of detail, defined in field_traits.cpp, so a file that registers a component does not
// compile the library. A trait's Write fills `out`, which is null when it is called.
//
#include "platform/assets/problems.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Platform {

/// Complete only in the assets module's sources (and in tests that include the library).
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

// What the traits below ask of a JSON value. A read that fails records its problem and answers
// nothing.
std::optional<std::int64_t> ReadSigned(const Json& j, std::int64_t min, std::int64_t max, ReadContext& ctx);
std::optional<std::uint64_t> ReadUnsigned(const Json& j, std::uint64_t max, ReadContext& ctx);
std::optional<double> ReadNumber(const Json& j, bool single, ReadContext& ctx);
void WriteSigned(Json& out, std::int64_t v);
void WriteUnsigned(Json& out, std::uint64_t v);
void WriteNumber(Json& out, double v, bool single);
/// The element count of a list (a problem when `j` is none), and its elements.
std::optional<size_t> ListSize(const Json& j, ReadContext& ctx);
const Json& Element(const Json& list, size_t i);
/// Makes `out` an empty list; Append adds a null element and answers it, to be filled.
void WriteList(Json& out);
Json& Append(Json& list);
void WriteRef(Json& out, const Object* target, WriteContext& ctx);
/// An asset of `kind` by address (null: none), or nullptr with a problem recorded.
std::shared_ptr<const void> ReadAsset(const Json& j, std::type_index kind, ReadContext& ctx);
void WriteAsset(Json& out, const void* asset, WriteContext& ctx);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static void Read(bool& v, const Json& j, ReadContext& ctx);
    static void Write(const bool& v, Json& out, WriteContext&);
    static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    using Limits = std::numeric_limits<V>;
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if constexpr (std::is_signed_v<V>) {
            if (auto i = detail::ReadSigned(j, std::int64_t(Limits::min()), std::int64_t(Limits::max()), ctx))
                v = V(*i);
        } else if (auto u = detail::ReadUnsigned(j, std::uint64_t(Limits::max()), ctx)) {
            v = V(*u);
        }
    }
    static void Write(const V& v, Json& out, WriteContext&) {
        if constexpr (std::is_signed_v<V>) detail::WriteSigned(out, std::int64_t(v));
        else detail::WriteUnsigned(out, std::uint64_t(v));
    }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        if (auto d = detail::ReadNumber(j, std::is_same_v<V, float>, ctx)) v = V(*d);
    }
    static void Write(const V& v, Json& out, WriteContext&) {
        detail::WriteNumber(out, double(v), std::is_same_v<V, float>);
    }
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
    static void Write(const V& v, Json& out, WriteContext& ctx) { FieldTraits<U>::Write(U(v), out, ctx); }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& v, const Json& j, ReadContext& ctx);
    static void Write(const std::string& v, Json& out, WriteContext&);
    static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

namespace detail {
/// Reads an array of `n` numbers (or `min` to `n`; missing ones keep their value) into `out`.
bool ReadFloats(const Json& j, float* out, int min, int n, ReadContext& ctx, const char* what);
}  // namespace detail

/// [x, y]
template <>
struct FieldTraits<Vec2> {
    static void Read(Vec2& v, const Json& j, ReadContext& ctx);
    static void Write(const Vec2& v, Json& out, WriteContext&);
    static void Copy(Vec2& d, const Vec2& s, CopyContext&) { d = s; }
};

/// [x, y, z]
template <>
struct FieldTraits<Vec3> {
    static void Read(Vec3& v, const Json& j, ReadContext& ctx);
    static void Write(const Vec3& v, Json& out, WriteContext&);
    static void Copy(Vec3& d, const Vec3& s, CopyContext&) { d = s; }
};

/// [r, g, b, a] in 0..1 (a may be left out: 1), or "#RRGGBB" / "#RRGGBBAA"; written as the array.
template <>
struct FieldTraits<Color> {
    static void Read(Color& v, const Json& j, ReadContext& ctx);
    static void Write(const Color& v, Json& out, WriteContext&);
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
    static void Write(const Ref<T>& v, Json& out, WriteContext& ctx) {
        T* p = v.Get();
        detail::WriteRef(out, p ? A::ToObject(const_cast<std::remove_const_t<T>*>(p)) : nullptr, ctx);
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
        v = std::static_pointer_cast<const A>(detail::ReadAsset(j, typeid(A), ctx));
    }
    static void Write(const std::shared_ptr<const A>& v, Json& out, WriteContext& ctx) {
        detail::WriteAsset(out, v.get(), ctx);
    }
    static void Copy(std::shared_ptr<const A>& d, const std::shared_ptr<const A>& s, CopyContext&) { d = s; }
};

template <typename V>
struct FieldTraits<std::vector<V>> {
    static void Read(std::vector<V>& v, const Json& j, ReadContext& ctx) {
        const std::optional<size_t> n = detail::ListSize(j, ctx);
        if (!n) return;
        v.clear();
        v.resize(*n);  // sized once: deferred references keep pointers to the elements
        for (size_t i = 0; i < *n; ++i) {
            Problems::Scope at(ctx.problems(), detail::ListIndex(i));
            if constexpr (std::is_same_v<V, bool>) {
                bool b = false;
                FieldTraits<bool>::Read(b, detail::Element(j, i), ctx);
                v[i] = b;
            } else {
                FieldTraits<V>::Read(v[i], detail::Element(j, i), ctx);
            }
        }
    }
    static void Write(const std::vector<V>& v, Json& out, WriteContext& ctx) {
        detail::WriteList(out);
        for (size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<V, bool>) FieldTraits<bool>::Write(bool(v[i]), detail::Append(out), ctx);
            else FieldTraits<V>::Write(v[i], detail::Append(out), ctx);
        }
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
