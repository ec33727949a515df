// telescope-sim: a simulated telescope for trying telescope.plug by hand.
// It listens on 127.0.0.1 at the port given (default 4030, the plug-in's
// default address) and prints every line it gets with its answer, until
// interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "tests/web/plugins/telescope_sim.h"

namespace {

volatile std::sig_atomic_t gSimulatorStop = 0;

void StopSimulator(int)
{
    gSimulatorStop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    const long port = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 4030;
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: telescope-sim [port]\n");
        return 2;
    }
    std::signal(SIGINT, StopSimulator);
    std::signal(SIGTERM, StopSimulator);
    TelescopeSimulator simulator(static_cast<std::uint16_t>(port));
    if (simulator.Port() == 0) {
        std::perror("telescope-sim: cannot listen");
        return 1;
    }
    simulator.SetEcho(true);
    std::printf("telescope-sim: listening on 127.0.0.1:%u\n", simulator.Port());
    std::fflush(stdout);
    while (gSimulatorStop == 0) {
        ::pause();
    }
    return 0;
}
