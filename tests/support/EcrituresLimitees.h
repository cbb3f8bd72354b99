#pragma once

#include <csignal>
#include <sys/resource.h>

// For its lifetime, no file of this process can grow beyond a few bytes:
// every write of a whole document fails as on a full disk, also as root
// (where permissions refuse nothing). The signal of a write past the limit
// is ignored, so that the write itself reports the failure.
class EcrituresLimitees
{
public:
    explicit EcrituresLimitees(rlim_t octets = 64)
    {
        getrlimit(RLIMIT_FSIZE, &m_avant);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{octets, m_avant.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~EcrituresLimitees()
    {
        setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signal);
    }
    EcrituresLimitees(const EcrituresLimitees&) = delete;
    EcrituresLimitees& operator=(const EcrituresLimitees&) = delete;

private:
    rlimit m_avant{};
    void (*m_signal)(int) = nullptr;
};
