#pragma once
// Table texts by resource name: the game's build packed them into its resource folder; we keep
// them as files, assets/Config/Resources/<name>.txt.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Cfg::H {

class TableTexts {
public:
    TableTexts() = delete;

    /// The whole text of the resource, or nothing when there is none.
    static std::optional<std::string> Load(std::string_view resourceName);

    /// Makes Load look in `folder` instead (for tools and tests that bring their own tables);
    /// an empty path goes back to the build's resource folder. Takes effect at the next load of
    /// a table, which UnInit allows.
    static void SetFolder(std::filesystem::path folder);
};

}  // namespace Cfg::H
