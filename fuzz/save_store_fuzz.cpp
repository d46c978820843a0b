// libFuzzer target: any bytes as the save store's file, read back as the game reads it at start,
// and as a per-key JSON file. Properties: the store holds exactly what the file reader gives (a
// refused file is moved aside and the store starts empty); whatever reads writes bytes that read
// back to the same keys and values, and the store's own rewrite after a change reads back too.
#include "platform/core/log.hpp"
#include "platform/serial/binary_form.hpp"
#include "toolkit/super_save_data.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace Binary = Platform::Serial::Binary;
using Velk::Tool::SuperSaveData;

/// A folder of this process's own, so parallel jobs never share a store; gone at exit.
struct Folder {
    fs::path root = fs::temp_directory_path() / ("quillmoor-fuzz-store-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(root);
        fs::create_directories(root / "SuperSaveData" / "One");
        fs::create_directories(root / "SuperSaveData" / "Two");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const fs::path& Root() {
    static const Folder folder;
    return folder.root;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

std::optional<std::string> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void RequireSameValue(float a, float b) {
    if (std::isnan(a) != std::isnan(b) || (!std::isnan(a) && a != b)) std::abort();
}

/// The file as the store reads it at start.
void StoreFile(std::string_view input) {
    const fs::path file = Root() / "SuperSaveData" / "One" / std::string(SuperSaveData::FileName);
    WriteBytes(file, input);
    const std::optional<Binary::KeyValues> pairs = Binary::ReadKeyValues(input);

    SuperSaveData::Reset();
    SuperSaveData::UseRoot(Root());
    const bool kept = fs::exists(file);
    (void)SuperSaveData::HasKey("Rank");  // the first use reads the file
    if (fs::exists(file) != (pairs.has_value() && kept)) std::abort();
    if (!pairs) {
        // Moved aside, and the store is empty: a value set now is the only one in the new file.
        SuperSaveData::Set<int>("Rank", 7);
        const auto written = ReadBytes(file);
        const auto back = written ? Binary::ReadKeyValues(*written) : std::nullopt;
        if (!back || *back != Binary::KeyValues{{"Rank", Binary::WriteInt(7)}}) std::abort();
        return;
    }
    for (const auto& [key, bytes] : *pairs) {
        if (!SuperSaveData::HasKey(key)) std::abort();
        if (const auto i = Binary::ReadInt(bytes)) {
            if (SuperSaveData::Get<int>(key, 0) != *i || SuperSaveData::Get<int>(key, 1) != *i) std::abort();
            if (Binary::WriteInt(*i) != bytes) std::abort();
        } else if (const auto f = Binary::ReadFloat(bytes)) {
            RequireSameValue(SuperSaveData::Get<float>(key, 0.f), *f);
            if (Binary::WriteFloat(*f) != bytes) std::abort();
        } else if (SuperSaveData::Get<int>(key, 5) != 5 || SuperSaveData::Get<float>(key, 0.5f) != 0.5f) {
            std::abort();  // neither type: the default
        }
    }

    // The writer's bytes read back to the same map, and write the same bytes again.
    const std::string again = Binary::WriteKeyValues(*pairs);
    const auto reread = Binary::ReadKeyValues(again);
    if (!reread || *reread != *pairs || Binary::WriteKeyValues(*reread) != again) std::abort();

    // A change rewrites the file: all the old keys in their order, the changed value in its place.
    Binary::KeyValues expected = *pairs;
    bool replaced = false;
    for (auto& [key, bytes] : expected)
        if (key == "SfxVolume") bytes = Binary::WriteFloat(0.25f), replaced = true;
    if (!replaced) expected.emplace_back("SfxVolume", Binary::WriteFloat(0.25f));
    SuperSaveData::Set<float>("SfxVolume", 0.25f);
    const auto written = ReadBytes(file);
    const auto back = written ? Binary::ReadKeyValues(*written) : std::nullopt;
    if (!back || *back != expected) std::abort();
}

/// The same bytes as one key's own file, in both forms: what reads is kept as it read, through a
/// write of its own.
void KeyFile(std::string_view input) {
    using Format = SuperSaveData::DataFormat;
    const fs::path two = Root() / "SuperSaveData" / "Two";
    WriteBytes(two / "fuzz.json", input);
    WriteBytes(two / "fuzz.bytes", input);
    const auto bi = Binary::ReadInt(input);
    if (SuperSaveData::LoadData<int>("fuzz", -1, Format::Binary) != bi.value_or(-1)) std::abort();
    RequireSameValue(SuperSaveData::LoadData<float>("fuzz", -1.5f, Format::Binary),
                     Binary::ReadFloat(input).value_or(-1.5f));

    // Two defaults tell a value that read from none.
    const int i = SuperSaveData::LoadData<int>("fuzz", -1, Format::JSON);
    const bool intRead = i == SuperSaveData::LoadData<int>("fuzz", -2, Format::JSON);
    const float f = SuperSaveData::LoadData<float>("fuzz", -1.5f, Format::JSON);
    const float f2 = SuperSaveData::LoadData<float>("fuzz", -2.5f, Format::JSON);
    const bool floatRead = f == f2 || (std::isnan(f) && std::isnan(f2));
    if (intRead) {
        SuperSaveData::SaveData<int>("fuzz", i, Format::JSON);
        if (SuperSaveData::LoadData<int>("fuzz", -1, Format::JSON) != i) std::abort();
    }
    if (floatRead) {
        SuperSaveData::SaveData<float>("fuzz", f, Format::JSON);
        RequireSameValue(SuperSaveData::LoadData<float>("fuzz", -1.5f, Format::JSON), f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Platform::Log::Capture quiet;
    StoreFile(input);
    KeyFile(input);
    return 0;
}
