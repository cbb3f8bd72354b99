/*
 * Keeps the selected identifier in memory, starting from the user default, and passes each
 * assignment on to listeners and then to storage.
 */
#include "model/GiteSelection.h"

#include "platform/UserDefaults.h"

GiteSelection* GiteSelection::fromDefaults(UserDefaults& defaults, QObject* parent)
{
    return new GiteSelection(defaults, defaults.string(kCleDefaults).value_or(kTous), parent);
}

GiteSelection::GiteSelection(UserDefaults& defaults, const QString& initial, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_selectedID(initial)
{}

void GiteSelection::setSelectedID(const QString& id)
{
    m_selectedID = id;
    // Directly connected slots already read the new selectedID(), while the user default still
    // holds the former one.
    Q_EMIT selectedIDChanged(id);
    m_defaults.setString(kCleDefaults, id);
}
