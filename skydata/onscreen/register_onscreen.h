#pragma once

// What the on-screen information layer adds: its options 'InOp' and the
// layout class of their panel 'OpIn'.
void RegisterOnscreenInfoFamily();
