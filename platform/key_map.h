#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The keyboard as 128 bits, one per toolbox key code: key code n is down
// when bit n % 8 of byte n / 8 is set.
class KeyMap {
public:
    constexpr KeyMap() = default;

    constexpr bool IsDown(std::uint8_t keyCode) const
    {
        return keyCode < 128 && (bytes_[keyCode / 8] & (1u << (keyCode % 8))) != 0;
    }

    constexpr void SetDown(std::uint8_t keyCode, bool down)
    {
        if (keyCode >= 128) {
            return;
        }
        const auto bit = static_cast<std::uint8_t>(1u << (keyCode % 8));
        if (down) {
            bytes_[keyCode / 8] = static_cast<std::uint8_t>(bytes_[keyCode / 8] | bit);
        } else {
            bytes_[keyCode / 8] = static_cast<std::uint8_t>(bytes_[keyCode / 8] & ~bit);
        }
    }

    constexpr void Clear() { bytes_ = {}; }

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

    friend constexpr bool operator==(const KeyMap&, const KeyMap&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

// Toolbox key codes the program tests by position on the keyboard.
inline constexpr std::uint8_t kKeyCodeA = 0;
inline constexpr std::uint8_t kKeyCodeZ = 6;
inline constexpr std::uint8_t kKeyCode1 = 18;
inline constexpr std::uint8_t kKeyCode2 = 19;
inline constexpr std::uint8_t kKeyCodeLeftArrow = 123;
inline constexpr std::uint8_t kKeyCodeRightArrow = 124;
inline constexpr std::uint8_t kKeyCodeDownArrow = 125;
inline constexpr std::uint8_t kKeyCodeUpArrow = 126;

} // namespace platform
