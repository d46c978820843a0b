// The template loader on generated templates whose cost once grew with the square of their size.
// Targets: a template with 1,000 references to its own file under different spellings is read
// once and fails as referring back to itself; one with 40,000 children and 4,000 "Name[k]"
// references loads and writes back in well under a second.
#include "platform/assets/assets.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds the references under test: Holder writes this component into a template's JSON, and the
// loader has to resolve each entry of the list.
class BenchReferences : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::GameObject>> targets;
};
// Both strings are file format here: they must match the "type" and "fields" keys that Holder
// writes.
PLATFORM_COMPONENT(BenchReferences, "BenchReferences", Field("targets", &BenchReferences::targets));

/// A scratch asset folder for the life of the program.
const fs::path& AssetFolder() {
    // The initialiser runs once, on the first call. It empties a folder left under the same
    // process id before setting the variable.
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quillmoor-bench-templates-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        setenv("QUILLMOOR_ASSET_DIR", d.c_str(), 1);
        std::atexit([] { fs::remove_all(AssetFolder()); });
        return d;
    }();
    return dir;
}

void Put(const std::string& address, const Platform::Json& content) {
    // Called for its effect: the folder and QUILLMOOR_ASSET_DIR must be in place before the
    // address is resolved.
    AssetFolder();
    Platform::Files::WriteAll(*Platform::Files::AssetPath(address), content.dump());
}

// Takes its argument by value, so a caller that still needs the list passes a copy and the other
// moves it in.
Platform::Json Holder(Platform::Json targets) {
    return Platform::Json::array(
        {Platform::Json{{"type", "BenchReferences"}, {"fields", {{"targets", std::move(targets)}}}}});
}

void BM_SelfReferencesUnderManySpellings(benchmark::State& state) {
    const int references = int(state.range(0));
    const std::string address = "Assets/Bench/Self.prefab";
    Platform::Json targets = Platform::Json::array();
    // Gives d0/../Self.prefab, d1/../Self.prefab and so on: different strings for one file. The d
    // folders are never created here, so the ".." has to be resolved in the path's text.
    for (int i = 0; i < references; ++i)
        targets.push_back({{"asset", "Assets/Bench/d" + std::to_string(i) + "/../Self.prefab"}});
    Put(address, {{"name", "Self"}, {"components", Holder(std::move(targets))}});
    int cycles = 0;
    for (auto _ : state) {
        // Without this, later iterations could find the template already loaded and skip the read
        // being timed.
        Platform::Assets::UnloadAll();
        // A new capture each time keeps the counts below to this one load.
        Platform::Log::Capture log;
        if (Platform::Assets::LoadTemplate(address)) state.SkipWithError("a template that refers to itself loaded");
        cycles = log.Count(Platform::Log::Level::Error, "refers back to itself");
        // Expects exactly one cycle error per reference, 1,000 for 1,000.
        if (cycles != references || log.Count(Platform::Log::Level::Error, "broken reference") != 0)
            state.SkipWithError("a spelling was loaded again instead of caught as the cycle");
    }
    state.counters["cycles"] = cycles;
}
BENCHMARK(BM_SelfReferencesUnderManySpellings)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ManyChildrenAndIndexedReferences(benchmark::State& state) {
    const int children = int(state.range(0)), references = int(state.range(1));
    const std::string address = "Assets/Bench/Wide.prefab";
    Platform::Json kids = Platform::Json::array();
    for (int i = 0; i < children; ++i) kids.push_back({{"name", "Slot"}});
    Platform::Json targets = Platform::Json::array();
    // Must be at least 1 for the indices to differ, so references may not exceed children or be
    // zero. Here 40000 / 4000 = 10.
    const int step = children / references;
    for (int i = 0; i < references; ++i) {
        // With step 10 this runs 39999, 39989, down to 9.
        const int k = children - 1 - i * step;  // from the far end, where a walk over siblings costs most
        // Index 0 is written as the bare name, since the comparison after the write is on exact
        // text.
        targets.push_back(k == 0 ? std::string("Slot") : "Slot[" + std::to_string(k) + "]");
    }
    // The targets are copied, not moved, because each iteration compares against them.
    Put(address, {{"name", "Wide"}, {"components", Holder(targets)}, {"children", std::move(kids)}});
    for (auto _ : state) {
        Platform::Assets::UnloadAll();
        Platform::GameObject* wide = Platform::Assets::LoadTemplate(address);
        if (!wide) {
            state.SkipWithError("the wide template did not load");
            // Leaves before the null pointer is dereferenced below.
            break;
        }
        Platform::Json written = Platform::Assets::Write(*wide);
        // The order of the references counts too, as JSON arrays compare element by element.
        if (written["components"][0]["fields"]["targets"] != targets)
            state.SkipWithError("the references did not write back as read");
        benchmark::DoNotOptimize(written);
    }
    Platform::Assets::UnloadAll();
}
BENCHMARK(BM_ManyChildrenAndIndexedReferences)->Args({40000, 4000})->Unit(benchmark::kMillisecond);

}  // namespace
