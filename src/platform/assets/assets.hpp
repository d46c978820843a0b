#pragma once
// Assets by address: object templates, scene files, text assets, and any kind another module
// registers a loader for (sprites, clips).
//
// An address names the file of the same path under Files::AssetDir(), with the leading "Assets/"
// dropped: "Assets/Quillmoor/Res/Prefab/UI/MainUI.prefab" is <assets>/Quillmoor/Res/Prefab/UI/
// MainUI.prefab. The extension is kept as it is; template and scene files hold JSON.
//
// A template file holds one node; a scene file holds {"objects": [node, ...]}. A node:
//
//     {"name": "MainUI", "active": true, "layer": 0,
//      "transform": {"position": [x, y, z], "rotation": degrees, "scale": [x, y, z]},
//      "components": [{"type": "Canvas", "enabled": true, "fields": {"sortingOrder": 2}}, ...],
//      "children": [node, ...]}
//
// Only "name" is required: active and enabled default to true, layer to 0, the transform to the
// identity (position and scale may have two numbers), fields to their constructor's values.
// References are written as component_registry.hpp says, by path from the template's root (from
// the scene's roots in a scene file: "Managers/BattleManager"). A name that is not unique among
// its siblings is written "Name[k]" for the k-th of them (k > 0) in a path.
//
/// Ownership: loaded templates and assets stay for the life of the process (UnloadAll is for
/// tests). Templates are real object trees in TemplateScene(), where nothing ever wakes.
#include "platform/assets/component_registry.hpp"
#include "platform/core/scene.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Platform::Assets {

// ---------------------------------------------------------------- templates

/// The process-wide scene of kind SceneKind::Assets that holds loaded templates. Made on first use
/// and never freed.
Scene& TemplateScene();

/// The template at `address`: read, built, wired and checked on the first call, kept afterwards;
/// every later call returns the same object. Nullptr when the file is missing, nested deeper than
/// 512 levels, or the template fails its checks or throws while being built; each problem is logged
/// once as an error naming the address (a failed address is not retried until UnloadAll). Never throws.
GameObject* LoadTemplate(std::string_view address);

/// Copies a live object tree (a template, or an object of any scene) into `target`, under
/// `parent` (an object of `target`) or at its root. Registered data fields are copied; everything
/// else of a component starts as its default constructor leaves it; enabled flags, names, layers,
/// active flags and local placement are kept (local placement relative to the new parent).
/// References to objects and components inside the copied tree point into the copy; those outside
/// keep their targets. The whole copy is built and wired inside one Scene batch, so nothing of it
/// wakes before every reference is set. Components of unregistered types are left out, with a
/// warning, and references to them read none. Nullptr (and an error) when `parent` is not in
/// `target`, or when making the copy throws: what was made of it is deactivated at once, never
/// wakes, and is destroyed at the end of the frame.
GameObject* Instantiate(const GameObject& original, Scene& target, GameObject* parent = nullptr);

/// Builds the root objects of the scene file at `address` (e.g. "Assets/Scenes/Main.scene.json")
/// into `scene`, after its current roots, as a loaded scene wakes: Awake and OnEnable of everything
/// after the whole file is built and wired. On any problem (an exception too) nothing is added
/// (a copy that throws halfway is deactivated and destroyed at the end of the frame), the problems
/// are logged with the address, and the answer is false.
bool LoadScene(Scene& scene, std::string_view address);

/// A check run on the root of every template (and on every root of a scene file) once it is built;
/// what it adds to `problems` fails the load. For checks of one component type see Types::AddCheck.
void AddTemplateCheck(std::function<void(const GameObject& root, Problems& problems)> check);

/// The node of `root` and everything below it, in the template form (references inside the tree
/// as paths from `root`). An instance of a template writes the same JSON as the template.
Json Write(const GameObject& root);
/// {"objects": [...]}: every root of the scene, references as paths from the scene's roots.
Json WriteScene(const Scene& scene);

// ---------------------------------------------------------------- other kinds

/// A text file by address, kept as loaded.
struct TextAsset {
    std::string address;
    std::string text;
};

/// What Load<T> answers: the template object for GameObject, a shared immutable asset otherwise.
template <typename T>
using Loaded = std::conditional_t<std::is_same_v<T, GameObject>, GameObject*, std::shared_ptr<const T>>;

/// Makes the asset of kind T at an address, or nullptr when there is none. It is called once per
/// address; the answer (also nullptr) is kept. An exception it throws is logged and counts as none.
template <typename T>
using Loader = std::function<std::shared_ptr<const T>(std::string_view address)>;

namespace detail {
using AnyLoader = std::function<std::shared_ptr<const void>(std::string_view address)>;
void SetLoader(std::type_index kind, std::string kindName, AnyLoader loader);
std::shared_ptr<const void> LoadKind(std::type_index kind, std::string_view address);
}  // namespace detail

/// Registers (or replaces) the loader of kind T; `kindName` is for messages ("Sprite").
/// TextAsset has a built-in loader (the file's bytes).
template <typename T>
void RegisterLoader(std::string kindName, Loader<T> loader) {
    detail::SetLoader(typeid(T), std::move(kindName), [loader = std::move(loader)](std::string_view address) {
        return std::shared_ptr<const void>(loader(address));
    });
}

/// The asset of kind T at `address`: the same one on every call; nullptr when it cannot be loaded
/// or no loader is registered for T (never an exception).
template <typename T>
Loaded<T> Load(std::string_view address) {
    if constexpr (std::is_same_v<T, GameObject>) return LoadTemplate(address);
    else return std::static_pointer_cast<const T>(detail::LoadKind(typeid(T), address));
}

/// The address a template or an asset was loaded from; nothing for anything else.
std::optional<std::string> AddressOf(const void* asset);

/// Forgets every loaded asset and destroys every template (tests only: what still points at them
/// must be gone too). Loaders and checks stay registered.
void UnloadAll();

}  // namespace Platform::Assets
