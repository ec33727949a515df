#pragma once

// What the background layer adds: its options 'BaOp'.
void RegisterBackgroundFamily();
