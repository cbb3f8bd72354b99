/*
 * Keeps the launch overlay's target values; the constructor reads the stored flag before
 * demarrer() sets it, so the timings chosen for this launch do not change midway.
 */
#include "app/EtatSplash.h"

#include "platform/UserDefaults.h"

namespace {
const QString kCleDejaVu = QStringLiteral("splashDejaVu");
}

EtatSplash::EtatSplash(UserDefaults& defaults) : m_defaults(defaults), m_premierLancement(!defaults.boolean(kCleDejaVu))
{}

void EtatSplash::demarrer()
{
    m_scale = 1.0;
    m_contentOpacity = 1.0;
    m_defaults.setBoolean(kCleDejaVu, true);
}

bool EtatSplash::masquer()
{
    if (m_isActive || m_splashOpacity <= 0)
        return false;
    m_splashOpacity = 0;
    return true;
}
