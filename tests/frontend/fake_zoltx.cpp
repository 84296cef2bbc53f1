// A stand-in for the translator in the run tests. Its last argument names a
// script, one command a line:
//   print TEXT      TEXT and LF on standard output
//   printcrlf TEXT  TEXT and CR LF
//   err TEXT        TEXT and LF on standard error
//   raw TEXT        TEXT without a line end
//   long N          a line of N "x"
//   sleep MS        waits MS milliseconds
//   pwd             the current directory
//   args            every argument as "arg:<text>"
//   gen NAME        writes NAME and lists it in "<base>.dir"
//   list NAME       lists NAME without writing it
//   nodir           writes no "<base>.dir"
//   linger MS       leaves a child holding the output open for MS ms
//   ignoreterm      ignores SIGTERM from here on
//   exit N          ends with status N
// An argument "-l<name>" makes it write the listing file <name>.
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// One write per line, so a reader never sees half a line from a single command.
static void emit(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(1, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) {
        std::printf("usage: fake_zoltx [options] script\n");
        return 2;
    }
    std::string script = argv[argc - 1];
    std::string name = script.substr(script.rfind('/') == std::string::npos ? 0 : script.rfind('/') + 1);
    std::string base = name.substr(0, name.rfind('.') == std::string::npos ? name.size() : name.rfind('.'));

    for (int i = 1; i < argc - 1; ++i) {
        std::string a = argv[i];
        if (a.size() > 2 && a.compare(0, 2, "-l") == 0) std::ofstream(a.substr(2)) << "listing\n";
    }

    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", script.c_str());
        return 32;
    }
    std::vector<std::string> listed;
    bool writeDir = true;
    int status = 0;
    for (std::string line; std::getline(in, line);) {
        std::string cmd = line.substr(0, line.find(' '));
        std::string arg = line.find(' ') == std::string::npos ? std::string() : line.substr(line.find(' ') + 1);
        if (cmd == "print") emit(arg + "\n");
        else if (cmd == "printcrlf") emit(arg + "\r\n");
        else if (cmd == "err") std::fprintf(stderr, "%s\n", arg.c_str());
        else if (cmd == "raw") emit(arg);
        else if (cmd == "long") emit(std::string(std::strtoul(arg.c_str(), nullptr, 10), 'x') + "\n");
        else if (cmd == "sleep") std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg.c_str())));
        else if (cmd == "pwd") {
            char buf[4096];
            if (getcwd(buf, sizeof buf)) emit(std::string(buf) + "\n");
        } else if (cmd == "args") {
            for (int i = 0; i < argc; ++i) emit(std::string("arg:") + argv[i] + "\n");
        } else if (cmd == "gen") {
            std::ofstream(arg) << "generated\n";
            listed.push_back(arg);
        } else if (cmd == "list") listed.push_back(arg);
        else if (cmd == "nodir") writeDir = false;
        else if (cmd == "linger") {
            if (fork() == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg.c_str())));
                _exit(0);
            }
        } else if (cmd == "ignoreterm") {
            std::signal(SIGTERM, SIG_IGN);
        } else if (cmd == "exit") status = std::atoi(arg.c_str());
    }
    if (writeDir) {
        std::ofstream dir(base + ".dir");
        for (const std::string& l : listed) dir << l << "\n";
    }
    return status;
}
