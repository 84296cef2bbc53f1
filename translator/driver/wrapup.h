// End of the run: files closed and the exit status graded from the worst
// message.
#pragma once

namespace zolt {

// The exit status: 64 a fatal message during output, 32 a unit abandoned,
// a fatal message counted or a start-up that could not read any input, 16
// a syntax error in the last unit or counted in the run, else 0.
int exitStatus();

// Closes the output file, the listing, the generated-file list and the
// echo store's scratch file.
void closeWrapupFiles();

// Closes the files and ends the process with the exit status; flag is not
// used.
[[noreturn]] void WRAPUP(int flag = 0);

// Ends the process: a code of 0 or more is the status, a negative code
// makes it computed (exitStatus).
[[noreturn]] void WRAPEX(int code);

// How WRAPEX ends the process with the status, standard output flushed:
// std::exit, unless the executable's main puts another in its place.
extern void (*endProcess)(int status);

// Adds 1 to the run's fatal total.
void WRAPNF();

}  // namespace zolt
