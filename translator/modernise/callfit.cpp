/*
 * Decides whether the calls in a unit suit the interface file generated for their callee.
 * callsFitFile asks interfaceFileDummies for the dummies, which are read back from the file's
 * text, asks unitCallsOf for the argument shapes of the calls, and lets callsFit compare the two
 * position by position. The gathered calls and the answers live in unitCalls, keyed by symbol
 * number, so callFitUnitStart has to run before each new unit. The dummies read from files and the
 * calls noted ahead are held in RUNU and outlive the unit.
 */
#include "modernise/callfit.h"

#include <map>

#include "core/asciicase.h"
#include "core/symtab.h"
#include "core/units.h"
#include "modernise/intfcheck.h"
#include "modernise/rununits.h"
#include "source/textio.h"

namespace zolt {

namespace {

// The calls of the current unit by callee symbol; built on first use.
struct UnitCalls {
    // A flag of its own, so that a unit without calls is not walked again at each question.
    bool built = false;
    std::map<int, CallList> bySymbol;
    // The key is the callee alone: within a unit, a second question with another file name gets
    // the first answer.
    std::map<int, bool> fitsFile;  // the answer of callsFitFile by callee
};

UnitCalls unitCalls;


// An Element fits both scalar and array dummies, since sequence association lets an array start at
// it. A Value is refused by arrays and by a written scalar but accepted by a plain Scalar.
// Character and Other are never refused.
bool argumentFits(ArgShape a, DummyShape d) {
    switch (d) {
        case DummyShape::Array:
        case DummyShape::ArrayWritten: return a != ArgShape::Scalar && a != ArgShape::Value;
        case DummyShape::Scalar: return a != ArgShape::Array;
        case DummyShape::ScalarWritten: return a != ArgShape::Array && a != ArgShape::Value;
        case DummyShape::Other: return true;
    }
    return true;
}

// The statements of a generated file: continuation lines joined (free form
// "&", fixed form a mark in column 6), comment lines dropped, upper case.
std::vector<std::string> statements(const std::string& text) {
    std::vector<std::string> out;
    bool open = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Without this a carriage return would hide a trailing "&" from the continuation test
        // below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        // A skipped line leaves open as it is, so a comment between two continued lines does not
        // break the join.
        if (first == std::string::npos || line[first] == '!') continue;
        if (first == 0 && (line[0] == 'C' || line[0] == 'c' || line[0] == '*')) continue;
        // Index 5 is column 6. Five blanks and then a mark other than "0" continue the statement
        // before; "0" there begins a new one.
        const bool fixedContinuation = line.size() > 5 && first == 5 && line[5] != '0';
        std::string body = line.substr(first);
        if (fixedContinuation) body = line.substr(6);
        if (!body.empty() && body.front() == '&') body.erase(0, 1);
        const bool more = !body.empty() && body.back() == '&';
        if (more) body.pop_back();
        // A continuation with no statement before it becomes a statement itself, which keeps
        // out.back() off an empty vector.
        if ((open || fixedContinuation) && !out.empty()) out.back() += upperAscii(body);
        else out.push_back(upperAscii(body));
        open = more;
    }
    return out;
}

// Removing the blanks lets one search text match each spacing: "INTENT (IN OUT)" becomes
// "INTENT(INOUT)".
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}

// The dummies of an interface file as read from it.
bool readInterfaceDummies(const std::string& file, std::vector<DummyShape>& dummies) {
    dummies.clear();
    std::string text;
    if (!readWholeFile(file, text)) return false;
    std::vector<std::string> names;
    bool heading = false;
    std::map<std::string, DummyShape> declared;
    for (const std::string& st : statements(text)) {
        const std::string flat = squeezed(st);
        if (!heading) {
            const std::size_t sub = flat.find("SUBROUTINE"), fun = flat.find("FUNCTION");
            // "END SUBROUTINE" contains the keyword too, so statements beginning with END are
            // ruled out as headings.
            if (flat.starts_with("END") || (sub == std::string::npos && fun == std::string::npos)) continue;
            heading = true;
            const std::size_t open = flat.find('('), close = flat.rfind(')');
            // A heading without parentheses still counts: names stays empty and the procedure is
            // taken to have no dummies.
            if (open == std::string::npos || close == std::string::npos || close < open) continue;
            std::string list = flat.substr(open + 1, close - open - 1);
            for (std::size_t p = 0; p <= list.size();) {
                std::size_t q = list.find(',', p);
                if (q == std::string::npos) q = list.size();
                // Empty pieces are left out, so "()" yields no name rather than one empty name.
                if (q > p) names.push_back(list.substr(p, q - p));
                p = q + 1;
            }
            continue;
        }
        if (flat.starts_with("END")) break;
        if (flat.starts_with("EXTERNAL")) {
            declared[flat.substr(8)] = DummyShape::Other;
            continue;
        }
        const std::size_t colons = flat.find("::");
        if (colons == std::string::npos) continue;
        // The whole text after "::" is one key. A declaration of several names would match none of
        // them, and each would then count as Other, unchecked.
        const std::string attributes = flat.substr(0, colons), name = flat.substr(colons + 2);
        const bool array = attributes.find("DIMENSION") != std::string::npos;
        const bool written = attributes.find("INTENT(OUT)") != std::string::npos ||
                             attributes.find("INTENT(INOUT)") != std::string::npos;
        declared[name] = attributes.find("EXTERNAL") != std::string::npos ? DummyShape::Other
                                                                           : dummyShape(array, written);
    }
    if (!heading) return false;
    for (const std::string& n : names) {
        const auto it = declared.find(n);
        // An alternate return or an undeclared name keeps its position as Other, because callsFit
        // compares the number of arguments first.
        dummies.push_back(n == "*" || it == declared.end() ? DummyShape::Other : it->second);
    }
    return true;
}

}  // namespace

DummyShape dummyShape(bool array, bool written) {
    if (array) return written ? DummyShape::ArrayWritten : DummyShape::Array;
    return written ? DummyShape::ScalarWritten : DummyShape::Scalar;
}

// Also drops the remembered answers, and ends the life of references that unitCallsOf returned.
void callFitUnitStart() { unitCalls = UnitCalls{}; }

const CallList& unitCallsOf(int s) {
    if (!unitCalls.built) {
        unitCalls.built = true;
        forEachCall([](int callee, const std::vector<int>& args) {
            std::vector<ArgShape> shapes;
            shapes.reserve(args.size());
            for (int node : args) shapes.push_back(argumentShape(node));
            unitCalls.bySymbol[callee].push_back(std::move(shapes));
        }, true);
    }
    // Static, so that the reference returned for a symbol without calls stays valid.
    static const CallList none;
    const auto it = unitCalls.bySymbol.find(s);
    return it == unitCalls.bySymbol.end() ? none : it->second;
}

// An empty call list fits everything. Two arguments against three dummies fail on the count before
// any shape is looked at.
bool callsFit(const CallList& calls, const std::vector<DummyShape>& dummies) {
    for (const std::vector<ArgShape>& call : calls) {
        if (call.size() != dummies.size()) return false;
        for (std::size_t k = 0; k < call.size(); ++k)
            if (!argumentFits(call[k], dummies[k])) return false;
    }
    return true;
}

bool interfaceFileDummies(const std::string& file, std::vector<DummyShape>& dummies) {
    // A file is read once while its status stands: a file this run writes
    // or removes is asked about, and read, again.
    const std::uint64_t asked = statPath(file).asked;
    RunUnits::ReadInterface& known = RUNU.interfaceFiles[file];
    // An asked value of 0 leads to a read each time, even when the entry holds 0 as well.
    if (known.asked != asked || asked == 0) {
        known.asked = asked;
        known.body = readInterfaceDummies(file, known.dummies);
    }
    // When the result is false this list is empty, since the reader fills it only after finding a
    // heading.
    dummies = known.dummies;
    return known.body;
}

bool callsFitFile(int s, const std::string& file) {
    const auto known = unitCalls.fitsFile.find(s);
    if (known != unitCalls.fitsFile.end()) return known->second;
    std::vector<DummyShape> dummies;
    // A file without an interface body refuses nothing, and in that case the unit's calls are not
    // even gathered.
    const bool fits = !interfaceFileDummies(file, dummies) || callsFit(unitCallsOf(s), dummies);
    unitCalls.fitsFile[s] = fits;
    return fits;
}

// Calls are appended, so repeated notes add up. The argument must not be the list stored under the
// same name, because a vector cannot insert its own range into itself.
void noteCallsAhead(const std::string& name, const CallList& calls) {
    CallList& all = RUNU.callsAhead[upperAscii(name)];
    all.insert(all.end(), calls.begin(), calls.end());
}

const CallList& callsAhead(const std::string& name) {
    static const CallList none;
    const auto it = RUNU.callsAhead.find(upperAscii(name));
    return it == RUNU.callsAhead.end() ? none : it->second;
}

}  // namespace zolt
