// Test fixture: a clean process state, with the terminal and the listing
// collected in memory.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/reset.h"
#include "core/units.h"

namespace zolt::test {

class ZoltTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        TERMINAL.toMemory();
        LSTUNIT.toMemory();
    }
    void TearDown() override { resetProcessState(); }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    static std::vector<std::string> listing() { return lines(LSTUNIT.text()); }
    static std::vector<std::string> terminal() { return lines(TERMINAL.text()); }
};

}  // namespace zolt::test
