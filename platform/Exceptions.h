// The runtime exception that the streams' errors derive from and handlers annotate.
#pragma once
#include <stdexcept>
#include <string>

namespace plat {

// The framework's runtime exception: its Message may be added to by a
// handler that catches it and raises the same object again.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message) : std::runtime_error(message), Message(message) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

} // namespace plat
