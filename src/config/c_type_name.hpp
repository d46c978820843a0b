#pragma once
// Which table text each row type loads. Only the file name of a path counts: it is the
// resource name the table is loaded by.
#include "config/ordered_map.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Cfg::H {

class CTypeName {
public:
    CTypeName() = delete;

    using TypePaths = OrderedMap<std::type_index, std::string>;

    /// The row-type-to-path map, first filled with the seven tables; null after SetTns(nothing).
    static TypePaths* Tns();
    static void SetTns(std::optional<TypePaths> tns);

    /// Adds or replaces the path of one row type; does nothing while Tns is null. The table
    /// reads the new path at its next load.
    static void UpdateCfgTypePathIns(std::type_index type, std::string path);
    template <class T>
    static void UpdateCfgTypePathIns(std::string path) {
        UpdateCfgTypePathIns(std::type_index(typeid(T)), std::move(path));
    }

    /// The file name of `path` without folder and extension.
    static std::string ResourceName(std::string_view path);
};

}  // namespace Cfg::H
