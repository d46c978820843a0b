#pragma once
// Points the save store at a scratch folder of its own for the length of a test, so parallel
// cases never share a store file, and sets it up afresh before and after.
#include "support/temp_path.hpp"
#include "toolkit/super_save_data.hpp"

#include <filesystem>

namespace TestSupport {

class SaveStoreRoot {
public:
    SaveStoreRoot() { Velk::Tool::SuperSaveData::UseRoot(root); }
    ~SaveStoreRoot() {
        Velk::Tool::SuperSaveData::UseRoot(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    SaveStoreRoot(const SaveStoreRoot&) = delete;
    SaveStoreRoot& operator=(const SaveStoreRoot&) = delete;

    /// A restart of the game: the store forgets everything and reads its file at the next use.
    static void Restart() { Velk::Tool::SuperSaveData::Reset(); }

    const std::filesystem::path root = UniqueTempPath("store");
};

}  // namespace TestSupport
