#pragma once

namespace zolt {

// Exit statuses.
inline constexpr int EXIT_CLEAN = 0;
inline constexpr int EXIT_SYNTAX = 16;  // syntax or semantic errors
inline constexpr int EXIT_FATAL = 32;   // a fatal message stopped the run

// Runs the translator over the command line; returns the exit status.
int MAINPG(int argc, char** argv);

}  // namespace zolt
