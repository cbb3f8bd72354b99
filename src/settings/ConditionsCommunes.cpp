/*
 * Keeps one shared, editable text of the general conditions per set of user defaults, and words
 * the note on accommodations that have their own. partagees hands pages the same instance;
 * saveCustomConditions stores a change and then signals it, and enregistrer writes again on
 * closing if the stored value differs.
 */
#include "settings/ConditionsCommunes.h"

#include "documents/ConditionsContrat.h"
#include "model/Settings.h"
#include "platform/UserDefaults.h"

#include <QHash>

#include <algorithm>

std::shared_ptr<ConditionsCommunes> ConditionsCommunes::partagees(UserDefaults& defaults)
{
    // Weak pointers let the instance die with its last page. The expired entry stays in the table
    // and is filled again on the next call.
    static QHash<UserDefaults*, std::weak_ptr<ConditionsCommunes>> instances;
    std::weak_ptr<ConditionsCommunes>& entree = instances[&defaults];
    std::shared_ptr<ConditionsCommunes> instance = entree.lock();
    if (!instance) {
        instance = std::make_shared<ConditionsCommunes>(defaults);
        entree = instance;
    }
    return instance;
}

ConditionsCommunes::ConditionsCommunes(UserDefaults& defaults) : m_defaults(defaults)
{
    // Missing and blank texts are treated alike: both give way to the built-in conditions.
    const QString stocke = m_defaults.string(kCle).value_or(QString()).trimmed();
    m_texte = stocke.isEmpty() ? conditionscontrat::conditionsGeneralesIntegrees() : stocke;
}

void ConditionsCommunes::saveCustomConditions(const QString& texte)
{
    // Stops the echo when a page sends back the text it just received from texteChange.
    if (texte == m_texte)
        return;
    m_texte = texte;
    m_defaults.setString(kCle, m_texte);
    Q_EMIT texteChange(m_texte);
}

void ConditionsCommunes::enregistrer()
{
    // Each write announces a change of the defaults, which every page follows
    // (the dashboard reads all its stays again): a page that closes on the
    // text already stored writes nothing.
    if (m_defaults.string(kCle) != m_texte)
        m_defaults.setString(kCle, m_texte);
}

namespace conditionscommunes {

QStringList gitesWithOwnConditions(const QList<Settings*>& gites)
{
    QStringList noms;
    for (const Settings* gite : gites) {
        if (!conditionscontrat::conditionsHebergementRenseignees(gite))
            continue;
        const QString nom = gite->giteName();
        noms.append(nom.isEmpty() ? QStringLiteral("Hébergement sans nom") : nom);
    }
    // QString's operator< compares UTF-16 code units: capitals before small letters.
    std::sort(noms.begin(), noms.end());
    return noms;
}

QString note(const QStringList& noms)
{
    // An empty result tells the caller that the common text has no exception to mention.
    if (noms.isEmpty())
        return {};
    return QStringLiteral("Ce texte ne s'applique pas à ") + noms.join(QStringLiteral(", ")) + QStringLiteral(" : ") +
           (noms.size() == 1 ? QStringLiteral("cet hébergement a ses propres conditions")
                             : QStringLiteral("ces hébergements ont leurs propres conditions")) +
           QStringLiteral(", modifiables depuis Hébergements.");
}

} // namespace conditionscommunes
