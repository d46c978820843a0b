#pragma once
// The interface every table row implements, and the key-value view of a row.
#include "config/ordered_map.hpp"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Cfg::H {

/// One value of a row's key-value view: an int column, a text column or a list column.
using KvValue = std::variant<int, std::string, std::vector<std::string>>;
/// The key-value view of a row, keys in column order.
using KvMap = OrderedMap<std::string, KvValue>;

class ICfg {
public:
    virtual ~ICfg() = default;
    /// Known from the moment the row is loaded; never parses the line.
    virtual int Id() const = 0;
    /// Sets every column after the id from the cells of `line`; the id is left alone.
    virtual void Initialize(int idx, const std::string& line) = 0;
    /// Built on first request and kept: later changes to the columns do not reach it.
    virtual const KvMap& Kvs() = 0;
    /// The value under `key`, or null. Owned by the row and never changed once built.
    virtual const KvValue* Get(std::string_view key) = 0;
    /// Stores the index, reads the id, keeps the line for the first column read.
    virtual void PreInitialize(int idx, std::string line) = 0;
    /// Parses the kept line now, if it is not parsed yet.
    virtual void AfterInitialize() = 0;
};

}  // namespace Cfg::H
