#pragma once
// The boot check of the tables: a missing or broken table shows in the log at start-up
// instead of at the first shop roll.
namespace Cfg {

/// Loads each of the seven tables that is not loaded yet and reads every row. Each failure
/// (a table that does not load, a row whose columns do not read) is logged as an error with
/// the table and row; the rest goes on. True when nothing failed.
bool LoadAllTables();

}  // namespace Cfg
