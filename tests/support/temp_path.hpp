#pragma once
// CTest runs test cases as parallel processes, so every scratch file or folder is named after
// the process and the running test: two cases never share one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace TestSupport {

/// "<temp>/quillmoor-<tag>-<pid>-<suite>-<test>"; nothing is created.
inline std::filesystem::path UniqueTempPath(std::string_view tag) {
    std::string name = "quillmoor-" + std::string(tag) + "-" + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace TestSupport
