#pragma once
// Fixture: the tables read their texts from a fresh folder of this test, and start and end
// unloaded, with the type-to-path map as it was.
#include "config/c_type_name.hpp"
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace ConfigTest {

inline void UnInitAllTables() {
    Cfg::C::CAllPlayer::UnInit();
    Cfg::C::CItem::UnInit();
    Cfg::C::CKnowledge::UnInit();
    Cfg::C::CMagic::UnInit();
    Cfg::C::CPain::UnInit();
    Cfg::C::CProp::UnInit();
    Cfg::C::CQERURecruit::UnInit();
}

class TableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("quillmoor-config-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        savedTns_ = *Cfg::H::CTypeName::Tns();
        Cfg::H::TableTexts::SetFolder(folder_);
        UnInitAllTables();
    }

    void TearDown() override {
        UnInitAllTables();
        Cfg::H::TableTexts::SetFolder({});
        Cfg::H::CTypeName::SetTns(savedTns_);
        std::filesystem::remove_all(folder_);
    }

    /// Writes the table text of resource `name` ("ItemCfg") byte for byte.
    void Write(std::string_view name, std::string_view text) {
        std::ofstream out(folder_ / (std::string(name) + ".txt"), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    void Remove(std::string_view name) { std::filesystem::remove(folder_ / (std::string(name) + ".txt")); }

    std::filesystem::path folder_;
    Cfg::H::CTypeName::TypePaths savedTns_;
    Platform::Log::Capture quiet_;  // loads log a line per row; a test's own capture nests inside
};

}  // namespace ConfigTest
