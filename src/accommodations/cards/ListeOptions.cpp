/*
 * Both directions treat the first option as the default, and options.value(0) yields an empty
 * string rather than failing on an empty list.
 */
#include "accommodations/cards/ListeOptions.h"

namespace listeoptions {

QString optionAffichee(const QString& stocke, const QStringList& options)
{
    const QString t = stocke.trimmed();
    return options.contains(t) ? t : options.value(0);
}

QString valeurAStocker(const QString& option, const QStringList& options)
{
    return option == options.value(0) ? QString() : option;
}

} // namespace listeoptions
