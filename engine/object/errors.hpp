/*
 * Exceptions under one base, so a single catch of RuntimeError takes them all, each handing its
 * finished message to std::runtime_error. The two argument errors also keep the parameter's name
 * apart from the text.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The platform's run-time errors. Game code never catches them; the frame loop logs them.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NullReferenceError : public RuntimeError {
public:
    // The default text serves a bare throw; Ref and Unbox pass their own.
    explicit NullReferenceError(const std::string& what = "Object reference not set to an instance")
        : RuntimeError(what) {}
};

class IndexError : public RuntimeError {
public:
    explicit IndexError(const std::string& what = "Index was outside the bounds of the list")
        : RuntimeError(what) {}
};

class InvalidCastError : public RuntimeError {
public:
    explicit InvalidCastError(const std::string& what = "Specified cast is not valid")
        : RuntimeError(what) {}
};

class ArgumentNullError : public RuntimeError {
public:
    // For the parameter "target" the message reads: Value cannot be null. (Parameter 'target')
    explicit ArgumentNullError(const std::string& param)
        : RuntimeError("Value cannot be null. (Parameter '" + param + "')"), paramName(param) {}
    std::string paramName;
};

class ArgumentError : public RuntimeError {
public:
    // "Too long" with "name" gives: Too long (Parameter 'name')
    ArgumentError(const std::string& message, const std::string& param)
        : RuntimeError(message + " (Parameter '" + param + "')"), paramName(param) {}
    std::string paramName;
};

}  // namespace engine
