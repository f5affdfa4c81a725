#pragma once

#include <thread>

namespace duvuved {

// Reads the system's font configuration and font list on a thread of its own while the
// application object is being set up, so the first text the window measures does not wait for
// it (it is the largest single cost before the first frame). Without fontconfig it does
// nothing. Qt later finds the configuration already loaded.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Returns once the configuration is loaded; call it before the first widget is shown.
    void wait();

private:
    std::thread m_thread;
};

} // namespace duvuved
