// libFuzzer target: any bytes as a template (prefab) file and as a scene file, read by the asset
// loader with every component type of the game registered and the shipped assets beside it.
// Properties: a template that loads writes JSON that loads again as a template writing the same
// JSON, and a copy of it that has not woken writes that JSON too; a scene file that does not load adds nothing
// to the scene.
#include "platform/assets/assets.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// An asset folder of this process's own: the shipped folders linked in, and Fuzz/ for inputs.
struct AssetFolder {
    fs::path root;
    AssetFolder() {
        const fs::path shipped = fs::absolute(Platform::Files::AssetDir());
        root = fs::temp_directory_path() / ("quillmoor-fuzz-assets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Fuzz");
        for (const auto& entry : fs::directory_iterator(shipped))
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        ::setenv("QUILLMOOR_ASSET_DIR", root.c_str(), 1);
    }
    ~AssetFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    /// Writes `bytes` as Fuzz/<name> and answers its address.
    std::string Put(const std::string& name, std::string_view bytes) const {
        std::ofstream out(root / "Fuzz" / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
        return "Assets/Fuzz/" + name;
    }
    void Drop(const std::string& name) const {
        std::error_code ec;
        fs::remove(root / "Fuzz" / name, ec);
    }
};

const AssetFolder& Folder() {
    static const AssetFolder folder;
    return folder;
}

// Loaded templates stay for the process: a fresh address per input, and the store emptied now and
// then so memory stays flat.
constexpr int kInputsPerUnload = 256;

void Template(std::string_view input, int n) {
    const AssetFolder& folder = Folder();
    Platform::GameObject* root = Platform::Assets::LoadTemplate(folder.Put(std::to_string(n) + ".prefab", input));
    if (!root) return;
    const Platform::Json written = Platform::Assets::Write(*root);
    const std::string text = written.dump();

    Platform::GameObject* again = Platform::Assets::LoadTemplate(folder.Put(std::to_string(n) + ".again.prefab", text));
    if (!again || Platform::Assets::Write(*again) != written) std::abort();

    // A copy where nothing wakes: waking builds what a live object needs (an item's footprint)
    // and would differ from the template by design.
    Platform::Scene still(Platform::SceneKind::Assets);
    Platform::GameObject* copy = Platform::Assets::Instantiate(*root, still);
    if (!copy || Platform::Assets::Write(*copy) != written) std::abort();
}

void SceneFile(std::string_view input, int n) {
    const std::string address = Folder().Put(std::to_string(n) + ".scene.json", input);
    Platform::NullAudio audio;
    Platform::Scene scene;
    scene.SetAudio(&audio);
    const bool loaded = Platform::Assets::LoadScene(scene, address);
    scene.FlushDestroyed();
    if (!loaded && !scene.Roots().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int inputs = 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Platform::Log::Capture quiet;
    const int n = inputs++;
    if (n % kInputsPerUnload == 0) Platform::Assets::UnloadAll();
    Template(input, n);
    SceneFile(input, n);
    for (const char* kind : {".prefab", ".again.prefab", ".scene.json"}) Folder().Drop(std::to_string(n) + kind);
    return 0;
}
