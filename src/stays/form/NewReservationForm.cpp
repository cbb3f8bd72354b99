#include "stays/form/NewReservationForm.h"

#include "rules/ModesDepotGarantie.h"

#include "model/Client.h"
#include "model/GiteSelection.h"
#include "model/ModesReglement.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/DeferredTask.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/form/AffichageSejour.h"
#include "stays/form/ChevauchementsSejour.h"
#include "stays/form/DatesSejour.h"
#include "stays/form/FormateurMontants.h"
#include "stays/form/NewReservationFormInterne.h"

#include <QPointer>

#include <algorithm>

NewReservationForm::NewReservationForm(ObjectContext& context, Reservation* reservation, QObject* parent)
    : QObject(parent), m_context(context), m_reservation(reservation), m_relances(std::make_unique<Relances>())
{
    const QDateTime maintenant = appclock::now();
    const QDateTime debutDuJour = appclock::startOfToday();
    const QDateTime lendemain = debutDuJour.addDays(1);

    m_etat.voyageur.guestName = m_etat.voyageur.phone = m_etat.voyageur.email = m_etat.voyageur.adresseClient =
        m_etat.annexes.notes = m_etat.sejour.giteID = QStringLiteral("");
    m_etat.sejour.startDate = m_etat.sejour.startDatePrecedente = debutDuJour;
    m_etat.sejour.endDate = lendemain.isValid() ? lendemain : maintenant;
    m_etat.sejour.status = enregistrementsejour::kStatutConfirme;
    m_etat.sejour.source = m_etat.sejour.previousSource = sourcesreservation::kNomDirect;
    m_etat.tarif.depotMode = modesdepotgarantie::kDepotNonPrecise;
    m_etat.reglements.dateAcompte = m_etat.reglements.dateSolde = m_etat.reglements.dateReglement = maintenant;
    m_etat.reglements.paymentMethod = modesreglement::kNonRenseigne;

    m_tacheFinChargement = new DeferredTask(kDelaiFinChargementMs, this);
    m_tacheModeReglement = new DeferredTask(0, this);
    m_tacheAlerteExport = new DeferredTask(0, this);
    // The accommodations are fetched afresh at each read, the directory
    // once its guests changed.
    connect(&m_context, &ObjectContext::changed, this, [this] {
        Operation op(*this);
        m_sejoursParGite.reset();
        marquerModifie();
    });
}

NewReservationForm::~NewReservationForm() = default;

void NewReservationForm::utiliserPlanificateur(Planificateur planificateur)
{
    m_planificateur = std::move(planificateur);
}

void NewReservationForm::differer(DeferredTask& tache, std::function<void()> travail)
{
    if (!m_planificateur) {
        tache.schedule(std::move(travail));
        return;
    }
    m_planificateur(tache.delayMs(), [self = QPointer<NewReservationForm>(this), travail = std::move(travail)] {
        if (self)
            travail();
    });
}

Reservation* NewReservationForm::sejourEnregistre() const
{
    return m_reservation ? m_reservation : m_reservationCréée;
}

QList<Client*> NewReservationForm::clients() const
{
    // Guests without a last name first, then by last name; each name read once.
    return m_clientsTries.get(m_context, 0, [this] {
        return sortedByKey(m_context.fetch<Client>(), [](const Client& c) {
            const QString nom = c.lastName();
            return std::pair(!nom.isNull(), nom);
        });
    });
}

QList<Settings*> NewReservationForm::gites() const
{
    return m_context.fetch<Settings>(
        {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
}

// --- Operations ---

void NewReservationForm::ouvrirOperation()
{
    ++m_profondeur;
}

// The window hears changed() once, when the outermost operation is over, and
// the requests to open a sheet or close the form only then, when the form is
// consistent again.
void NewReservationForm::fermerOperation()
{
    if (--m_profondeur > 0)
        return;
    const bool modifie = std::exchange(m_modifie, false);
    const bool nouvelleSource = std::exchange(m_demandeNouvelleSource, false);
    Reservation* const contrat = std::exchange(m_demandeContrat, nullptr);
    const bool facture = std::exchange(m_demandeFacture, false);
    const bool fermeture = std::exchange(m_demandeFermeture, false);
    if (modifie)
        Q_EMIT changed();
    if (nouvelleSource)
        Q_EMIT nouvelleSourceDemandee();
    if (contrat)
        Q_EMIT contratDemande(contrat);
    if (facture && m_etat.annexes.reservationPourFacture)
        Q_EMIT factureDemandee(m_etat.annexes.reservationPourFacture);
    if (fermeture)
        Q_EMIT fermetureDemandee();
}

// --- Handlers ---

void NewReservationForm::declencher(Gestionnaire g)
{
    const bool surveille =
        g != Gestionnaire::focusMontant && g != Gestionnaire::focusMenage && g != Gestionnaire::focusAcompte;
    if (m_lots > 0 && surveille)
        return;
    executer(g);
}

void NewReservationForm::executer(Gestionnaire g)
{
    const size_t i = size_t(g);
    if (m_relances->enCours[i]) {
        m_relances->relance[i] = true;
        return;
    }
    m_relances->enCours[i] = true;
    // A handler that sets its own member again (a negative count put to 0,
    // "Autre…" putting the previous source back) runs once more with the
    // value it left; the values settle after one or two rounds, the bound
    // only guards against a pair of handlers undoing each other for ever.
    int tours = 0;
    do {
        m_relances->relance[i] = false;
        gerer(g);
    } while (m_relances->relance[i] && ++tours < 8);
    m_relances->relance[i] = false;
    m_relances->enCours[i] = false;
}

void NewReservationForm::gerer(Gestionnaire g)
{
    switch (g) {
    case Gestionnaire::client:
        clientChoisi();
        break;
    case Gestionnaire::gite:
        giteChoisi();
        break;
    case Gestionnaire::arrivee:
        dateArriveeModifiee();
        break;
    case Gestionnaire::depart:
        dateDepartModifiee();
        break;
    case Gestionnaire::adultes:
        adultesModifies();
        break;
    case Gestionnaire::mineurs:
        mineursModifies();
        break;
    case Gestionnaire::statut:
        statutModifie();
        break;
    case Gestionnaire::source:
        sourceChoisie();
        break;
    case Gestionnaire::saison:
    case Gestionnaire::prixManuel:
        recalculerPrix();
        break;
    case Gestionnaire::menage:
        menageSaisi(m_etat.tarif.fraisMenage);
        break;
    case Gestionnaire::taxeCollectee:
    case Gestionnaire::taxeManuelle:
    case Gestionnaire::focusMontant:
        recalculerTaxeSejour();
        break;
    case Gestionnaire::acomptePaye:
        acomptePayeModifie(m_etat.reglements.isAcomptePaye);
        break;
    case Gestionnaire::depot:
        depotSaisi(m_etat.tarif.depotGarantie);
        break;
    case Gestionnaire::modeDepot:
        modeDepotSaisi(m_etat.tarif.depotMode);
        break;
    case Gestionnaire::focusMenage:
        recalculerPrix();
        recalculerTaxeSejour();
        break;
    case Gestionnaire::focusAcompte:
        plafonnerAcompte();
        break;
    case Gestionnaire::nombre:
        break;
    }
}

NewReservationForm::Instantane NewReservationForm::instantane() const
{
    return {m_etat.voyageur.selectedClient, m_etat.sejour.giteID,
            m_etat.sejour.startDate,        m_etat.sejour.endDate,
            m_etat.sejour.nbAdultes,        m_etat.sejour.nbMineurs,
            m_etat.sejour.status,           m_etat.sejour.source,
            m_etat.sejour.saison,           m_etat.tarif.isPriceManual,
            m_etat.tarif.fraisMenage,       m_etat.tarif.taxeCollecteePlateforme,
            m_etat.tarif.taxeManuelle,      m_etat.reglements.isAcomptePaye,
            m_etat.tarif.depotGarantie,     m_etat.tarif.depotMode};
}

void NewReservationForm::gererDifferences(const Instantane& avant)
{
    // In the order of the cards: guest, stay, price and tax, deposit,
    // security deposit.
    if (avant.selectedClient != m_etat.voyageur.selectedClient)
        executer(Gestionnaire::client);
    if (avant.giteID != m_etat.sejour.giteID)
        executer(Gestionnaire::gite);
    if (avant.startDate != m_etat.sejour.startDate)
        executer(Gestionnaire::arrivee);
    if (avant.endDate != m_etat.sejour.endDate)
        executer(Gestionnaire::depart);
    if (avant.nbAdultes != m_etat.sejour.nbAdultes)
        executer(Gestionnaire::adultes);
    if (avant.nbMineurs != m_etat.sejour.nbMineurs)
        executer(Gestionnaire::mineurs);
    if (avant.status != m_etat.sejour.status)
        executer(Gestionnaire::statut);
    if (avant.source != m_etat.sejour.source)
        executer(Gestionnaire::source);
    if (avant.saison != m_etat.sejour.saison)
        executer(Gestionnaire::saison);
    if (avant.isPriceManual && !m_etat.tarif.isPriceManual)
        executer(Gestionnaire::prixManuel);
    if (avant.fraisMenage != m_etat.tarif.fraisMenage)
        executer(Gestionnaire::menage);
    if (avant.taxeCollecteePlateforme != m_etat.tarif.taxeCollecteePlateforme)
        executer(Gestionnaire::taxeCollectee);
    if (avant.taxeManuelle && !m_etat.tarif.taxeManuelle && !m_etat.tarif.taxeCollecteePlateforme)
        executer(Gestionnaire::taxeManuelle);
    if (avant.isAcomptePaye != m_etat.reglements.isAcomptePaye)
        executer(Gestionnaire::acomptePaye);
    if (avant.depotGarantie != m_etat.tarif.depotGarantie)
        executer(Gestionnaire::depot);
    if (avant.depotMode != m_etat.tarif.depotMode)
        executer(Gestionnaire::modeDepot);
}

void NewReservationForm::clientChoisi()
{
    const Client* c = m_etat.voyageur.selectedClient;
    if (!c)
        return;
    m_modifVoyageur.setGuestName(clientsejour::nomComplet(c));
    m_modifVoyageur.setPhone(c->phone());
    m_modifVoyageur.setEmail(c->email());
    m_modifVoyageur.setAdresseClient(c->address());
}

void NewReservationForm::giteChoisi()
{
    appliquerMenageParDefaut();
    recalculerPrix();
    recalculerTaxeSejour();
    appliquerDepotParDefaut();
    verifierChevauchements();
}

void NewReservationForm::dateArriveeModifiee()
{
    const QDateTime avant = std::exchange(m_etat.sejour.startDatePrecedente, m_etat.sejour.startDate);
    m_modifSejour.setEndDate(datessejour::departApresArrivee(avant, m_etat.sejour.startDate, m_etat.sejour.endDate));
    recalculerPrix();
    verifierChevauchements();
}

void NewReservationForm::dateDepartModifiee()
{
    recalculerPrix();
    recalculerTaxeSejour();
    verifierChevauchements();
}

void NewReservationForm::adultesModifies()
{
    m_modifSejour.setNbAdultes(calculssejour::compteBorne(m_etat.sejour.nbAdultes));
    recalculerTaxeSejour();
}

void NewReservationForm::mineursModifies()
{
    m_modifSejour.setNbMineurs(calculssejour::compteBorne(m_etat.sejour.nbMineurs));
    recalculerTaxeSejour();
}

void NewReservationForm::statutModifie()
{
    if (m_etat.sejour.status != chevauchementssejour::kStatutAnnule) {
        m_modifSejour.setHasNoDates(false);
        m_modifSejour.setHideFromCalendar(false);
    }
    verifierChevauchements();
}

void NewReservationForm::sourceChoisie()
{
    const QString nouvelle = m_etat.sejour.source;
    if (nouvelle == otherSourceTag) {
        // The picker keeps showing the source it had; the sheet may create another.
        m_modifSejour.setSource(m_etat.sejour.previousSource);
        if (!m_etat.annexes.showNewSource) {
            m_etat.annexes.showNewSource = true;
            marquerModifie();
        }
        m_demandeNouvelleSource = true;
        return;
    }
    if (nouvelle == m_etat.sejour.previousSource)
        return;
    m_etat.sejour.previousSource = nouvelle;
    marquerModifie();
    sourceModifiee();
    m_modifTarif.setTaxeCollecteePlateforme(calculssejour::collecteDeLaSource(nouvelle).value_or(false));
    recalculerTaxeSejour();
}

void NewReservationForm::menageSaisi(double nouveau)
{
    // The default written by appliquerMenageParDefaut (ménageAuto first) is no edit.
    if (!m_etat.tarif.ménageAuto || nouveau != *m_etat.tarif.ménageAuto)
        m_modifTarif.setMenageModifié(true);
    if (!m_saisies.focus(ChampMontant::menage)) {
        recalculerPrix();
        recalculerTaxeSejour();
    }
}

void NewReservationForm::acomptePayeModifie(bool nouveau)
{
    // Unticking a received deposit withdraws the balance too; not while a
    // stored stay is being copied in.
    if (!nouveau && m_etat.reglements.montantAcompte > 0 && !m_etat.annexes.chargementEnCours)
        m_modifReglements.setIsPaid(false);
}

void NewReservationForm::depotSaisi(double nouveau)
{
    if (!m_etat.tarif.dépôtAuto || nouveau != *m_etat.tarif.dépôtAuto)
        m_modifTarif.setDepotModifié(true);
}

void NewReservationForm::modeDepotSaisi(const QString& nouveau)
{
    if (!m_etat.tarif.modeDépôtAuto || nouveau != *m_etat.tarif.modeDépôtAuto)
        m_modifTarif.setDepotModifié(true);
}

// --- Loading ---

void NewReservationForm::apparition()
{
    Operation op(*this);
    Lot lot(*this);
    chargerFormulaire();
    verifierChevauchements();
}

void NewReservationForm::chargerFormulaire()
{
    Operation op(*this);
    Lot lot(*this);
    if (m_etat.sejour.giteID.isEmpty()) {
        const QList<Settings*> liste = gites();
        const std::optional<QString> selection = UserDefaults::standard().string(GiteSelection::kCleDefaults);
        const auto choisi = std::find_if(liste.cbegin(), liste.cend(), [&](const Settings* g) {
            return selection && !g->giteID().isNull() && g->giteID() == *selection;
        });
        if (choisi != liste.cend())
            m_modifSejour.setGiteID((*choisi)->giteID());
        else
            m_modifSejour.setGiteID(liste.isEmpty() ? QString() : liste.first()->giteID());
    }

    if (!m_reservation) {
        appliquerMenageParDefaut();
        recalculerPrix();
        sourceModifiee();
        m_modifTarif.setTaxeCollecteePlateforme(
            calculssejour::collecteDeLaSource(m_etat.sejour.source).value_or(false));
        recalculerTaxeSejour();
        appliquerDepotParDefaut();
        return;
    }

    m_etat.annexes.chargementEnCours = true;
    marquerModifie();
    differer(*m_tacheFinChargement, [this] { finChargement(); });
    copierSejour(*m_reservation);
}

void NewReservationForm::copierSejour(const Reservation& r)
{
    const enregistrementsejour::Valeurs v = enregistrementsejour::lire(r, appclock::now());
    m_modifVoyageur.setGuestName(v.guestName);
    m_modifSejour.setStartDate(v.startDate);
    m_etat.sejour.startDatePrecedente = m_etat.sejour.startDate;
    m_modifSejour.setEndDate(v.endDate);
    m_modifSejour.setStatus(v.status);
    m_modifSejour.setSource(v.source);
    m_etat.sejour.previousSource = m_etat.sejour.source;
    m_modifVoyageur.setPhone(v.phone);
    m_modifVoyageur.setEmail(v.email);
    m_modifTarif.setTaxeSejour(v.montants.taxeSejour);
    m_modifTarif.setTaxeManuelle(v.taxeManuelle);
    m_modifTarif.setTaxeCollecteePlateforme(v.taxeCollecteePlateforme);
    m_modifSejour.setNbAdultes(v.nbAdultes);
    m_modifSejour.setNbMineurs(v.nbMineurs);
    m_modifTarif.setFraisMenage(v.fraisMenage);
    m_modifTarif.setMenageModifié(true);
    m_modifTarif.setDepotGarantie(v.depotGarantie);
    m_modifTarif.setDepotMode(v.depotMode);
    m_modifTarif.setDepotModifié(true);
    m_modifTarif.setTotalPrice(v.montants.prix);
    m_modifReglements.setIsPaid(v.montants.soldePaye);
    m_modifAnnexes.setNotes(v.notes);
    Client* client = r.client();
    m_modifVoyageur.setSelectedClient(client);
    m_modifVoyageur.setAdresseClient(client ? client->address() : QString());
    if (!v.giteID.isEmpty())
        m_modifSejour.setGiteID(v.giteID);
    m_modifReglements.setPaymentMethod(v.paymentMethod);
    m_modifSejour.setHideFromCalendar(v.hideFromCalendar);
    m_modifSejour.setHasNoDates(v.hasNoDates);
    m_etat.reglements.dateReglement = v.dateReglement;
    m_modifReglements.setMontantAcompte(v.montants.acompte);
    m_modifReglements.setDateAcompte(v.dateAcompte);
    m_modifReglements.setIsAcomptePaye(v.montants.acomptePaye);
    m_modifReglements.setDateSolde(v.dateSolde);
    m_modifSejour.setSaison(v.saison);
    m_modifTarif.setIsPriceManual(v.isPriceManual);
}

void NewReservationForm::finChargement()
{
    Operation op(*this);
    m_etat.annexes.chargementEnCours = false;
    marquerModifie();
    if (estSejourOffert())
        m_modifReglements.setIsPaid(true);
}

// --- Amount fields ---

void NewReservationForm::definirFocus(ChampMontant champ, bool focus)
{
    // Only the price, cleaning-fee and deposit fields react to their focus.
    if (!m_saisies.definirFocus(champ, focus))
        return;
    marquerModifie();
    if (focus)
        return;
    switch (champ) {
    case ChampMontant::montant:
        declencher(Gestionnaire::focusMontant);
        break;
    case ChampMontant::menage:
        declencher(Gestionnaire::focusMenage);
        break;
    case ChampMontant::acompte:
        declencher(Gestionnaire::focusAcompte);
        break;
    case ChampMontant::taxe:
    case ChampMontant::depot:
        break;
    }
}

double NewReservationForm::valeurChamp(ChampMontant champ) const
{
    switch (champ) {
    case ChampMontant::montant:
        return m_etat.tarif.totalPrice;
    case ChampMontant::menage:
        return m_etat.tarif.fraisMenage;
    case ChampMontant::taxe:
        return m_etat.tarif.taxeSejour;
    case ChampMontant::acompte:
        return m_etat.reglements.montantAcompte;
    case ChampMontant::depot:
        break;
    }
    return m_etat.tarif.depotGarantie;
}

void NewReservationForm::affecterChamp(ChampMontant champ, double valeur)
{
    switch (champ) {
    case ChampMontant::montant:
        m_modifTarif.setTotalPrice(valeur);
        return;
    case ChampMontant::menage:
        m_modifTarif.setFraisMenage(valeur);
        return;
    case ChampMontant::taxe:
        m_modifTarif.setTaxeSejour(valeur);
        return;
    case ChampMontant::acompte:
        m_modifReglements.setMontantAcompte(valeur);
        return;
    case ChampMontant::depot:
        m_modifTarif.setDepotGarantie(valeur);
        return;
    }
}

QString NewReservationForm::texteChamp(ChampMontant champ) const
{
    return m_saisies.texte(champ, valeurChamp(champ));
}

bool NewReservationForm::validerTexte(ChampMontant champ)
{
    const std::optional<QString> texte = m_saisies.prendreTexte(champ);
    if (!texte)
        return false;
    marquerModifie();
    // A text that cannot be read is not taken: the field shows its value again.
    const std::optional<double> valeur = formateurmontants::lireMontantSouple(*texte);
    if (!valeur || !affichagesejour::champActif(champ, m_etat.tarif, estSejourOffert(), versementPlateforme()))
        return false;
    affecterChamp(champ, *valeur);
    return true;
}

void NewReservationForm::commencerSaisie(ChampMontant champ)
{
    Operation op(*this);
    for (size_t i = 0; i < saisiemontantssejour::kNombreChamps; ++i) {
        if (i != size_t(champ) && m_saisies.enSaisie(ChampMontant(i)))
            terminerSaisie(ChampMontant(i));
    }
    if (m_saisies.commencer(champ))
        marquerModifie();
    definirFocus(champ, true);
}

void NewReservationForm::modifierTexteSaisi(ChampMontant champ, const QString& texte)
{
    Operation op(*this);
    if (!m_saisies.enSaisie(champ))
        commencerSaisie(champ);
    m_saisies.modifierTexte(champ, texte);
    marquerModifie();
}

void NewReservationForm::validerSaisie(ChampMontant champ)
{
    Operation op(*this);
    validerTexte(champ);
    switch (champ) {
    case ChampMontant::montant:
        recalculerTaxeSejour();
        break;
    case ChampMontant::menage:
        recalculerPrix();
        recalculerTaxeSejour();
        break;
    case ChampMontant::acompte:
        plafonnerAcompte();
        break;
    case ChampMontant::taxe:
    case ChampMontant::depot:
        break;
    }
}

void NewReservationForm::terminerSaisie(ChampMontant champ)
{
    Operation op(*this);
    if (!m_saisies.enSaisie(champ) && !m_saisies.texteEnAttente(champ))
        return;
    validerTexte(champ);
    m_saisies.terminer(champ);
    marquerModifie();
    definirFocus(champ, false);
}

void NewReservationForm::annulerSaisie(ChampMontant champ)
{
    Operation op(*this);
    if (m_saisies.annuler(champ))
        marquerModifie();
}

// --- Sheets and pickers ---

void NewReservationForm::sourceCreee(const QString& nom)
{
    Operation op(*this);
    ++m_etat.annexes.customSourcesVersion;
    marquerModifie();
    m_modifSejour.setSource(nom);
}

void NewReservationForm::fermerNouvelleSource()
{
    Operation op(*this);
    if (m_etat.annexes.showNewSource) {
        m_etat.annexes.showNewSource = false;
        marquerModifie();
    }
}

QStringList NewReservationForm::nomsSourcesProposes() const
{
    return sourcesreservation::nomsSources(m_etat.sejour.source);
}

QStringList NewReservationForm::modesReglementProposes() const
{
    return modesreglement::modesReglementDisponibles(m_etat.reglements.paymentMethod);
}

void NewReservationForm::choisirModeReglement(const QString& valeur)
{
    Operation op(*this);
    if (valeur != autreModeTag) {
        m_modifReglements.setPaymentMethod(valeur);
        return;
    }
    // The prompt opens after the menu has closed, the method shown meanwhile.
    differer(*m_tacheModeReglement, [this] { nouveauModeReglement(); });
}

void NewReservationForm::nouveauModeReglement()
{
    Operation op(*this);
    const std::optional<QString> mode = modesreglement::demanderNouveauModeReglement();
    if (!mode)
        return;
    ++m_etat.annexes.versionModes;
    marquerModifie();
    m_modifReglements.setPaymentMethod(*mode);
}

void NewReservationForm::fermerFacture()
{
    Operation op(*this);
    if (m_etat.annexes.reservationPourFacture) {
        m_etat.annexes.reservationPourFacture = nullptr;
        marquerModifie();
    }
}

void NewReservationForm::annuler()
{
    Operation op(*this);
    m_demandeFermeture = true;
}
