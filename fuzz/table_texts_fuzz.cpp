// libFuzzer target: any bytes as a table text, loaded as each of the seven tables by the boot
// check, and each tab-separated cell through the cell readers, the JSON reader and the number
// texts. Properties: a table's rows lie within its lines, one per id, in line order, and each
// row's key-value view holds its own id; a row that did not read fails the same way again; every
// JSON value read writes a text that reads back to the same value; every number read prints a
// text that reads back to the same number; the list readers agree with each other.
#include "config/c_parse.hpp"
#include "config/c_type_name.hpp"
#include "config/load_all_tables.hpp"
#include "config/number_text.hpp"
#include "config/parser.hpp"
#include "config/tables.hpp"
#include "config/utf.hpp"
#include "platform/core/log.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Cfg::H;

// ---------------------------------------------------------------- the tables

/// Every table reads the same file, Input.txt in a folder of this process's own; gone at exit.
struct TableFolder {
    fs::path root = fs::temp_directory_path() / ("quillmoor-fuzz-tables-" + std::to_string(::getpid()));
    TableFolder() {
        fs::remove_all(root);
        fs::create_directories(root);
        TableTexts::SetFolder(root);
        CTypeName::UpdateCfgTypePathIns<Cfg::G::CAllPlayer>("Fuzz/Input.txt");
        CTypeName::UpdateCfgTypePathIns<Cfg::G::CItem>("Fuzz/Input.txt");
        CTypeName::UpdateCfgTypePathIns<Cfg::G::CKnowledge>("Fuzz/Input.txt");
        CTypeName::UpdateCfgTypePathIns<Cfg::G::CMagic>("Fuzz/Input.txt");
        CTypeName::UpdateCfgTypePathIns<Cfg::G::CPain>("Fuzz/Input.txt");
        CTypeName::UpdateCfgTypePathIns<Cfg::G::CProp>("Fuzz/Input.txt");
        CTypeName::UpdateCfgTypePathIns<Cfg::G::CQERURecruit>("Fuzz/Input.txt");
    }
    ~TableFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const fs::path& Folder() {
    static const TableFolder folder;
    return folder.root;
}

/// The data lines the table loader counts: non-empty lines after the first.
int DataLines(std::string_view text) {
    int lines = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end != 0) ++lines;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines > 0 ? lines - 1 : 0;
}

template <class Table>
void CheckTable(int dataLines) {
    auto& map = Table::RawDict();
    auto& list = Table::RawList();
    if (list.size() != map.Size() || static_cast<int>(map.Size()) > dataLines) std::abort();
    int lastIdx = -1;
    std::size_t n = 0;
    for (const auto& [id, row] : map) {
        if (!row || row != list[n++] || row->Id() != id || Table::I(id) != row) std::abort();
        if (row->Idx() <= lastIdx || row->Idx() >= dataLines) std::abort();
        lastIdx = row->Idx();
        const bool unread = row->LineStr().has_value();
        try {
            const KvValue* own = row->Get("id");
            if (unread || !own || *own != KvValue(id) || &row->Kvs() != &row->Kvs()) std::abort();
        } catch (const std::out_of_range&) {
            // Only a row that did not read may fail, and then every time: a short line, or a
            // list cell the JSON reader refuses.
            if (!unread) std::abort();
        } catch (const std::invalid_argument&) {
            if (!unread) std::abort();
        } catch (const std::overflow_error&) {
            if (!unread) std::abort();
        }
    }
}

template <class... Tables>
void UnInit() {
    (Tables::UnInit(), ...);
}

void Tables(std::string_view input) {
    {
        std::ofstream out(Folder() / "Input.txt", std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!out) std::abort();
    }
    using namespace Cfg::C;
    UnInit<CAllPlayer, CItem, CKnowledge, CMagic, CPain, CProp, CQERURecruit>();
    (void)Cfg::LoadAllTables();
    const int lines = DataLines(input);
    CheckTable<CAllPlayer>(lines);
    CheckTable<CItem>(lines);
    CheckTable<CKnowledge>(lines);
    CheckTable<CMagic>(lines);
    CheckTable<CPain>(lines);
    CheckTable<CProp>(lines);
    CheckTable<CQERURecruit>(lines);
}

// ---------------------------------------------------------------- the JSON reader

/// JSON the reader reads back to `v`; nothing for a value no text carries (a float beyond range).
std::optional<std::string> WriteJson(const JsonValue& v) {
    struct Writer {
        std::string out;
        bool Write(const JsonValue& v) {
            if (v.IsNull()) out += "null";
            else if (auto* b = std::get_if<bool>(&v.value)) out += *b ? "true" : "false";
            else if (auto* i = std::get_if<std::int64_t>(&v.value)) out += std::to_string(*i);
            else if (auto* d = std::get_if<double>(&v.value)) {
                if (!std::isfinite(*d)) return false;
                out += fmt::format("{:.17e}", *d);  // always with a point, so it reads as a float
            } else if (auto* s = std::get_if<std::string>(&v.value)) String(*s);
            else if (auto* list = v.AsList()) {
                out += '[';
                for (std::size_t k = 0; k < list->size(); ++k) {
                    if (k) out += ',';
                    if (!Write((*list)[k])) return false;
                }
                out += ']';
            } else if (auto* map = v.AsMap()) {
                out += '{';
                bool first = true;
                for (const auto& [key, value] : *map) {
                    if (!first) out += ',';
                    first = false;
                    String(key);
                    out += ':';
                    if (!Write(value)) return false;
                }
                out += '}';
            }
            return true;
        }
        void String(const std::string& s) {
            out += '"';
            for (char c : s) {
                if (c == '"' || c == '\\') out += '\\', out += c;
                else if (static_cast<unsigned char>(c) < 0x20) out += fmt::format("\\u{:04x}", int(c));
                else out += c;
            }
            out += '"';
        }
    } w;
    if (!w.Write(v)) return std::nullopt;
    return std::move(w.out);
}

void Json(std::string_view text) {
    JsonValue value;
    try {
        value = Parser::Parse(text);
    } catch (const std::overflow_error&) {
        return;
    } catch (const std::invalid_argument&) {
        return;
    }
    const std::optional<std::string> written = WriteJson(value);
    if (!written || written->size() > static_cast<std::size_t>(Parser::MAX_JSON_LENGTH)) return;
    const JsonValue again = Parser::Parse(*written);
    if (!(again == value) || WriteJson(again) != written) std::abort();
}

// ---------------------------------------------------------------- the cell readers

template <class T>
bool SameFloat(T a, T b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void Numbers(std::string_view cell) {
    const auto i32 = NumberText::ParseInt32(cell);
    const auto i64 = NumberText::ParseInt64(cell);
    if (i32 && (!i64 || *i64 != *i32)) std::abort();
    if (i64 && *i64 >= std::numeric_limits<std::int32_t>::min() && *i64 <= std::numeric_limits<std::int32_t>::max() &&
        i32 != static_cast<std::int32_t>(*i64))
        std::abort();
    if (i64 && NumberText::ParseInt64(std::to_string(*i64)) != i64) std::abort();
    if (i32 && CParse::ReadInteger(cell) != *i32) std::abort();

    if (const auto f = NumberText::ParseFloat(cell); f && std::isfinite(*f)) {
        const auto back = NumberText::ParseFloat(fmt::format("{}", *f));
        if (!back || !SameFloat(*back, *f)) std::abort();
    }
    if (const auto d = NumberText::ParseDouble(cell); d && std::isfinite(*d)) {
        const auto back = NumberText::ParseDouble(fmt::format("{}", *d));
        if (!back || !SameFloat(*back, *d)) std::abort();
        // The general form of 15 digits is a fixed point of reading and formatting.
        const std::string text = NumberText::FormatDouble(*d);
        const auto reread = NumberText::ParseDouble(text);
        if (!reread || NumberText::FormatDouble(*reread) != text) std::abort();
    }
    (void)CParse::ReadLong(cell);
    (void)CParse::ReadFloat(cell);
    (void)CParse::ReadDouble(cell);
    if (CParse::ReadBoolean(cell)) {
        const std::string_view word = Utf::Trim(cell);
        if (word.size() != 4 || (word[0] | 0x20) != 't') std::abort();
    }
}

void Lists(std::string_view cell) {
    try {
        const std::optional<JsonList> list = CParse::ToArray(cell);
        const std::vector<std::string> texts = list ? CParse::ElementTexts(*list) : std::vector<std::string>{};
        if (CParse::ReadArrString(cell) != texts) std::abort();
        const std::vector<float> floats = CParse::ReadArrFloat(cell);
        if (floats.size() != texts.size()) std::abort();
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (!SameFloat(floats[k], CParse::ReadFloat(texts[k]))) std::abort();
        try {
            const std::vector<int> ints = CParse::ReadArrInt(cell);
            if (ints.size() != texts.size()) std::abort();
            for (std::size_t k = 0; k < texts.size(); ++k)
                if (NumberText::ParseInt32(texts[k]) != ints[k]) std::abort();
        } catch (const std::invalid_argument&) {
            bool anyNonInt = false;
            for (const std::string& t : texts) anyNonInt = anyNonInt || !NumberText::ParseInt32(t);
            if (!anyNonInt) std::abort();
        }
        if (const std::optional<JsonMap> map = CParse::ToMap(cell)) {
            for (const auto& [key, value] : *map) {
                (void)CParse::ReadString(&*map, key);
                (void)CParse::ReadInteger(&*map, key);
                (void)CParse::ReadLong(&*map, key);
                (void)CParse::ReadDouble(&*map, key);
                (void)CParse::ReadBoolean(&*map, key);
                const std::vector<std::string> s = CParse::ReadArrayS(&*map, key);
                if (CParse::ReadArrayI(&*map, key).size() != s.size() ||
                    CParse::ReadArrayF(&*map, key).size() != s.size())
                    std::abort();
            }
        }
    } catch (const std::overflow_error&) {
    } catch (const std::invalid_argument&) {
        // \u without four hex digits: the JSON reader's own error.
    }
}

void Cells(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (true) {
            const std::size_t tab = line.find('\t');
            const std::string_view cell = line.substr(0, tab);
            (void)CParse::ReadString(cell);
            (void)CParse::ReadIntegerAlt(cell, 0, static_cast<int>(cell.size()));
            Numbers(cell);
            // Only a cell with a bracket can read as a list or a map.
            if (cell.find_first_of("[{") != std::string_view::npos) Lists(cell);
            Json(cell);
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Platform::Log::Capture quiet;
    Tables(input);
    Cells(input);
    Json(input);
    return 0;
}
