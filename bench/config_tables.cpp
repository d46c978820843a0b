// Loading the item table and reading every row, at 10,000 rows (the real table has far fewer;
// this is the headroom check). Target: under 20 ms.
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "platform/core/log.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int kRows = 10000;

// A folder with an ItemCfg.txt of kRows rows shaped like the shipped one; removed at exit.
class LargeItemTable {
public:
    LargeItemTable() {
        folder_ = std::filesystem::temp_directory_path() / ("quillmoor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream out(folder_ / "ItemCfg.txt", std::ios::binary);
        out << "id\tmagic_path\tcolor\tprice\n";
        for (int i = 1; i <= kRows; ++i) {
            out << 10000 + i << "\tAssets/Quillmoor/Res/Prefab/Item/Item" << i << ".prefab\t" << (i % 5) + 1 << '\t'
                << (i % 20) + 1 << '\n';
        }
    }
    ~LargeItemTable() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

const LargeItemTable& Table() {
    static LargeItemTable table;
    return table;
}

template <bool ParseRows>
void LoadItemTable(benchmark::State& state) {
    Cfg::H::TableTexts::SetFolder(Table().Folder());
    // The load logs one line per row; keep them in memory instead of on the console.
    Platform::Log::Capture log(true);
    for (auto _ : state) {
        Cfg::C::CItem::UnInit();
        if (ParseRows) {
            Cfg::C::CItem::LoadAllLine();
        } else {
            Cfg::C::CItem::ConfigMap();
        }
        benchmark::DoNotOptimize(Cfg::C::CItem::RawDict().Size());
        log.Clear();
    }
    if (Cfg::C::CItem::RawDict().Size() != kRows) state.SkipWithError("the table did not load every row");
    Cfg::C::CItem::UnInit();
    Cfg::H::TableTexts::SetFolder({});
}

void BM_ItemTableLoad(benchmark::State& state) { LoadItemTable<false>(state); }
void BM_ItemTableLoadAndReadEveryRow(benchmark::State& state) { LoadItemTable<true>(state); }

BENCHMARK(BM_ItemTableLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemTableLoadAndReadEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace
