/*
 * Applies the changes of the booking-sources card to two places that must agree: the stays, which
 * carry a source name, and the list of sources. Usage counts come from the stays and decide
 * whether a source may be deleted; a rename saves the stays first and touches the list only
 * afterwards. m_sources is a copy of the cached list, so each change ends with recharger.
 */
#include "settings/GestionSources.h"

#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "settings/TextesReglages.h"

namespace {

// Makes equivalent spellings equal: é as one character and as e followed by a combining accent
// both become the single character. Case is kept.
QString compose(const QString& nom)
{
    return nom.normalized(QString::NormalizationForm_C);
}

} // namespace

GestionSources::GestionSources(ObjectContext& context)
    : m_context(context), m_sources(sourcesreservation::sourcesEnCache())
{}

void GestionSources::recharger()
{
    m_sources = sourcesreservation::sourcesEnCache();
}

QHash<QString, int> GestionSources::utilisations() const
{
    // Read by each row of the sources list: counted again only once a record changed.
    static GenerationCache<int, QHash<QString, int>> cache;
    return cache.get(m_context, 0, [this] {
        QHash<QString, int> compte;
        for (const Reservation* r : m_context.fetch<Reservation>()) {
            const QString source = r->source();
            // A stay with a null source is left out, as in nombreReservationsSource, so the two
            // counts follow the same rule.
            if (!source.isNull())
                ++compte[compose(source)];
        }
        return compte;
    });
}

int GestionSources::utilisationsDe(const QHash<QString, int>& utilisations, const QString& nom)
{
    // A name absent from the table gives 0. The lookup composes the name because the keys are
    // composed.
    return utilisations.value(compose(nom));
}

int GestionSources::nombreReservationsSource(const QString& nom) const
{
    const QString cherche = compose(nom);
    return int(m_context.count<Reservation>([&](const Reservation& r) {
        const QString source = r.source();
        return !source.isNull() && compose(source) == cherche;
    }));
}

bool GestionSources::renommerSourceEtReservations(const QString& ancienNom, const QString& nouveauNom)
{
    // Asked before any stay is modified, so a refusal leaves nothing to undo.
    if (!sourcesreservation::renommageAccepte(ancienNom, nouveauNom))
        return false;
    const QString nom = nouveauNom.trimmed();
    const QString ancien = compose(ancienNom);
    // The matching stays are collected before the first setSource, so the renaming cannot affect
    // the search.
    const QList<Reservation*> sejours = m_context.fetch<Reservation>({.predicate = [&](const Reservation& r) {
        const QString source = r.source();
        return !source.isNull() && compose(source) == ancien;
    }});
    // Without a matching stay nothing is saved, and only the list changes.
    if (!sejours.isEmpty()) {
        for (Reservation* r : sejours)
            r->setSource(nom);
        QString erreur;
        if (!m_context.save(&erreur)) {
            // The stays keep their source and the list its name: a half-done
            // rename would leave stays pointing at a source the list lacks.
            m_context.rollback();
            alerts::inform(textesreglages::kTitreEnregistrementImpossible, erreur);
            recharger();
            return false;
        }
    }
    // Reached only once the stays are saved, or when there were none.
    sourcesreservation::renommerSource(ancienNom, nom);
    recharger();
    return true;
}

bool GestionSources::peutSupprimer(const QString& nom) const
{
    // The test for the direct source comes first and spares the count over the stays.
    return !estDirect(nom) && nombreReservationsSource(nom) == 0;
}

bool GestionSources::supprimer(const QString& nom)
{
    // A stay may have taken the source since the alert was opened.
    const bool possible = peutSupprimer(nom);
    if (possible)
        sourcesreservation::supprimerSource(nom);
    // Reloads even after a refusal, so the card shows the current list.
    recharger();
    return possible;
}

void GestionSources::definirVersement(const QString& nom, bool valeur)
{
    sourcesreservation::definirVersement(nom, valeur);
    recharger();
}

void GestionSources::definirCollecte(const QString& nom, bool valeur)
{
    sourcesreservation::definirCollecte(nom, valeur);
    recharger();
}

void GestionSources::definirCouleur(const QString& nom, const QString& cle)
{
    sourcesreservation::definirCouleurSource(nom, cle);
    recharger();
}

bool GestionSources::estDirect(const QString& nom)
{
    return nom == sourcesreservation::kNomDirect;
}

QString GestionSources::texteUtilisations(int nombre)
{
    // French keeps the singular for 0 and 1; the s starts at 2.
    return QString::number(nombre) + QStringLiteral(" réservation") + (nombre >= 2 ? QStringLiteral("s") : QString());
}

QString GestionSources::infoBulleVersement(bool direct)
{
    return direct ? QStringLiteral("La source directe ne peut pas fonctionner par versement.")
                  : QStringLiteral("La plateforme encaisse et vous reverse un montant.");
}

QString GestionSources::infoBulleCollecte(bool direct)
{
    return direct ? QStringLiteral("En direct, c'est vous qui facturez la taxe de séjour.")
                  : QStringLiteral("La plateforme collecte la taxe de séjour et la reverse à la commune.");
}

QString GestionSources::messageSuppression(const QString& nom)
{
    return QStringLiteral("« ") + nom + QStringLiteral(" » sera retirée de la liste des sources.");
}
