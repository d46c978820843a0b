/*
 * Turns asset paths into objects in a scene through the platform's synchronous loader. The work is
 * finished before a handle is returned, so the blocking form only unwraps the result of the async
 * one. Failures come back in the handle, not as exceptions: an empty handle for an instance, an
 * error text for a scene.
 */
#include "toolkit/aa_resources.hpp"

#include "platform/core/log.hpp"

#include <stdexcept>

namespace Velk::Tool {

using Platform::GameObject;
using Platform::Log::Info;
using Platform::Log::Warning;

// The throws stay inside: the catch logs the reason and returns an empty handle, whose result is
// null.
AsyncOperationHandle<GameObject*> AAResources::InstantiateAsync(std::string_view path, Platform::Transform* parent) {
    AsyncOperationHandle<GameObject*> h;
    try {
        // A parent's own scene wins over the current one, so the copy never lands in a different
        // scene from its parent.
        Platform::Scene* scene = parent ? &parent->gameObject().scene() : Platform::Scene::Current();
        if (!scene) throw std::runtime_error("no scene to instantiate " + std::string(path) + " into");
        GameObject* original = Platform::Assets::LoadTemplate(path);
        if (!original) throw std::runtime_error("no template at " + std::string(path));
        GameObject* instance =
            Platform::Assets::Instantiate(*original, *scene, parent ? &parent->gameObject() : nullptr);
        if (!instance) throw std::runtime_error("cannot instantiate " + std::string(path));
        h.valid = true;
        h.result = instance;
    } catch (const std::exception& e) {
        Info("{}", e.what());
        return {};
    }
    return h;
}

GameObject* AAResources::Instantiate(std::string_view path, Platform::Transform* parent) {
    return InstantiateAsync(path, parent).WaitForCompletion();
}

AsyncOperationHandle<Platform::Scene*> AAResources::LoadSceneAsync(std::string_view level, LoadSceneMode mode) {
    AsyncOperationHandle<Platform::Scene*> h;
    // Valid from the start, so the failures below still give a valid handle with a null result;
    // callers tell them apart by Succeeded() or the error.
    h.valid = true;
    Platform::Scene* scene = Platform::Scene::Current();
    if (mode == LoadSceneMode::Single) {
        h.error = "LoadSceneAsync(" + std::string(level) +
                  "): the game runs one scene, which cannot be replaced; nothing is loaded";
        Warning("{}", h.error);
        return h;
    }
    if (!scene) {
        h.error = "LoadSceneAsync(" + std::string(level) + "): there is no scene to add to";
        Warning("{}", h.error);
        return h;
    }
    if (!Platform::Assets::LoadScene(*scene, level)) {
        h.error = "LoadSceneAsync(" + std::string(level) + "): the scene file cannot be loaded";
        return h;
    }
    // The result is the current scene itself, now holding the added objects, not a new scene.
    h.result = scene;
    return h;
}

void AAResources::ReleaseNote(const std::optional<std::string>& address) {
    Info("AAResources.Release: assets stay loaded for the life of the process; {} is kept",
         address ? *address : std::string("an asset not loaded by address"));
}

bool AAResources::ReleaseInstance(GameObject* instance) {
    if (!instance || !instance->IsAlive()) return false;
    instance->scene().Destroy(instance);
    return true;
}

}  // namespace Velk::Tool
