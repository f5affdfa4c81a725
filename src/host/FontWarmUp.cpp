#include "FontWarmUp.h"

#ifdef DUVUVED_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace duvuved {

FontWarmUp::FontWarmUp()
{
#ifdef DUVUVED_HAVE_FONTCONFIG
    // Loading twice is harmless: fontconfig keeps the first configuration that is complete.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace duvuved
