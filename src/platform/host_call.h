#pragma once

#include <cfenv>
#include <exception>

// What a call from the host needs of the operating system, texts aside.
namespace kzr {

/// Ends the call with the failure, in the form that any host of this system can catch. On Windows nothing is unwound
/// on the way: the callers must have nothing left to destroy.
[[noreturn]] void LancarAoHost(std::exception_ptr&& falha);

/// Sets the floating-point unit to its defaults while it lives. Some hosts have it trap on a division by zero or an
/// invalid operation, which is how libxml2 and printer drivers make their infinities.
class TPontoFlutuantePadrao {
public:
    TPontoFlutuantePadrao() {
        std::fegetenv(&doHost_);
        std::fesetenv(FE_DFL_ENV);
    }
    ~TPontoFlutuantePadrao() { std::fesetenv(&doHost_); }
    TPontoFlutuantePadrao(const TPontoFlutuantePadrao&) = delete;
    TPontoFlutuantePadrao& operator=(const TPontoFlutuantePadrao&) = delete;

private:
    std::fenv_t doHost_{};
};

}  // namespace kzr
