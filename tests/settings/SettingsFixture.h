// A fresh folder under /tmp per test, removed afterwards, and the log captured meanwhile (by the
// test world, which also resets the process-wide state).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "support/TestWorld.h"

namespace smtest {

class SettingsTest : public TestWorld {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sm-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/saves/settings.db";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::vector<std::string> LinesContaining(const std::string& word) const {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::Captured())
            if (l.find(word) != std::string::npos) out.push_back(l);
        return out;
    }
    static std::string ReadFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::string& file, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Files in the store's folder whose names start with prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
            std::string name = e.path().string();
            // Whole paths are compared, so the prefix must include the folder, as in path +
            // ".damaged-".
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        // Directory order is unspecified; sorting makes the result repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir;
    std::string path;
};

} // namespace smtest
