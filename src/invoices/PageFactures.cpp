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

void PageFactures::relireFactures()
{
    m_factures = m_store.factures();
    m_anneesFactures.resize(m_factures.size());
    for (qsizetype i = 0; i < m_factures.size(); ++i)
        m_anneesFactures[i] = anneeLocale(m_factures[i].dateEmission);
    m_annees = m_anneesFactures;
    std::sort(m_annees.begin(), m_annees.end(), std::greater<int>());
    m_annees.erase(std::unique(m_annees.begin(), m_annees.end()), m_annees.end());
}

void PageFactures::filtrer()
{
    const QString selection = m_giteSelection.selectedID();
    const bool tous = selection == GiteSelection::kTous;
    m_lignes.clear();
    for (qsizetype i = 0; i < m_factures.size(); ++i) {
        if (!tous && m_factures[i].giteID != selection)
            continue;
        if (m_selectedYear && m_anneesFactures[i] != *m_selectedYear)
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
        factures.append(m_factures[i]);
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
    const auto plusRecente = std::max_element(
        m_factures.cbegin(), m_factures.cend(),
        [](const FactureSaisonniere& a, const FactureSaisonniere& b) { return a.dateEmission < b.dateEmission; });
    return plusRecente == m_factures.cend() ? appclock::now().date().year() : anneeLocale(plusRecente->dateEmission);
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
