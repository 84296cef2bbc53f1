// Runs a switch text through the parser and reports which option words it
// changed, for table-driven tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/options.h"
#include "driver/switches.h"

namespace zolt::test {

using Words = std::map<std::string, std::string>;

struct SwitchRun {
    SwitchMessage message;
    Words changed;     // every word whose value differs afterwards, by name
    std::string text;  // the switch text left behind
    int length = 0;
};

inline Words changedWords(const OptionWords& before, const OptionWords& after) {
    Words out;
    for (const OptionEntry& e : optionRegistry()) {
        std::string now = optionValueText(after, e);
        if (optionValueText(before, e) != now) out[std::string(e.name)] = now;
    }
    return out;
}

inline SwitchRun runSwitches(std::string_view text) {
    OptionWords before = OPT;
    loadSwitchText(text);
    SwitchRun run;
    run.message = readSwitchText();
    run.changed = changedWords(before, OPT);
    run.length = SWT.SWLEN;
    run.text = switchTextPrefix(SWT.SWLEN);
    return run;
}

// A switch text and the words it must change from the defaults.
struct SwitchCase {
    const char* text;
    Words changed;
};

// Each text from the defaults: no message, exactly these words changed.
inline void expectSwitchCases(const std::vector<SwitchCase>& cases) {
    for (const SwitchCase& c : cases) {
        resetOptionWords();
        SwitchRun run = runSwitches(c.text);
        EXPECT_EQ(run.message.number, 0) << c.text << " insert [" << run.message.insert << "]";
        EXPECT_EQ(run.changed, c.changed) << c.text;
    }
}

}  // namespace zolt::test
