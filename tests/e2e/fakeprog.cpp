// A stand-in program for testing the end-to-end harness itself: prints a
// banner line with the current date and time, its arguments, copies each
// argument that names a readable file to <name>.out, and exits with the
// status given by an argument "exit=N". "rm=NAME" removes a file,
// "env=NAME" prints the value of an environment variable.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S  %m/%d/%y  ", std::localtime(&now));
    std::cout << " FAKE BANNER " << stamp << "PAGE 1\n";
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::cout << " arg " << i << ": " << a << "\n";
        if (a.rfind("exit=", 0) == 0) {
            status = std::atoi(a.c_str() + 5);
            continue;
        }
        if (a.rfind("rm=", 0) == 0) {
            std::remove(a.c_str() + 3);
            continue;
        }
        if (a.rfind("env=", 0) == 0) {
            const char* v = std::getenv(a.c_str() + 4);
            std::cout << " env " << a.substr(4) << "=" << (v != nullptr ? v : "(unset)") << "\n";
            continue;
        }
        if (a.rfind("err=", 0) == 0) {
            std::cerr << a.substr(4) << "\n";
            continue;
        }
        std::ifstream in(a);
        if (!in) continue;
        std::ofstream out(a + ".out");
        out << " copied " << stamp << "\n" << in.rdbuf();
    }
    return status;
}
