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
// Field kinds and how to add one: field_traits.hpp.
//
/// Lifetime: registrations live for the process. Registering the same C++ type twice is harmless
/// (the first wins); a name taken by another type is an error, logged, and the first keeps it.
/// Static libraries: the macro registers during static initialisation of its .cpp, so that object
/// file must be linked into the program (link the layer libraries whole-archive, or keep the macro
/// in a .cpp the program references).
#include "platform/assets/field_traits.hpp"
#include "platform/assets/problems.hpp"
#include "platform/core/scene.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Platform {

// ---------------------------------------------------------------- fields and types

/// One data field, type-erased. `owner` is a pointer to the registered type (component or record).
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json&, ReadContext&)> read;
    /// Fills `out` (null when called).
    std::function<void(const void* owner, Json& out, WriteContext&)> write;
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
    /// Makes `out` the JSON object of the field values of `owner`.
    void WriteFields(const void* owner, Json& out, WriteContext& ctx) const;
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
            [m](const void* o, Json& out, WriteContext& ctx) {
                FieldTraits<V>::Write(static_cast<const T*>(o)->*m, out, ctx);
            },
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
        type,
        [] {
            auto c = std::make_unique<T>();
            c->template KeepStepsOf<T>();
            return std::unique_ptr<Component>(std::move(c));
        },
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
    static void Write(const V& v, Json& out, WriteContext& ctx) {
        if (const RecordType* t = Type()) t->WriteFields(&v, out, ctx);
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
