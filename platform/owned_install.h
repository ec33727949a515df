#pragma once

#include "platform/installed.h"

namespace platform {

// An implementation that the object makes and installs as its service for
// its life. The same kind of implementation can instead be made once and
// installed for the rest of the run.
template <typename Service, typename Implementation>
class OwnedInstall {
public:
    Implementation& Get() { return implementation_; }

    static void InstallForTheRun()
    {
        static Implementation implementation;
        Installed<Service>::Install(&implementation);
    }

private:
    Implementation implementation_;
    ScopedInstall<Service> installed_ {&implementation_};
};

// Several owned implementations (OwnedInstall), made and installed in the
// order listed for the life of the object and removed in the reverse
// order; or all installed for the rest of the run.
template <typename... Installs>
class OwnedInstalls : private Installs... {
public:
    static void InstallForTheRun() { (Installs::InstallForTheRun(), ...); }
};

} // namespace platform
