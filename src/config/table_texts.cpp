/*
 * Finds a table's text file by resource name and reads it whole, from the override folder if one
 * is set.
 */
#include "config/table_texts.hpp"

#include "platform/core/files.hpp"

namespace Cfg::H {
namespace {

std::filesystem::path& FolderOverride() {
    // Built at first use, so SetFolder works even during static initialisation. An empty path
    // means no override.
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::optional<std::string> TableTexts::Load(std::string_view resourceName) {
    std::string file = std::string(resourceName) + ".txt";
    std::optional<std::filesystem::path> path;
    if (!FolderOverride().empty()) {
        path = FolderOverride() / file;
    } else {
        path = Platform::Files::AssetPath("Assets/Config/Resources/" + file);
    }
    return path ? Platform::Files::ReadAll(*path) : std::nullopt;
}

void TableTexts::SetFolder(std::filesystem::path folder) { FolderOverride() = std::move(folder); }

}  // namespace Cfg::H
