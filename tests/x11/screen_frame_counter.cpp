// Counts the frames a window shows on the screen: reads a rectangle of the
// window from the X server again and again for a number of seconds and
// notes each time its pixels differ from the last reading. Prints
//   frames N over S s: F frames per second
// counted from the first change to the last (0 frames per second when the
// rectangle changed less than twice), so that a check can record how fast
// a drag redraws the window. Readings take well under a millisecond, far
// less than a frame at any rate a screen shows.
//
// Usage: screen_frame_counter WINDOW_ID X Y WIDTH HEIGHT SECONDS

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The pause between two readings.
constexpr std::chrono::microseconds kReadingPause {500};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// FNV-1a of the rectangle's pixels, or nothing when the server refused.
std::optional<std::uint64_t> ReadRectangle(xcb_connection_t* connection, xcb_window_t window, std::int16_t x,
                                           std::int16_t y, std::uint16_t width, std::uint16_t height)
{
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, width, height, ~0u);
    const std::unique_ptr<xcb_get_image_reply_t, FreeReply> reply(xcb_get_image_reply(connection, cookie, nullptr));
    if (reply == nullptr) {
        return std::nullopt;
    }
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    const int length = xcb_get_image_data_length(reply.get());
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < length; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: screen_frame_counter WINDOW_ID X Y WIDTH HEIGHT SECONDS\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const auto x = static_cast<std::int16_t>(std::atoi(argv[2]));
    const auto y = static_cast<std::int16_t>(std::atoi(argv[3]));
    const auto width = static_cast<std::uint16_t>(std::atoi(argv[4]));
    const auto height = static_cast<std::uint16_t>(std::atoi(argv[5]));
    const std::chrono::duration<double> length(std::atof(argv[6]));

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "screen_frame_counter: no X server\n");
        xcb_disconnect(connection);
        return 2;
    }
    std::optional<std::uint64_t> last = ReadRectangle(connection, window, x, y, width, height);
    if (!last) {
        std::fprintf(stderr, "screen_frame_counter: the window 0x%x cannot be read\n", window);
        xcb_disconnect(connection);
        return 2;
    }
    std::printf("counting\n");
    std::fflush(stdout);
    std::vector<Clock::time_point> changes;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(length);
    while (Clock::now() < end) {
        const std::optional<std::uint64_t> now = ReadRectangle(connection, window, x, y, width, height);
        if (now && *now != *last) {
            changes.push_back(Clock::now());
            last = now;
        }
        std::this_thread::sleep_for(kReadingPause);
    }
    xcb_disconnect(connection);

    const double seconds =
        changes.size() < 2 ? 0.0 : std::chrono::duration<double>(changes.back() - changes.front()).count();
    const double rate = seconds > 0.0 ? static_cast<double>(changes.size() - 1) / seconds : 0.0;
    std::printf("frames %zu over %.2f s: %.1f frames per second\n", changes.size(), seconds, rate);
    return 0;
}
