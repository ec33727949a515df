#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace platform {

// Nothing thrown by the framework may cross Qt: every entry point of the
// window host that calls the framework runs the call through GuardedCall,
// which catches whatever is thrown and hands it to the failure sink.

// Receives a failure caught at a host entry point (where: a short name of
// the entry point). The default sink writes the failure to standard error;
// the run loop installs its own to rethrow the failure inside its pass.
using CallbackFailureSink = void (*)(std::exception_ptr failure, const char* where);
void SetCallbackFailureSink(CallbackFailureSink sink);   // null: standard error
CallbackFailureSink GetCallbackFailureSink();

// The default report: one line on standard error naming the entry point and
// the failure.
void WriteCallbackFailure(std::exception_ptr failure, const char* where);

// A code as text: 'abcd' when all four bytes are printable, else the number.
std::string CodeText(std::int32_t code);

void ReportCallbackFailure(std::exception_ptr failure, const char* where);

template <typename Call>
void GuardedCall(const char* where, Call&& call) noexcept
{
    try {
        call();
    } catch (...) {
        ReportCallbackFailure(std::current_exception(), where);
    }
}

} // namespace platform
