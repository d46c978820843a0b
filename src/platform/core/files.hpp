#pragma once
// Whole-file access, the persistent data folder and the asset folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Files {

/// The persistent data folder: $QUILLMOOR_DATA_DIR, else $XDG_DATA_HOME/quillmoor, else
/// ~/.local/share/quillmoor. Read from the environment on every call; not created here.
std::filesystem::path DataDir();

/// The folder that holds what the engine's editor would have supplied ($QUILLMOOR_ASSET_DIR,
/// else the source tree's assets/).
std::filesystem::path AssetDir();

/// Maps an asset address ("Assets/Config/Resources/ItemCfg.txt") to its file under AssetDir().
/// Every spelling of an address (NormalAddress) maps to the same file; addresses that climb out of
/// the folder ("..") or are absolute map to nothing.
std::optional<std::filesystem::path> AssetPath(std::string_view address);

/// The one spelling of an address, so that an asset is one entry however it is written: "." and
/// empty segments dropped, each ".." folded into the folder before it ("Assets/F/d0/../t.prefab" is
/// "Assets/F/t.prefab"). A ".." that climbs out of the asset folder stays, so the address still
/// maps to nothing; the leading "Assets/" and a leading "/" are kept as written.
std::string NormalAddress(std::string_view address);

/// The whole file, or nothing when it cannot be opened or read; `why`, when given, then says
/// what failed (the system's words: "No such file or directory", "Permission denied").
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* why = nullptr);

/// Writes the whole file through a temporary file renamed over the old one, so a crash or a
/// power cut leaves either the old or the new content: the temporary file is synced before the
/// rename and the folder after it. Creates missing folders. False (and a logged error) on failure.
bool WriteAll(const std::filesystem::path& path, std::string_view content);

}  // namespace Platform::Files
