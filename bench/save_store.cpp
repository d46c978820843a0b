// The save store with the game's four keys: one write (the whole file rewritten through a
// temporary file, synced) and one read back at a restart. Target: under 1 ms of CPU each, since a
// round start writes the score inside a frame; the wall time of a write also waits on the disk.
#include "platform/core/log.hpp"
#include "platform/serial/binary_form.hpp"
#include "toolkit/super_save_data.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using Velk::Tool::SuperSaveData;

std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() / ("quillmoor-bench-store-" + std::to_string(::getpid()));
}

void FourKeys() {
    SuperSaveData::Set<int>("Rank", 120);
    SuperSaveData::Set<float>("SfxVolume", 0.8f);
    SuperSaveData::Set<float>("BackgroundVolume", 0.5f);
    SuperSaveData::Set<float>("UIVolume", 1);
}

void BM_WriteTheScore(benchmark::State& state) {
    Platform::Log::Capture quiet;
    SuperSaveData::UseRoot(Root());
    FourKeys();
    int rank = 0;
    for (auto _ : state) SuperSaveData::Set<int>("Rank", ++rank);
    SuperSaveData::UseRoot(std::nullopt);
    std::filesystem::remove_all(Root());
}
BENCHMARK(BM_WriteTheScore);

void BM_ReadFourKeysAtARestart(benchmark::State& state) {
    Platform::Log::Capture quiet;
    SuperSaveData::UseRoot(Root());
    FourKeys();
    float sum = 0;
    for (auto _ : state) {
        SuperSaveData::Reset();
        sum += static_cast<float>(SuperSaveData::Get<int>("Rank", 0)) + SuperSaveData::Get<float>("SfxVolume", 1) +
               SuperSaveData::Get<float>("BackgroundVolume", 1) + SuperSaveData::Get<float>("UIVolume", 1);
    }
    benchmark::DoNotOptimize(sum);
    SuperSaveData::UseRoot(std::nullopt);
    std::filesystem::remove_all(Root());
}
BENCHMARK(BM_ReadFourKeysAtARestart);

// A hostile store file of many keys: the duplicate check keeps the read linear (20,000 keys once
// took 0.8 s). Target: under 20 ms.
void BM_ReadManyKeys(benchmark::State& state) {
    namespace Binary = Platform::Serial::Binary;
    Binary::KeyValues pairs;
    for (int i = 0; i < state.range(0); ++i) pairs.emplace_back("key" + std::to_string(i), Binary::WriteInt(i));
    const std::string bytes = Binary::WriteKeyValues(pairs);
    for (auto _ : state) benchmark::DoNotOptimize(Binary::ReadKeyValues(bytes));
}
BENCHMARK(BM_ReadManyKeys)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
