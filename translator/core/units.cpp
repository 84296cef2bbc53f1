#include "core/units.h"

namespace zolt {

OutUnit TERMINAL;
OutUnit LSTUNIT;

OutUnit::~OutUnit() { close(); }

void OutUnit::toStdout() {
    close();
    kind_ = Kind::Stdout;
    file_ = stdout;
}

bool OutUnit::toFile(const std::string& path) { return openFile(path, "w"); }

bool OutUnit::toFileKeeping(const std::string& path) { return openFile(path, "a"); }

bool OutUnit::openFile(std::string path, const char* mode) {
    close();
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (f == nullptr) return false;
    kind_ = Kind::File;
    file_ = f;
    path_ = path;
    return true;
}

void OutUnit::toMemory() {
    close();
    kind_ = Kind::Memory;
    memory_.clear();
}

void OutUnit::close() {
    if (kind_ == Kind::File && file_ != nullptr) std::fclose(file_);
    if (kind_ == Kind::Stdout) std::fflush(stdout);
    kind_ = Kind::Closed;
    file_ = nullptr;
    path_.clear();
    failAt_ = 0;
}

bool OutUnit::line(std::string_view text) {
    if (failAt_ > 0 && --failAt_ == 0) return false;
    switch (kind_) {
    case Kind::Closed:
        return false;
    case Kind::Memory:
        memory_.append(text);
        memory_.push_back('\n');
        return true;
    case Kind::Stdout:
    case Kind::File:
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
            return false;
        return std::fputc('\n', file_) != EOF;
    }
    return false;
}

void OutUnit::flush() {
    if (file_ != nullptr) std::fflush(file_);
}

void resetUnits() {
    TERMINAL.toStdout();
    LSTUNIT.toStdout();
}

std::string padRight(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string alignRight(std::string_view s, std::size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

std::string intField(long long value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() > width) return std::string(width, '*');
    return alignRight(digits, width);
}

}  // namespace zolt
