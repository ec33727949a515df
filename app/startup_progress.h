#pragma once

#include <cstdint>
#include <functional>

class LWindow;

// The box of the splash window in which the start-up progress texts are
// drawn, in window coordinates.
inline constexpr std::int16_t kStartupProgressTop = 254;
inline constexpr std::int16_t kStartupProgressLeft = 316;
inline constexpr std::int16_t kStartupProgressBottom = 275;
inline constexpr std::int16_t kStartupProgressRight = 446;

// Called with every progress step the start-up reports, splash window or
// not, after the step was drawn; null in the program. Tests and the benchmark record the steps.
inline std::function<void(std::int16_t step)> gStartupProgressObserver;

// Reports start-up progress step (an item of the progress texts): when
// there is a splash window, draws the text right-aligned in the progress box
// of the splash's backing image and lets the screen show it at once (input
// waits until the start-up has finished); then tells the observer, which
// thus sees the step on the screen.
void ShowStartupProgress(std::int16_t step, LWindow* splashWindow);
