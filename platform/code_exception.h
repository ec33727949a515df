#pragma once

#include <cstdint>
#include <exception>

#include "platform/four_cc.h"

namespace platform {

// The one exception type of the system: a signed 32-bit value that is either
// a four-character code or a toolbox error number, sign-extended.
class CodeException : public std::exception {
public:
    explicit CodeException(std::int32_t code) noexcept : code_(code) {}

    std::int32_t Code() const noexcept { return code_; }
    const char* what() const noexcept override { return "Orvanta error code"; }

private:
    std::int32_t code_;
};

// A failure whose alert the user has seen already: whoever catches it
// reports nothing more to the user.
class ToldCodeException : public CodeException {
public:
    using CodeException::CodeException;
};

// Throws a result code: a toolbox error number, sign-extended.
[[noreturn]] inline void ThrowCode(std::int32_t code)
{
    throw CodeException(code);
}

// Throws a four-character code; its bits become the exception's value.
[[noreturn]] inline void ThrowCode(FourCC code)
{
    throw CodeException(static_cast<std::int32_t>(code));
}

// Throws the error number when it is not 0.
inline void ThrowIfError(std::int32_t error)
{
    if (error != 0) {
        throw CodeException(error);
    }
}

// Throws the code when the pointer is null.
template <typename T>
inline void ThrowIfNull(const T* pointer, FourCC code)
{
    if (pointer == nullptr) {
        ThrowCode(code);
    }
}

} // namespace platform
