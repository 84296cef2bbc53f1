// Runs a switch text through the parser and reports which option words it
// changed, for table-driven tests.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "driver/options.h"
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

}  // namespace zolt::test
