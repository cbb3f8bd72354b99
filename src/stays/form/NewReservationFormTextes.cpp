#include "stays/form/NewReservationForm.h"

#include "model/Client.h"
#include "model/Settings.h"
#include "rules/DatesFrancaises.h"
#include "rules/TarifOptimal.h"
#include "rules/TexteMontant.h"

#include <cmath>

namespace {

// A remainder at most this small reads "Soldé": sums of doubles leave crumbs.
constexpr double kSoldeNegligeable = 0.004;
// A stored tax this close to the computation is not worth a proposal.
constexpr double kEcartTaxeSignificatif = 0.005;

} // namespace

// --- Header and cards ---

QString NewReservationForm::titre() const
{
    return m_reservation ? QStringLiteral("Modifier la réservation") : QStringLiteral("Nouvelle réservation");
}

QString NewReservationForm::resumeSejour() const
{
    const Settings* gite = giteSelectionne();
    const QString nom = gite ? gite->nomAffiche() : QString();
    if (m_hasNoDates)
        return nom.isEmpty() ? QStringLiteral("Sans dates") : nom + QStringLiteral(" · sans dates");
    const QString dates = datesfr::jourMois(m_startDate) + QStringLiteral(" → ") + datesfr::moyenne(m_endDate);
    const int nuits = nombreNuitsSejour();
    const QString texteNuits =
        QString::number(nuits) + QStringLiteral(" nuit") + (nuits >= 2 ? QStringLiteral("s") : QString());
    QStringList parties;
    for (const QString& partie : {nom, dates, texteNuits}) {
        if (!partie.isEmpty())
            parties.append(partie);
    }
    return parties.join(QStringLiteral(" · "));
}

QString NewReservationForm::nomTaxe() const
{
    return paysFormulaire().nomTaxeSejour();
}

QString NewReservationForm::titreCarteTarif() const
{
    return QStringLiteral("Tarif & ") + nomTaxe().toLower();
}

// --- Guest and stay sections ---

QString NewReservationForm::texteChoixRepertoire() const
{
    return m_selectedClient ? nomComplet(m_selectedClient) : kSelectionnerRepertoire;
}

bool NewReservationForm::choixHebergementVisible() const
{
    return gites().size() >= 2;
}

bool NewReservationForm::entreeSelectionnerHebergementVisible() const
{
    return m_giteID.isEmpty();
}

QString NewReservationForm::texteChoixHebergement() const
{
    for (const Settings* g : gites()) {
        if (!g->giteID().isNull() && g->giteID() == m_giteID)
            return g->nomAffiche();
    }
    return kSelectionnerHebergement;
}

bool NewReservationForm::boutonSansDatesVisible() const
{
    // Only a cancelled stay can have its dates taken off.
    return m_status == kStatutAnnule;
}

QString NewReservationForm::texteBoutonSansDates() const
{
    return m_hasNoDates ? QStringLiteral("Rétablir les dates") : QStringLiteral("Effacer les dates (à reprogrammer)");
}

std::optional<QString> NewReservationForm::avertissementCapacite() const
{
    const Settings* gite = giteSelectionne();
    const int occupants = nombreOccupants();
    if (!gite || gite->maxCapacity() <= 0 || occupants <= gite->maxCapacity())
        return std::nullopt;
    return QString::number(occupants) + QStringLiteral(" occupants déclarés pour une capacité de ") +
           QString::number(gite->maxCapacity()) + QLatin1Char('.');
}

std::optional<QString> NewReservationForm::titreAvertissementChevauchement() const
{
    if (m_conflits.isEmpty())
        return std::nullopt;
    if (m_conflits.size() == 1)
        return QStringLiteral("Ces dates chevauchent une réservation existante :");
    return QStringLiteral("Ces dates chevauchent ") + QString::number(m_conflits.size()) +
           QStringLiteral(" réservations existantes :");
}

// --- Price, season and cleaning fee ---

bool NewReservationForm::choixSaisonActif() const
{
    return !m_isPriceManual;
}

QString NewReservationForm::titreMontant() const
{
    const Settings* gite = giteSelectionne();
    const bool avantTaxes = paysFormulaire() == PaysHébergement::quebec &&
                            fiscal::reglagesFiscauxPourGite(gite ? gite->giteID() : QString()).assujetti &&
                            !versementPlateforme();
    return (avantTaxes ? QStringLiteral("Avant taxes, ménage inclus (") : QStringLiteral("Montant, ménage inclus (")) +
           symboleDeviseGite() + QLatin1Char(')');
}

bool NewReservationForm::montantEditable() const
{
    return m_isPriceManual && !estSejourOffert();
}

QString NewReservationForm::texteMontantLectureSeule() const
{
    return texteArgent(m_totalPrice);
}

QString NewReservationForm::infoBulleMontant() const
{
    if (estSejourOffert())
        return QStringLiteral("Séjour offert : décochez « Invité » pour revenir au tarif.");
    return QStringLiteral(
        "Calculé d'après la grille tarifaire. Cochez « Montant saisi manuellement » pour le modifier.");
}

QString NewReservationForm::texteCaseMontantManuel() const
{
    return versementPlateforme() ? QStringLiteral("Montant saisi manuellement (versement de la plateforme)")
                                 : QStringLiteral("Montant saisi manuellement (tarif négocié)");
}

bool NewReservationForm::caseMontantManuelCochee() const
{
    return m_isPriceManual && !estSejourOffert();
}

bool NewReservationForm::caseMontantManuelActive() const
{
    return !estSejourOffert();
}

void NewReservationForm::cliquerMontantManuel(bool coche)
{
    if (caseMontantManuelActive())
        setIsPriceManual(coche);
}

bool NewReservationForm::caseInviteVisible() const
{
    return !versementPlateforme();
}

NewReservationForm::TexteTeinte NewReservationForm::aideTarif() const
{
    if (estSejourOffert()) {
        return {QStringLiteral("Séjour offert : aucun montant, aucune taxe de séjour. La réservation figure au "
                               "calendrier et bloque les dates. Décochez « Invité » pour revenir au tarif."),
                Teinte::grise};
    }
    if (versementPlateforme()) {
        return {QStringLiteral("Réservation ") + m_source +
                    QStringLiteral(" : saisissez le montant qui vous est reversé, commission déduite. Le ménage y est "
                                   "déjà compris et n'est pas détaillé sur vos documents."),
                Teinte::grise};
    }
    if (m_isPriceManual)
        return {QStringLiteral("Montant saisi librement. Décochez pour revenir au tarif de la grille."), Teinte::grise};
    const int nuits = nombreNuitsSejour();
    if (nuits <= 0)
        return {QStringLiteral("Renseignez les dates du séjour pour calculer le tarif."), Teinte::grise};
    if (const std::optional<tarif::DecompositionTarif> t = tarif::tarifOptimal(giteSelectionne(), m_saison, nuits)) {
        QString texte = tarif::libelleDecomposition(*t);
        if (m_fraisMenage > 0)
            texte += QStringLiteral(" + ménage ") + texteArgent(m_fraisMenage);
        return {texte, Teinte::grise};
    }
    return {QStringLiteral("Aucun tarif « ") + libelleSaison(m_saison).toLower() +
                QStringLiteral(" » pour cet hébergement. Renseignez la grille tarifaire de l'hébergement, ou cochez "
                               "« Montant saisi manuellement »."),
            Teinte::corail};
}

QString NewReservationForm::titreMenage() const
{
    return QStringLiteral("Frais de ménage (") + symboleDeviseGite() + QLatin1Char(')');
}

// --- Tourist tax ---

QString NewReservationForm::titreTaxe() const
{
    return nomTaxe() + QStringLiteral(" (") + symboleDeviseGite() + QLatin1Char(')');
}

NewReservationForm::TexteTeinte NewReservationForm::explicationTaxeSejour() const
{
    const bool quebec = paysFormulaire() == PaysHébergement::quebec;
    if (m_taxeCollecteePlateforme) {
        return {QStringLiteral("Ne facturez pas la taxe : ") + m_source +
                    QStringLiteral(" la collecte et la reverse directement ") +
                    (quebec ? QStringLiteral("à Revenu Québec") : QStringLiteral("à la commune")) + QLatin1Char('.'),
                Teinte::grise};
    }
    if (estSejourOffert()) {
        return {QStringLiteral("Séjour offert : pas de ") + nomTaxe().toLower() +
                    QStringLiteral(" (hébergement à titre gratuit)."),
                Teinte::grise};
    }
    if (m_taxeManuelle)
        return {QStringLiteral("Montant saisi librement. Décochez pour revenir au calcul."), Teinte::grise};
    if (const std::optional<taxesejour::ResultatTaxeSejour> calcul = calculTaxeSejour())
        return {calcul->libellé, Teinte::grise};
    if (m_nbAdultes == 0 && !quebec)
        return {QStringLiteral("Renseignez le nombre d'adultes pour calculer la taxe de séjour."), Teinte::grise};
    return {QStringLiteral("Aucun réglage de ") + nomTaxe().toLower() +
                QStringLiteral(" pour cet hébergement. Renseignez-le dans ses réglages, ou saisissez le montant à la "
                               "main."),
            Teinte::corail};
}

std::optional<NewReservationForm::PropositionTaxe> NewReservationForm::propositionTaxeSejour() const
{
    // Only for a stored stay: its tax was copied, not computed, at the load.
    if (!m_reservation || m_taxeCollecteePlateforme || estSejourOffert() || m_taxeManuelle)
        return std::nullopt;
    const std::optional<taxesejour::ResultatTaxeSejour> calcul = calculTaxeSejour();
    if (!calcul || !(std::abs(calcul->montant - m_taxeSejour) >= kEcartTaxeSignificatif))
        return std::nullopt;
    return PropositionTaxe{QStringLiteral("Montant enregistré : ") + texteArgent(m_taxeSejour) +
                               QStringLiteral(". Le calcul actuel donne ") + texteArgent(calcul->montant) +
                               QLatin1Char('.'),
                           calcul->montant};
}

QString NewReservationForm::texteCaseTaxeCollectee() const
{
    return nomTaxe() + QStringLiteral(" collectée par la plateforme");
}

bool NewReservationForm::caseTaxeManuelleVisible() const
{
    return !m_taxeCollecteePlateforme;
}

QString NewReservationForm::texteCaseTaxeManuelle() const
{
    return nomTaxe() + QStringLiteral(" saisie manuellement");
}

bool NewReservationForm::caseTaxeManuelleCochee() const
{
    return m_taxeManuelle && !estSejourOffert();
}

bool NewReservationForm::caseTaxeManuelleActive() const
{
    return !estSejourOffert();
}

void NewReservationForm::cliquerTaxeManuelle(bool coche)
{
    if (caseTaxeManuelleVisible() && caseTaxeManuelleActive())
        setTaxeManuelle(coche);
}

// --- Deposit, balance, security deposit ---

QString NewReservationForm::titreMontantDevise() const
{
    return QStringLiteral("Montant (") + symboleDeviseGite() + QLatin1Char(')');
}

bool NewReservationForm::caseAcompteActive() const
{
    return m_montantAcompte > 0;
}

std::optional<QString> NewReservationForm::noticeAcompteRamene() const
{
    if (!m_acompteRamené)
        return std::nullopt;
    return QStringLiteral("L'acompte ne peut pas dépasser le montant du séjour (") +
           texteArgent(m_totalPrice < 0 ? 0 : m_totalPrice) + QStringLiteral(") : il a été ramené à ce montant.");
}

double NewReservationForm::montantSolde() const
{
    return montantsSejour().solde();
}

QString NewReservationForm::texteSolde() const
{
    return texteArgent(montantSolde());
}

bool NewReservationForm::soldeRestant() const
{
    return montantsSejour().soldeRestant();
}

NewReservationForm::Teinte NewReservationForm::teinteSolde() const
{
    return !m_isPaid && soldeRestant() ? Teinte::corail : Teinte::verte;
}

bool NewReservationForm::caseSoldeActive() const
{
    // A balance cannot be marked paid while the deposit is awaited, but one
    // already marked can still be unticked.
    return !(acompteEnAttente() && !m_isPaid);
}

QString NewReservationForm::infoBulleSolde() const
{
    return acompteEnAttente() ? QStringLiteral("Cochez d'abord l'acompte comme payé.") : QString();
}

std::optional<NewReservationForm::TexteTeinte> NewReservationForm::messageSolde() const
{
    if (!acompteEnAttente() || !soldeRestant())
        return std::nullopt;
    if (m_isPaid) {
        return TexteTeinte{QStringLiteral("Incohérent : le solde est noté payé mais pas l'acompte. Cochez l'acompte ou "
                                          "décochez le solde."),
                           Teinte::corail};
    }
    return TexteTeinte{QStringLiteral("Le solde pourra être noté payé une fois l'acompte reçu."), Teinte::grise};
}

std::optional<QString> NewReservationForm::noteDepot() const
{
    if (!(m_depotGarantie > 0))
        return std::nullopt;
    return kNoteDepot;
}

// --- Summary ---

QList<NewReservationForm::LigneRecapitulatif> NewReservationForm::lignesRecapitulatif() const
{
    using Style = LigneRecapitulatif::Style;
    QList<LigneRecapitulatif> lignes;
    const auto ajouter = [&](const QString& libelle, double montant, Style style) {
        lignes.append({libelle, montant, texteArgent(montant), style});
    };
    ajouter(QStringLiteral("Séjour"), m_totalPrice, Style::normale);
    if (!m_taxeCollecteePlateforme) {
        ajouter(paysFormulaire() == PaysHébergement::quebec ? QStringLiteral("Taxe sur l'hébergement")
                                                            : QStringLiteral("Taxe de séjour"),
                m_taxeSejour, Style::normale);
    }
    const TaxesQuebec taxes = taxesQuebecSejour();
    if (taxes.tps + taxes.tvq > 0) {
        ajouter(QStringLiteral("TPS (") + montants::formaterMontant(5) + QStringLiteral(" %)"), taxes.tps,
                Style::normale);
        // The rate with all of its decimals, which the amount text would round.
        ajouter(QStringLiteral("TVQ (9,975 %)"), taxes.tvq, Style::normale);
    }
    const double total = totalGeneral();
    ajouter(QStringLiteral("Total à régler"), total, Style::total);
    if (m_montantAcompte > 0) {
        if (m_isAcomptePaye)
            ajouter(QStringLiteral("Acompte reçu"), -m_montantAcompte, Style::grise);
        else
            ajouter(QStringLiteral("Acompte (non reçu)"), 0, Style::grise);
    }
    if (m_isPaid && total > m_montantAcompte)
        ajouter(QStringLiteral("Solde reçu"), -(total - m_montantAcompte), Style::grise);
    return lignes;
}

NewReservationForm::ResteARegler NewReservationForm::ligneResteARegler() const
{
    const double reste = resteARegler();
    const bool solde = reste <= kSoldeNegligeable;
    return {solde ? QStringLiteral("Soldé") : QStringLiteral("Reste à régler"), texteArgent(reste < 0 ? 0 : reste),
            solde};
}

// --- Footer ---

bool NewReservationForm::boutonExporterICalVisible() const
{
    return !m_hasNoDates;
}

bool NewReservationForm::boutonsDirectVisibles() const
{
    return m_source == QStringLiteral("Direct");
}
