// Small interfaces the window implements, and the error the model raises.
#pragma once

#include <stdexcept>
#include <string>

namespace zoltwin {

// A message box: plain helpers show system errors titled "ERROR", class code
// titled "Error".
class IErrorBox {
public:
    virtual ~IErrorBox() = default;
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
};

// An internal inconsistency or a failed file operation that ends a command.
class ZoltwinError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's text for an error number.
std::string SystemErrorText(int err);

}  // namespace zoltwin
