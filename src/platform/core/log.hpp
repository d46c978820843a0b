#pragma once
// Debug, info, warning and error lines of the game, written through spdlog. Debug lines (one per
// table row and the like) reach the console only once ShowDebug(true) is called; a Capture
// receives them either way.
#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);

/// Whether debug lines go to the console (off at start).
void ShowDebug(bool show);

inline void Debug(std::string_view message) { Write(Level::Debug, message); }

inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warning(std::string_view message) { Write(Level::Warning, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// A caught failure described for the log: "<text>: <message>", or `text` alone when the thrown
/// value is no std::exception. Call it from a catch (...) block, or pass the error.
std::string Described(std::string_view text, std::exception_ptr error = std::current_exception());

/// Logs a caught failure as "<what> failed: <message>", or "<what> failed" when the thrown value
/// is no std::exception. Call it from a catch block, or pass the error.
void Failure(std::string_view what, std::exception_ptr error = std::current_exception());

struct Line {
    Level level;
    std::string text;
};

/// Collects every line written while it lives, for tests. Captures nest; the innermost one
/// receives the lines. Lines still go to the console unless `quiet` is set.
class Capture {
public:
    explicit Capture(bool quiet = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    /// Number of lines of this level whose text contains `text`.
    int Count(Level level, std::string_view text) const;
    bool Contains(Level level, std::string_view text) const { return Count(level, text) > 0; }
    void Clear() { lines_.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> lines_;
    bool quiet_;
    Capture* outer_;
};

}  // namespace Platform::Log
