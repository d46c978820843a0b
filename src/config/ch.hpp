#pragma once
// CH<T>: the table of row type T, loaded from its text on the first request and kept until
// UnInit. Rows are split and parsed on their first column read, not at load.
#include "config/c_type_name.hpp"
#include "config/ordered_map.hpp"
#include "config/table_texts.hpp"

#include "platform/core/log.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Cfg::H {

/// The cache owns the rows; every caller gets the same row objects. A row stays valid for as
/// long as a caller holds it, also across UnInit (which makes new rows for the next load).
/// The first request must not race another: the load takes no lock.
template <class T>
class CH {
public:
    using Row = std::shared_ptr<T>;
    using Map = OrderedMap<int, Row>;
    using List = std::vector<Row>;

    /// The id-to-row map in line order; loads the table first if needed.
    static Map& ConfigMap() {
        if (!s_ConfigMap) Init();
        return *s_ConfigMap;
    }

    /// The rows in line order, taken from the map at its first request and kept as they were.
    static List& ConfigList() {
        if (!s_ConfigList) {
            Map& map = ConfigMap();
            List list;
            list.reserve(map.Size());
            for (const auto& [id, row] : map) list.push_back(row);
            s_ConfigList = std::move(list);
        }
        return *s_ConfigList;
    }

    /// Loads the table text into a new map. The empty map is stored before anything is read,
    /// so a load that throws (no path for T, no text) leaves the table loaded and empty, and
    /// nothing reads the text again until UnInit. Logs the resource name, then the row count
    /// after every row added (at debug level), and "哈哈" for every line whose id came earlier.
    static void Init() {
        s_ConfigMap.emplace();
        Map& map = *s_ConfigMap;

        CTypeName::TypePaths* tns = CTypeName::Tns();
        const std::string* path = tns ? tns->Find(std::type_index(typeid(T))) : nullptr;
        if (!path) throw std::runtime_error(std::string("no table text path for row type ") + typeid(T).name());
        std::string name = CTypeName::ResourceName(*path);
        Platform::Log::Info(name);

        std::optional<std::string> text = TableTexts::Load(name);
        if (!text) throw std::runtime_error("table text not found: " + name);

        std::string_view rest = *text;
        int i = -1;  // counts the non-empty lines; 0 is the header
        while (!rest.empty()) {
            std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (line.empty()) continue;
            if (++i == 0) continue;

            std::string cleaned;
            cleaned.reserve(line.size());
            for (char c : line) {
                if (c != ' ') cleaned += c;
            }
            auto row = std::make_shared<T>();
            row->PreInitialize(i - 1, std::move(cleaned));
            if (!map.TryAdd(row->Id(), row)) {
                Platform::Log::Info("哈哈");
                continue;
            }
            Platform::Log::Debug("{}", map.Size());
        }
    }

    /// Drops the map and the list; the next request loads the text again, with new rows.
    static void UnInit() {
        s_ConfigMap.reset();
        s_ConfigList.reset();
    }

    /// The row with that id, or null. Every caller checks for null: ids come from saved
    /// records and cloud snapshots, which the table may no longer know.
    static Row I(int id) {
        Map& map = ConfigMap();
        if (const Row* row = map.Find(id)) return *row;
        auto generated = std::make_shared<T>();
        if (!generated->IsGenerateConfig()) return nullptr;
        try {
            generated->GenerateConfig(id);
        } catch (...) {
            return nullptr;
        }
        if (generated->Id() != id) return nullptr;
        // A list built before does not receive the generated row.
        std::lock_guard lock(s_Lock);
        map.TryAdd(id, generated);
        return generated;
    }

    /// A fresh copy of ConfigList that the caller may filter or change.
    static List Is() { return ConfigList(); }
    /// A fresh copy of ConfigMap.
    static Map Im() { return ConfigMap(); }
    /// The cache's own map and list, not copies; a reference to either ends with UnInit.
    static Map& RawDict() { return ConfigMap(); }
    static List& RawList() { return ConfigList(); }

    /// Parses every row now, in line order; the first row that fails stops it with its error.
    static void LoadAllLine() {
        for (const auto& [id, row] : ConfigMap()) row->AfterInitialize();
    }

private:
    inline static std::optional<Map> s_ConfigMap;
    inline static std::optional<List> s_ConfigList;
    inline static std::mutex s_Lock;
};

}  // namespace Cfg::H
