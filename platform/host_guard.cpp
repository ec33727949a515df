/*
 * Turns failures caught at callback entry points into a report, through an installed sink or, with
 * none, one line on standard error. GuardedCall in the header feeds ReportCallbackFailure, which
 * picks the way.
 */
#include "platform/host_guard.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/code_exception.h"

namespace platform {

namespace {

CallbackFailureSink& Sink()
{
    static CallbackFailureSink sink = nullptr;
    return sink;
}

} // namespace

// 0x61626364 gives 'abcd'; -50 is 0xFFFFFFCE, whose first byte is unprintable, so it gives -50 as
// a number.
std::string CodeText(std::int32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>((static_cast<std::uint32_t>(code) >> shift) & 0xFF);
        if (byte < 0x20 || byte > 0x7E) {
            return std::to_string(code);
        }
        text += static_cast<char>(byte);
    }
    return "'" + text + "'";
}

void WriteCallbackFailure(std::exception_ptr failure, const char* where)
{
    // This text stays when the thrown object is neither a CodeException nor a std::exception.
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(failure);
    } catch (const CodeException& error) {
        what = "error " + CodeText(error.Code());
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    std::fprintf(stderr, "Orvanta: %s failed: %s\n", where, what.c_str());
}

void SetCallbackFailureSink(CallbackFailureSink sink)
{
    Sink() = sink;
}

CallbackFailureSink GetCallbackFailureSink()
{
    return Sink();
}

void ReportCallbackFailure(std::exception_ptr failure, const char* where)
{
    // GuardedCall is noexcept, so anything a sink throws must be caught here or it would end the
    // program.
    try {
        if (Sink() != nullptr) {
            Sink()(failure, where);
        } else {
            WriteCallbackFailure(failure, where);
        }
    } catch (...) {
        std::fprintf(stderr, "Orvanta: %s failed, and its report failed too\n", where);
    }
}

} // namespace platform
