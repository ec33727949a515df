#pragma once

// Sanitizer settings of every test program: leaks are errors and the first
// report stops the run. Included once, by the program's main.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
