#pragma once

namespace zolt {

// Runs the translator over the command line; returns the exit status.
int MAINPG(int argc, char** argv);

}  // namespace zolt
