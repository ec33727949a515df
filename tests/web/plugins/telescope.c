/* telescope.plug: a sample plug-in that takes the telescope role and drives
   a mount over TCP with a line protocol of its own.

   The protocol. The plug-in connects to host:port, taken from the
   environment variable ORVANTA_TELESCOPE when it is set (default
   127.0.0.1:4030), and sends one command per line; the mount answers each
   with one line. Angles are degrees with 6 decimals, right ascension from 0
   to 360.

     POS?                      -> POS <ra> <dec>   where the mount points
     GOTO <ra> <dec>           -> OK               slew there
     SYNC <ra> <dec>           -> OK               the mount points there now
     SITE <lat> <lon> <elev>   -> OK               the observer's latitude
                                                   and longitude in degrees
                                                   as the program keeps them,
                                                   elevation in metres
     TIME <jd>                 -> OK               Julian day (UT)
     STOP                      -> OK               stop moving

   A command the mount cannot carry out is answered "ERR <text>". Every
   exchange must end within 300 ms; one that does not, or a lost
   connection, closes the connection.

   The Telescope menu: "Open Connection" while closed; "Close Connection",
   "Update Time", "Update Location", "Follow Telescope", "Slew to Current
   Gaze" and "Sync to Current Gaze" while open; "Follow Telescope" carries a
   check mark while the view follows the mount; "Configure..." is always
   there and reads the address again. While following, idle calls ask where
   the mount points at most every half second and have the host centre the
   front view there. */

#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "skydata/ports/plug_in_interface.h"

enum {
    kExchangeMilliseconds = 300,
    kFollowTicks = 30, /* half a second of the host's 60 ticks */
    kLongestAnswer = 128,
    kCmdConfigure = 8200,
    kCmdUpdateTime = 8201,
    kCmdUpdateLocation = 8202,
    kCmdOpenConnection = 8203,
    kCmdCloseConnection = 8204,
    kCmdFollow = 8205,
    kCmdSlew = 8206,
    kCmdSync = 8207
};

static const char kDefaultAddress[] = "127.0.0.1:4030";
static const double kDegreesPerRadian = 57.295779513082320876798;

static char gHost[128];
static char gPort[16];
static int gSocket = -1;
static int gFollowing = 0;
static int gPolled = 0;
static uint32_t gLastPoll = 0;
static PlugInAimRequest gAim;

static void ReadAddress(void)
{
    const char *address = getenv("ORVANTA_TELESCOPE");
    if (address == NULL || *address == '\0') {
        address = kDefaultAddress;
    }
    const char *colon = strrchr(address, ':');
    size_t hostLength = colon != NULL ? (size_t)(colon - address) : 0;
    if (colon == NULL || hostLength == 0 || hostLength >= sizeof gHost || strlen(colon + 1) == 0
        || strlen(colon + 1) >= sizeof gPort) {
        fprintf(stderr, "telescope.plug: \"%s\" is not host:port; using %s\n", address, kDefaultAddress);
        address = kDefaultAddress;
        colon = strrchr(address, ':');
        hostLength = (size_t)(colon - address);
    }
    memcpy(gHost, address, hostLength);
    gHost[hostLength] = '\0';
    snprintf(gPort, sizeof gPort, "%s", colon + 1);
}

static long MillisecondsSince(const struct timespec *start)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)(now.tv_sec - start->tv_sec) * 1000 + (now.tv_nsec - start->tv_nsec) / 1000000;
}

static void CloseConnection(void)
{
    if (gSocket >= 0) {
        close(gSocket);
    }
    gSocket = -1;
    gFollowing = 0;
}

/* Waits for the socket until the exchange's time is up; 1 when ready. */
static int WaitFor(short events, const struct timespec *start)
{
    for (;;) {
        const long left = kExchangeMilliseconds - MillisecondsSince(start);
        if (left <= 0) {
            return 0;
        }
        struct pollfd waiting = {gSocket, events, 0};
        const int ready = poll(&waiting, 1, (int)left);
        if (ready > 0) {
            return (waiting.revents & (events | POLLHUP | POLLERR)) != 0;
        }
        if (ready < 0 && errno != EINTR) {
            return 0;
        }
    }
}

static int TryConnect(const struct addrinfo *address, const struct timespec *start)
{
    gSocket = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
    if (gSocket < 0) {
        return 0;
    }
    fcntl(gSocket, F_SETFD, FD_CLOEXEC);
    fcntl(gSocket, F_SETFL, fcntl(gSocket, F_GETFL) | O_NONBLOCK);
    if (connect(gSocket, address->ai_addr, address->ai_addrlen) != 0) {
        int failure = 0;
        socklen_t length = sizeof failure;
        if (errno != EINPROGRESS || !WaitFor(POLLOUT, start)
            || getsockopt(gSocket, SOL_SOCKET, SO_ERROR, &failure, &length) != 0 || failure != 0) {
            CloseConnection();
            return 0;
        }
    }
    return 1;
}

static void OpenConnection(void)
{
    struct addrinfo hints;
    memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo *found = NULL;
    if (getaddrinfo(gHost, gPort, &hints, &found) != 0) {
        fprintf(stderr, "telescope.plug: cannot find %s:%s\n", gHost, gPort);
        return;
    }
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (const struct addrinfo *address = found; address != NULL && gSocket < 0; address = address->ai_next) {
        TryConnect(address, &start);
    }
    freeaddrinfo(found);
    if (gSocket < 0) {
        fprintf(stderr, "telescope.plug: no telescope answers at %s:%s\n", gHost, gPort);
    }
}

/* Sends one command and reads its one-line answer; 0, with the connection
   closed, when the mount does not answer in time. */
static int Exchange(const char *command, char *answer, size_t answerSize)
{
    if (gSocket < 0) {
        return 0;
    }
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    char line[kLongestAnswer];
    const int lineLength = snprintf(line, sizeof line, "%s\n", command);
    for (int sent = 0; sent < lineLength;) {
        if (!WaitFor(POLLOUT, &start)) {
            CloseConnection();
            return 0;
        }
        const ssize_t now = send(gSocket, line + sent, (size_t)(lineLength - sent), MSG_NOSIGNAL);
        if (now <= 0 && !(now < 0 && (errno == EAGAIN || errno == EINTR))) {
            CloseConnection();
            return 0;
        }
        sent += now > 0 ? (int)now : 0;
    }
    size_t got = 0;
    for (;;) {
        if (got + 1 >= answerSize || !WaitFor(POLLIN, &start)) {
            fprintf(stderr, "telescope.plug: the telescope did not answer \"%s\"\n", command);
            CloseConnection();
            return 0;
        }
        const ssize_t now = recv(gSocket, answer + got, 1, 0);
        if (now == 0 || (now < 0 && errno != EAGAIN && errno != EINTR)) {
            CloseConnection();
            return 0;
        }
        if (now == 1) {
            if (answer[got] == '\n') {
                answer[got] = '\0';
                return 1;
            }
            ++got;
        }
    }
}

/* A command whose answer is OK. */
static void Command(const char *command)
{
    char answer[kLongestAnswer];
    if (Exchange(command, answer, sizeof answer) && strcmp(answer, "OK") != 0) {
        fprintf(stderr, "telescope.plug: \"%s\" answered \"%s\"\n", command, answer);
    }
}

static void SendPosition(const char *verb, const PlugInViewRecord *view)
{
    if (view == NULL) {
        return;
    }
    char command[kLongestAnswer];
    snprintf(command, sizeof command, "%s %.6f %.6f", verb, view->rightAscension * kDegreesPerRadian,
             view->declination * kDegreesPerRadian);
    Command(command);
}

static void CommandStatus(PlugInCommandStatusBlock *status)
{
    const int open = gSocket >= 0;
    switch (status->command) {
    case kCmdConfigure:
        status->enabled = 1;
        break;
    case kCmdOpenConnection:
        status->enabled = (uint8_t)!open;
        break;
    case kCmdFollow:
        status->enabled = (uint8_t)open;
        status->checked = (uint8_t)gFollowing;
        break;
    default:
        status->enabled = (uint8_t)open;
        break;
    }
}

/* While following, at most every half second: where the mount points
   becomes the host's equatorial aim. */
static void Follow(PlugInCallBlock *call)
{
    const uint32_t when = call->event != NULL ? call->event->when : 0;
    if (!gFollowing || (gPolled && when - gLastPoll < kFollowTicks)) {
        return;
    }
    gPolled = 1;
    gLastPoll = when;
    char answer[kLongestAnswer];
    double rightAscension = 0.0;
    double declination = 0.0;
    if (!Exchange("POS?", answer, sizeof answer)
        || sscanf(answer, "POS %lf %lf", &rightAscension, &declination) != 2) {
        return;
    }
    memset(&gAim, 0, sizeof gAim);
    gAim.longitude = rightAscension / kDegreesPerRadian;
    gAim.latitude = declination / kDegreesPerRadian;
    gAim.usePan = 1;
    gAim.pan = 0;
    call->request = kPlugInRequestAimEquatorial;
    call->requestData = &gAim;
}

static void Initialise(PlugInInitBlock *init)
{
    static const char kMenuText[] = "Telescope Sample";
    init->version = kPlugInInterfaceVersion;
    init->wantsIdle = 1;
    init->claimsTelescope = 1;
    init->menuText[0] = (uint8_t)(sizeof kMenuText - 1);
    memcpy(init->menuText + 1, kMenuText, sizeof kMenuText - 1);
    ReadAddress();
}

ORVANTA_PLUG_IN_EXPORT int32_t DoOperation(int32_t selector, void *block)
{
    char command[kLongestAnswer];
    switch (selector) {
    case kPlugInInitialise:
        Initialise((PlugInInitBlock *)block);
        break;
    case kPlugInShutDown:
        CloseConnection();
        break;
    case kPlugInIdle:
        Follow((PlugInCallBlock *)block);
        break;
    case kPlugInTelescopeStatus:
        CommandStatus((PlugInCommandStatusBlock *)block);
        break;
    case kPlugInTelescopeConfigure:
        ReadAddress();
        break;
    case kPlugInTelescopeTime:
        snprintf(command, sizeof command, "TIME %.6f", *(const double *)block);
        Command(command);
        break;
    case kPlugInTelescopeLocation: {
        const PlugInLocationRequest *site = (const PlugInLocationRequest *)block;
        snprintf(command, sizeof command, "SITE %.6f %.6f %.1f", site->latitude * kDegreesPerRadian,
                 site->longitude * kDegreesPerRadian, site->elevation);
        Command(command);
        break;
    }
    case kPlugInTelescopeOpen:
        if (gSocket < 0) {
            OpenConnection();
        }
        break;
    case kPlugInTelescopeClose:
        if (gSocket >= 0) {
            Command("STOP");
        }
        CloseConnection();
        break;
    case kPlugInTelescopeFollow:
        gFollowing = gSocket >= 0 && !gFollowing;
        gPolled = 0;
        break;
    case kPlugInTelescopeSlew:
        SendPosition("GOTO", (const PlugInViewRecord *)block);
        break;
    case kPlugInTelescopeSync:
        SendPosition("SYNC", (const PlugInViewRecord *)block);
        break;
    default:
        break;
    }
    return 0;
}
