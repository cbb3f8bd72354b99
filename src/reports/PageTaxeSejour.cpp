#include "reports/PageTaxeSejour.h"

#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Reservation.h"
#include "model/SejoursModifies.h"
#include "model/Settings.h"
#include "platform/ObjectContext.h"
#include "platform/ReadTracker.h"
#include "platform/UserDefaults.h"
#include "reports/TaxeSejourCSV.h"
#include "rules/TexteMontant.h"

#include <utility>

namespace {

// What the lines read of a stay: a save that changes nothing else (a note, a
// payment date) leaves the report as it is.
const QStringList& clesLues()
{
    static const QStringList cles{
        QStringLiteral("status"),     QStringLiteral("startDate"),  QStringLiteral("endDate"),
        QStringLiteral("totalPrice"), QStringLiteral("taxeSejour"), QStringLiteral("cleaningFee"),
        QStringLiteral("nbAdultes"),  QStringLiteral("nbMineurs"),  QStringLiteral("giteID"),
        QStringLiteral("guestName"),  QStringLiteral("source"),     QStringLiteral("taxeCollecteePlateforme"),
    };
    return cles;
}

// The report of the last page, kept while no record, the filter nor a user
// default (the accommodations' countries are read there) changes.
struct RapportCalcule
{
    QList<Settings*> gites;
    // What computing it read, the reads of the report it came from included.
    ReadSet lectures;
    std::shared_ptr<const taxesejourrapport::RapportTaxeSejour> rapport;
};
using CleRapport = std::tuple<bool, QString, quint64>;

GenerationCache<CleRapport, RapportCalcule>& rapports()
{
    static GenerationCache<CleRapport, RapportCalcule> cache;
    return cache;
}

// The table of the last year and currency shown; it holds its report, which
// its lines point into.
struct TableauCalcule
{
    std::shared_ptr<const taxesejourrapport::RapportTaxeSejour> rapport;
    std::shared_ptr<const taxesejourrapport::TableauTaxeSejour> tableau;
};
using CleTableau = std::tuple<const void*, QString, std::optional<int>>;

GenerationCache<CleTableau, TableauCalcule>& tableaux()
{
    static GenerationCache<CleTableau, TableauCalcule> cache;
    return cache;
}

// The report the last page read, for the next one.
DerniereLecture<RapportCalcule, CleRapport>& dernierRapport()
{
    static DerniereLecture<RapportCalcule, CleRapport> dernier;
    return dernier;
}

} // namespace

PageTaxeSejour::PageTaxeSejour(ObjectContext& context, GiteSelection& giteSelection, int anneeCourante, QObject* parent)
    : QObject(parent), m_context(context), m_giteSelection(giteSelection), m_anneeCourante(anneeCourante),
      m_annee(anneeCourante)
{
    connect(&m_context, &ObjectContext::changed, this, [this] {
        // Asked here, not in the cached computation: asked there, it would
        // make the report hold for this generation only.
        const SaveNotification* save = m_context.currentSave();
        if (save && !save->affects(Reservation::entityName(), clesLues()) && !save->affects(Settings::entityName()))
            return;
        if (m_suspendue) {
            m_enRetard = true;
            return;
        }
        recharger(save);
    });
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, [this] {
        if (m_suspendue)
            m_enRetard = true;
        else
            recharger();
    });
    recharger();
}

void PageTaxeSejour::recharger(const SaveNotification* save)
{
    const QString selection = m_giteSelection.selectedID();
    const CleRapport cle{selection.isNull(), selection, UserDefaults::standard().changeCount()};
    // Asked out of the cached computation, as currentSave: they look at the
    // pending changes.
    DerniereLecture<RapportCalcule, CleRapport>& dernier = dernierRapport();
    const std::optional<QSet<Reservation*>> depuis = dernier.modifiesDepuis(m_context, cle, save);
    const RapportCalcule& calcule = rapports().get(m_context, cle, [&] {
        RapportCalcule c;
        ReadTracker suivi(m_context);
        // After a save that only changed some stays, over the report this
        // page read with the same filter and defaults, only those are read
        // again. What the report holds of the others was read before: those
        // reads count for it still.
        const std::optional<QSet<Reservation*>> modifies =
            save && m_rapport && m_cleRapport == cle ? sejoursModifies(*save) : std::nullopt;
        if (modifies) {
            ReadTracker::noteReads(m_lectures);
            c.gites = m_gites;
            c.rapport = modifies->isEmpty() ? m_rapport
                                            : std::make_shared<const taxesejourrapport::RapportTaxeSejour>(
                                                  m_rapport->apresModifications(*modifies));
        } else if (depuis) {
            // Made after saves with no page: over what the last page read.
            const RapportCalcule& avant = dernier.valeur();
            ReadTracker::noteReads(avant.lectures);
            c.gites = avant.gites;
            c.rapport = depuis->isEmpty() ? avant.rapport
                                          : std::make_shared<const taxesejourrapport::RapportTaxeSejour>(
                                                avant.rapport->apresModifications(*depuis));
        } else {
            // By arrival, read once per stay; ties keep the store's order.
            const QList<Reservation*> reservations =
                sortedByKey(m_context.fetch<Reservation>(), [](const Reservation& r) { return r.startInstant(); });
            c.gites = sortedByKey(m_context.fetch<Settings>(), [](const Settings& s) { return s.sortOrder(); });
            c.rapport = std::make_shared<const taxesejourrapport::RapportTaxeSejour>(reservations, c.gites, selection);
        }
        c.lectures = suivi.reads();
        return c;
    });
    m_cleRapport = cle;
    m_lectures = calcule.lectures;
    m_gites = calcule.gites;
    m_rapport = calcule.rapport;
    dernier.garder(m_context, calcule, cle);
    recalculerTableau();
}

void PageTaxeSejour::reprendre()
{
    m_suspendue = false;
    // Over the saves made meanwhile, only the stays they changed are read again.
    if (std::exchange(m_enRetard, false))
        recharger();
}

void PageTaxeSejour::recommencer(int anneeCourante)
{
    const bool enRetard = std::exchange(m_enRetard, false);
    m_suspendue = false;
    const bool memeEtat = !enRetard && m_anneeCourante == anneeCourante && m_annee == std::optional<int>(anneeCourante) &&
                          !m_deviseChoisie;
    m_anneeCourante = anneeCourante;
    m_annee = anneeCourante;
    m_deviseChoisie.reset();
    if (memeEtat)
        return;
    if (enRetard)
        recharger();
    else
        recalculerTableau();
}

void PageTaxeSejour::recalculerTableau()
{
    const QString devise = deviseActive();
    const CleTableau cle{m_rapport.get(), devise, m_annee};
    m_tableau =
        tableaux()
            .get(m_context, cle,
                 [&] {
                     return TableauCalcule{m_rapport, std::make_shared<const taxesejourrapport::TableauTaxeSejour>(
                                                          m_rapport->lignesAffichees(devise, m_annee), m_annee)};
                 })
            .tableau;
    Q_EMIT changed();
}

void PageTaxeSejour::choisirAnnee(std::optional<int> annee)
{
    m_annee = annee;
    recalculerTableau();
}

void PageTaxeSejour::choisirDevise(const QString& code)
{
    m_deviseChoisie = code;
    recalculerTableau();
}

QString PageTaxeSejour::deviseActive() const
{
    return m_rapport->deviseActive(m_deviseChoisie);
}

QString PageTaxeSejour::symboleDevise() const
{
    return textemontant::symboleDevise(deviseActive());
}

QList<int> PageTaxeSejour::anneesDisponibles() const
{
    return m_rapport->anneesDisponibles(deviseActive(), m_anneeCourante);
}

QString PageTaxeSejour::nomTaxe() const
{
    return m_rapport->nomTaxe(deviseActive());
}

QString PageTaxeSejour::libelleHebergement() const
{
    return libellehebergementactif::libelleHebergementFiltre(m_gites, m_giteSelection.selectedID());
}

bool PageTaxeSejour::afficherHebergement() const
{
    return m_giteSelection.isAll() && m_gites.size() >= 2;
}

QString PageTaxeSejour::suffixeFichier() const
{
    return m_rapport->suffixeFichier(deviseActive());
}

QString PageTaxeSejour::montant(double valeur) const
{
    return textemontant::formaterMontantDevise(deviseActive(), 2, valeur);
}

QString PageTaxeSejour::titreExport() const
{
    return m_rapport->titreExport(deviseActive(), m_annee);
}

QString PageTaxeSejour::nomFichierExport() const
{
    return m_rapport->nomFichierExport(deviseActive(), m_annee);
}

QString PageTaxeSejour::texteExport() const
{
    return taxesejourcsv::csvTaxeSejour(m_tableau->lignes(), titreExport(), symboleDevise(),
                                        [this](const Reservation& r) { return nomHebergementDe(r); });
}
