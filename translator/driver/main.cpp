// zoltx: the translator's entry point.
#include "driver/mainpg.h"

int main(int argc, char** argv) { zolt::MAINPG(argc, argv); }
