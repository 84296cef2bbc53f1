// Calls that an interface file would reject although the compiled original
// accepts them: a scalar passed to an array dummy, a whole array passed to
// a scalar dummy, a constant or expression passed to a dummy of INTENT(OUT)
// or INTENT(INOUT) that the callee sets only on a path the call does not
// take, or another number of arguments (Fortran 77 sequence association
// and common practice). A callee called so gets no checked
// interface in that caller, and a unit whose earlier callers in the run
// called it so writes its interface file without a body.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zolt {

enum class ArgShape : std::uint8_t {
    Scalar,     // a scalar variable that is no array element
    Value,      // a constant, an expression or an active DO index: nothing the callee may set
    Element,    // an array element or a substring of one
    Array,      // an array-valued argument
    Character,  // a CHARACTER scalar: sequence association reaches arrays
    Other,      // a procedure name, an alternate return, anything not checked
};

// Written: declared INTENT(OUT) or INTENT(INOUT).
enum class DummyShape : std::uint8_t { Scalar, Array, ScalarWritten, ArrayWritten, Other };

using CallList = std::vector<std::vector<ArgShape>>;

// The shape of a dummy of the given rank and intent.
DummyShape dummyShape(bool array, bool written);

// Per-unit reset of the calls gathered from the unit.
void callFitUnitStart();

// The calls of procedure symbol s in the current unit, gathered once per unit.
const CallList& unitCallsOf(int s);

// Every call of procedure symbol s in the current unit fits the dummies of
// its existing interface file (decided once per unit).
bool callsFitFile(int s, const std::string& file);

// Every call fits a procedure of these dummies.
bool callsFit(const CallList& calls, const std::vector<DummyShape>& dummies);

// The dummies of an interface file this translator wrote; false when the
// file holds no interface body (then nothing is checked).
bool interfaceFileDummies(const std::string& file, std::vector<DummyShape>& dummies);

// Calls of the run that met a procedure before its unit was translated,
// by upper-case name.

// Adds calls to those noted under name.
void noteCallsAhead(const std::string& name, const CallList& calls);
// The calls noted under name; none when there are none.
const CallList& callsAhead(const std::string& name);

}  // namespace zolt
