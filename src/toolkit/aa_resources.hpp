#pragma once
// The toolkit's static front to the platform's loader of assets by address.
//
/// Ownership: what is loaded here stays loaded for the life of the process (the platform keeps
/// templates and assets); instances belong to their scene like any other object.
#include "platform/assets/assets.hpp"
#include "platform/core/scene.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace Velk::Tool {

/// The loader's record of one operation. Our loader is synchronous, so every handle is complete
/// when it is handed out; an empty handle (IsValid() false) stands for an operation that could
/// not start.
template <typename T>
struct AsyncOperationHandle {
    bool valid = false;
    T result{};
    std::string error;  // why the result is none, when it is

    bool IsValid() const { return valid; }
    bool IsDone() const { return true; }
    float PercentComplete() const { return 1.f; }
    bool Succeeded() const { return valid && error.empty(); }
    const T& Result() const { return result; }
    /// Blocks until done (it is) and gives the result.
    const T& WaitForCompletion() const { return result; }
};

enum class LoadSceneMode { Single, Additive };

class AAResources {
public:
    AAResources() = default;

    /// The asset at `path` (T = Platform::GameObject for templates, else any kind with a registered
    /// loader); none when it cannot be loaded; the same asset on repeated loads. Never throws.
    template <typename T>
    static Platform::Assets::Loaded<T> LoadAsset(std::string_view path) {
        return LoadAssetAsync<T>(path).WaitForCompletion();
    }

    template <typename T>
    static AsyncOperationHandle<Platform::Assets::Loaded<T>> LoadAssetAsync(std::string_view path) {
        AsyncOperationHandle<Platform::Assets::Loaded<T>> h;
        h.valid = true;
        h.result = Platform::Assets::Load<T>(path);
        if (!h.result) h.error = "no asset at " + std::string(path);
        return h;
    }

    /// A copy of the template at `path` under `parent` (its placement local to the parent), in the
    /// parent's scene or, without a parent, in Scene::Current(). None when it cannot start: one
    /// info line then says why.
    static Platform::GameObject* Instantiate(std::string_view path, Platform::Transform* parent = nullptr);
    static AsyncOperationHandle<Platform::GameObject*> InstantiateAsync(std::string_view path,
                                                                        Platform::Transform* parent = nullptr);

    /// Additive: adds the scene file's objects to Scene::Current(). Single: the game has one scene
    /// that cannot be replaced; logs so and loads nothing.
    static AsyncOperationHandle<Platform::Scene*> LoadSceneAsync(std::string_view level,
                                                                 LoadSceneMode mode = LoadSceneMode::Single);

    /// Templates and assets stay loaded for the process's life: logs that it keeps `target`.
    template <typename T>
    static void Release(const T& target) {
        ReleaseNote(Platform::Assets::AddressOf(AssetPointer(target)));
    }

    /// Destroys the instance (at the end of the frame, as Destroy does). False for none.
    static bool ReleaseInstance(Platform::GameObject* instance);

private:
    static void ReleaseNote(const std::optional<std::string>& address);
    template <typename T>
    static const void* AssetPointer(const std::shared_ptr<T>& p) {
        return p.get();
    }
    static const void* AssetPointer(const Platform::GameObject* p) { return p; }
};

}  // namespace Velk::Tool
