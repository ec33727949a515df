#include <cstdio>

// Until the application shell exists the program says what this build holds
// and starts nothing.
int main()
{
    std::puts(
        "Orvanta: the sky windows are not built yet.\n"
        "This build contains the platform core, 8-bit text, length-prefixed strings,\n"
        "dynamic arrays and toolbox numerics; tools/test.sh exercises them.");
    return 1;
}
