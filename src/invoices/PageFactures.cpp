#include "invoices/PageFactures.h"

#include "invoices/EnregistrementFacture.h"
#include "invoices/FactureStore.h"
#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/LocalDay.h"
#include "platform/ObjectContext.h"

#include <algorithm>
#include <utility>

int anneeLocale(const QDateTime& instant)
{
    // Thousands of invoices read their year at each change of the store:
    // through the zone's kept offsets, not a conversion by the C library each.
    return localday::localDate(instant.toMSecsSinceEpoch()).year();
}

PageFactures::PageFactures(FactureStore& store, ObjectContext& context, GiteSelection& giteSelection,
                           UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_store(store), m_context(context), m_giteSelection(giteSelection), m_defaults(defaults)
{
    connect(&m_store, &FactureStore::facturesChanged, this, [this] {
        if (differer())
            return;
        relireFactures();
        filtrer();
    });
    connect(&m_giteSelection, &GiteSelection::selectedIDChanged, this, [this] {
        if (differer())
            return;
        relireGites();
        filtrer();
    });
    connect(&m_context, &ObjectContext::changed, this, [this] {
        const SaveNotification* save = m_context.currentSave();
        if ((save && !save->affects(Settings::entityName())) || differer())
            return;
        relireGites();
        filtrer();
    });
    relireGites();
    relireFactures();
    filtrer();
}

bool PageFactures::differer()
{
    if (m_suspendue)
        m_enRetard = true;
    return m_suspendue;
}

void PageFactures::reprendre()
{
    m_suspendue = false;
    if (!std::exchange(m_enRetard, false))
        return;
    relireGites();
    relireFactures();
    filtrer();
}

void PageFactures::recommencer()
{
    m_suspendue = false;
    m_store.load();
    const bool enRetard = std::exchange(m_enRetard, false);
    if (enRetard) {
        relireGites();
        relireFactures();
    }
    const std::optional<int> annee = anneeParDefaut();
    if (annee != m_selectedYear)
        choisirAnnee(annee);
    else if (enRetard)
        filtrer();
}

void PageFactures::relireGites()
{
    m_gites = m_context.fetch<Settings>();
    m_gitesParID.clear();
    // The first accommodation of an identifier wins, as in a search in order.
    for (Settings* s : std::as_const(m_gites)) {
        if (!s->giteID().isNull() && !m_gitesParID.contains(s->giteID()))
            m_gitesParID.insert(s->giteID(), s);
    }
    m_titre = libellehebergementactif::libelleHebergementActif(m_gites, m_giteSelection.selectedID());
}

namespace {

// The issue year of each invoice of one list of the store, the years without
// repeats, and the year of the latest issued invoice (the first of equal ones
// in the list's order): a page built again over the same list reads them.
struct AnneesFactures
{
    QList<FactureSaisonniere> factures;
    QByteArray zone;
    QList<int> parFacture;
    QList<int> annees;
    std::optional<int> plusRecente;
};

const AnneesFactures& anneesDe(const QList<FactureSaisonniere>& factures)
{
    static AnneesFactures dernieres;
    // Kept here, the list's storage cannot go to another list: the same
    // storage is the same list (any change to it detaches first).
    const QByteArray zone = qgetenv("TZ");
    if (!factures.isEmpty() && dernieres.factures.constData() == factures.constData() &&
        dernieres.factures.size() == factures.size() && dernieres.zone == zone)
        return dernieres;
    AnneesFactures a{factures, zone, {}, {}, std::nullopt};
    a.parFacture.resize(factures.size());
    for (qsizetype i = 0; i < factures.size(); ++i)
        a.parFacture[i] = anneeLocale(factures.at(i).dateEmission);
    a.annees = a.parFacture;
    std::sort(a.annees.begin(), a.annees.end(), std::greater<int>());
    a.annees.erase(std::unique(a.annees.begin(), a.annees.end()), a.annees.end());
    const auto plusRecente = std::max_element(
        factures.cbegin(), factures.cend(),
        [](const FactureSaisonniere& x, const FactureSaisonniere& y) { return x.dateEmission < y.dateEmission; });
    if (plusRecente != factures.cend())
        a.plusRecente = a.parFacture.at(plusRecente - factures.cbegin());
    dernieres = std::move(a);
    return dernieres;
}

} // namespace

void PageFactures::relireFactures()
{
    m_factures = m_store.factures();
    const AnneesFactures& a = anneesDe(m_factures);
    m_anneesFactures = a.parFacture;
    m_annees = a.annees;
    m_anneePlusRecente = a.plusRecente;
}

void PageFactures::filtrer()
{
    const QString selection = m_giteSelection.selectedID();
    const bool tous = selection == GiteSelection::kTous;
    m_lignes.clear();
    for (qsizetype i = 0; i < m_factures.size(); ++i) {
        if (!tous && m_factures.at(i).giteID != selection)
            continue;
        if (m_selectedYear && m_anneesFactures.at(i) != *m_selectedYear)
            continue;
        m_lignes.append(i);
    }
    Q_EMIT changed();
}

QList<FactureSaisonniere> PageFactures::facturesFiltrees() const
{
    QList<FactureSaisonniere> factures;
    factures.reserve(m_lignes.size());
    for (const qsizetype i : m_lignes)
        factures.append(m_factures.at(i));
    return factures;
}

void PageFactures::choisirAnnee(std::optional<int> annee)
{
    m_selectedYear = annee;
    filtrer();
}

void PageFactures::choisirAnneeParDefaut()
{
    m_store.load();
    if (!m_selectedYear)
        choisirAnnee(anneeParDefaut());
}

std::optional<int> PageFactures::anneeParDefaut() const
{
    // The latest issue date; the first of equal ones in the store's order.
    return m_anneePlusRecente ? *m_anneePlusRecente : appclock::now().date().year();
}

Settings* PageFactures::giteDeFacture(const FactureSaisonniere& facture) const
{
    return m_gitesParID.value(facture.giteID);
}

std::optional<factureservice::InfosBailleur> PageFactures::infosBailleur(const FactureSaisonniere& facture) const
{
    // Fetched afresh: an accommodation deleted or renamed since the last
    // redraw must not reach a document.
    return factureservice::infosBailleurDeFacture(facture, m_context.fetch<Settings>(), m_defaults);
}

bool PageFactures::apresEnregistrement(const FactureSaisonniere& facture, Operation operation)
{
    const bool enregistree = operation == Operation::ajout ? enregistrementfacture::ajouter(m_store, facture)
                                                           : enregistrementfacture::modifier(m_store, facture);
    if (enregistree)
        choisirAnnee(anneeLocale(facture.dateEmission));
    return enregistree;
}
