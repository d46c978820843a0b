/*
 * Sends each line first to the innermost Capture, if one lives, and then to a shared spdlog logger
 * on stderr. Captures form a stack linked through `outer_`, with g_capture as its top.
 */
#include "platform/core/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Platform::Log {
namespace {

Capture* g_capture = nullptr;
bool g_showDebug = false;

spdlog::logger& Logger() {
    // Built on first use and only once, since spdlog throws when a logger name is registered
    // twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("quillmoor");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::debug);  // whether debug lines show is ShowDebug's to say
        return l;
    }();
    return *logger;
}

}  // namespace

void Write(Level level, std::string_view message) {
    bool quiet = false;
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(message)});
        quiet = g_capture->quiet_;
    }
    // Checked after the capture has stored the line, so hidden debug lines can still be counted.
    if (quiet || (level == Level::Debug && !g_showDebug)) return;
    switch (level) {
        case Level::Debug:
            // Passed as an argument, not as the format, so braces in a message are printed as they
            // are.
            Logger().debug("{}", message);
            break;
        case Level::Info:
            Logger().info("{}", message);
            break;
        case Level::Warning:
            Logger().warn("{}", message);
            break;
        case Level::Error:
            Logger().error("{}", message);
            break;
    }
}

void ShowDebug(bool show) { g_showDebug = show; }

std::string Described(std::string_view text, std::exception_ptr error) {
    if (!error) return std::string(text);
    try {
        // Rethrowing is the way to reach the type, and so the message, behind an exception_ptr.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return fmt::format("{}: {}", text, e.what());
    } catch (...) {
        return std::string(text);
    }
}

void Failure(std::string_view what, std::exception_ptr error) {
    Error(Described(fmt::format("{} failed", what), error));
}

Capture::Capture(bool quiet) : quiet_(quiet), outer_(g_capture) { g_capture = this; }

// Restores the previous capture, so captures must end in the reverse order of their creation.
Capture::~Capture() { g_capture = outer_; }

int Capture::Count(Level level, std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace Platform::Log
