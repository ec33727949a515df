#pragma once

// The pixel engine's start-up call: installs the sky pen and the makers of
// offscreen images and body textures for the lower layers, which reach them
// through their ports, and builds the shared sphere-grid tables. The shutdown
// call removes the services again (the tables stay).
void InitGraphicsServices();
void ShutdownGraphicsServices();

// Installs the services for its lifetime (tests and tools).
class ScopedGraphicsServices {
public:
    ScopedGraphicsServices() { InitGraphicsServices(); }
    ~ScopedGraphicsServices() { ShutdownGraphicsServices(); }
    ScopedGraphicsServices(const ScopedGraphicsServices&) = delete;
    ScopedGraphicsServices& operator=(const ScopedGraphicsServices&) = delete;
};
