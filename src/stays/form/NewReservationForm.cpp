/*
 * Runs the reservation form: it fills the state in m_etat for a new or a saved stay, turns typed
 * amounts and picker choices into changes, and asks the window for sheets or closing through
 * signals. Most changes go through the modificationssejour setters, which come back to the form by
 * declencher, and from there to Reactions. Entry points open an Operation; requests and
 * modifications are only noted while it lives, and fermerOperation emits them when the outermost
 * one ends. Typed text waits in m_saisies until it is validated, then is read and written to its
 * member. Work that must wait goes through differer.
 */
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
    : QObject(parent), m_context(context), m_reservation(reservation), m_reactions(std::make_unique<Reactions>(*this))
{
    const QDateTime maintenant = appclock::now();
    const QDateTime debutDuJour = appclock::startOfToday();
    const QDateTime lendemain = debutDuJour.addDays(1);

    // Set by hand because Qt holds a null and an empty QString to be equal: a setter given an
    // empty text would see no change and leave a null member null.
    m_etat.voyageur.guestName = m_etat.voyageur.phone = m_etat.voyageur.email = m_etat.voyageur.adresseClient =
        m_etat.annexes.notes = m_etat.sejour.giteID = QStringLiteral("");
    // The previous date and, below, the previous source start equal to the current ones. Writing
    // to the state directly sets off no handler and no changed().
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
        // No member of the form changes here, but marking it makes changed() go out, so that the
        // window reads the lists again.
        Operation op(*this);
        marquerModifie();
    });
}

// Defined here, where Reactions is a complete type, as the unique_ptr needs in order to delete it.
NewReservationForm::~NewReservationForm() = default;

void NewReservationForm::utiliserPlanificateur(Planificateur planificateur)
{
    m_planificateur = std::move(planificateur);
}

void NewReservationForm::differer(DeferredTask& tache, std::function<void()> travail)
{
    // Without a scheduler of the caller's, the task itself holds the work, and being a child of
    // the form it goes away with it.
    if (!m_planificateur) {
        tache.schedule(std::move(travail));
        return;
    }
    // The caller's scheduler may keep the work longer than the form lives. The QPointer then reads
    // null and the work, which uses the form, is skipped.
    m_planificateur(tache.delayMs(), [self = QPointer<NewReservationForm>(this), travail = std::move(travail)] {
        if (self)
            travail();
    });
}

Reservation* NewReservationForm::sejourEnregistre() const
{
    // Null as long as the form was opened on no stay and has not created one.
    return m_reservation ? m_reservation : m_reservationCréée;
}

QList<Client*> NewReservationForm::clients() const
{
    // Guests without a last name first, then by last name; each name read once.
    return m_clientsTries.get(m_context, 0, [this] {
        return sortedByKey(m_context.fetch<Client>(), [](const Client& c) {
            const QString nom = c.lastName();
            // In a pair, false sorts before true, so guests with a null name come first; the
            // others compare by the second part.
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
    // In apparition, a setter called by chargerFormulaire runs at depth 3. Its end brings the
    // depth to 2 and stops here; only the end of apparition reaches 0 and emits.
    if (--m_profondeur > 0)
        return;
    // The requests are taken and cleared before anything is emitted. A slot may call the form
    // again, which comes back through here at depth 0 and would otherwise emit the same requests a
    // second time.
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
    // The stay to invoice is read from the state at this point, since a slot called just above may
    // have cleared it through fermerFacture.
    if (facture && m_etat.annexes.reservationPourFacture)
        Q_EMIT factureDemandee(m_etat.annexes.reservationPourFacture);
    // Closing comes last, after the window has heard of the changes; no member is used after it.
    if (fermeture)
        Q_EMIT fermetureDemandee();
}

void NewReservationForm::declencher(Gestionnaire g)
{
    m_reactions->declencher(g);
}

// --- Loading ---

void NewReservationForm::apparition()
{
    // The batch is declared after the operation and so is destroyed before it. The handlers it
    // runs on closing are still inside the operation, and their changes go out in the same
    // changed().
    Operation op(*this);
    Lot lot(*this);
    chargerFormulaire();
    verifierChevauchements();
}

void NewReservationForm::chargerFormulaire()
{
    Operation op(*this);
    Lot lot(*this);
    // An accommodation already set is kept. Otherwise the one remembered in the user defaults is
    // taken if it still exists, then the first in sort order, then the empty text. With A and B in
    // the list, a remembered B gives B and a remembered Z gives A.
    if (m_etat.sejour.giteID.isEmpty()) {
        const QList<Settings*> liste = gites();
        const std::optional<QString> selection = UserDefaults::standard().string(GiteSelection::kCleDefaults);
        const auto choisi = std::find_if(liste.cbegin(), liste.cend(), [&](const Settings* g) {
            // The null test is needed because a null identifier would equal an empty remembered
            // one.
            return selection && !g->giteID().isNull() && g->giteID() == *selection;
        });
        if (choisi != liste.cend())
            m_modifSejour.setGiteID((*choisi)->giteID());
        else
            m_modifSejour.setGiteID(liste.isEmpty() ? QString() : liste.first()->giteID());
    }

    // A new stay gets its defaults in this order: the cleaning fee before the price, which
    // includes it, and the collection flag before the tax is recalculated.
    if (!m_reservation) {
        appliquerMenageParDefaut();
        recalculerPrix();
        sourceModifiee();
        // A source that says nothing about collecting the tax counts as not collecting it.
        m_modifTarif.setTaxeCollecteePlateforme(
            calculssejour::collecteDeLaSource(m_etat.sejour.source).value_or(false));
        recalculerTaxeSejour();
        appliquerDepotParDefaut();
        return;
    }

    // Raised before the first value is copied and lowered by finChargement, which is left to a
    // deferred task so that the copy is over by then.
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
    // Taken from the state and not from v: if the setter refused an invalid date, the previous
    // date still matches the one held. The source below is treated alike.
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
    // Set whatever fee was read, even 0; the same goes for depotModifié below.
    m_modifTarif.setMenageModifié(true);
    m_modifTarif.setDepotGarantie(v.depotGarantie);
    m_modifTarif.setDepotMode(v.depotMode);
    m_modifTarif.setDepotModifié(true);
    m_modifTarif.setTotalPrice(v.montants.prix);
    m_modifReglements.setIsPaid(v.montants.soldePaye);
    m_modifAnnexes.setNotes(v.notes);
    Client* client = r.client();
    m_modifVoyageur.setSelectedClient(client);
    // The address comes from the guest's record, not from the stay. Without a guest the setter
    // receives a null text and stores the empty one.
    m_modifVoyageur.setAdresseClient(client ? client->address() : QString());
    // A stay without an accommodation keeps the one chosen by chargerFormulaire.
    if (!v.giteID.isEmpty())
        m_modifSejour.setGiteID(v.giteID);
    m_modifReglements.setPaymentMethod(v.paymentMethod);
    m_modifSejour.setHideFromCalendar(v.hideFromCalendar);
    m_modifSejour.setHasNoDates(v.hasNoDates);
    // This date has no setter, so it is written directly, without a validity check or a handler.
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
    // This runs from the deferred task, after the loading operation has ended, so it needs its own
    // for changed() to go out.
    Operation op(*this);
    m_etat.annexes.chargementEnCours = false;
    marquerModifie();
    // An offered stay ends its loading as paid, whatever the saved stay said.
    if (estSejourOffert())
        m_modifReglements.setIsPaid(true);
}

// --- Amount fields ---

void NewReservationForm::definirFocus(ChampMontant champ, bool focus)
{
    // Only the price, cleaning-fee and deposit fields react to their focus.
    if (!m_saisies.definirFocus(champ, focus))
        return;
    // Both gaining and losing the focus mark the form, but only the loss goes on to a handler.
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

// The pairing of fields and members must stay the same as in affecterChamp, or a field would show
// one amount and write another. The depot case leaves the switch for the final return, so that
// each path gives a value.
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

// Returns true only when the member was given the value read. It opens no operation itself:
// validerSaisie and terminerSaisie do so around it.
bool NewReservationForm::validerTexte(ChampMontant champ)
{
    const std::optional<QString> texte = m_saisies.prendreTexte(champ);
    if (!texte)
        return false;
    // Marked even if the text is then refused, because what the field shows changes either way.
    marquerModifie();
    // A text that cannot be read is not taken: the field shows its value again.
    const std::optional<double> valeur = formateurmontants::lireMontantSouple(*texte);
    // A readable amount is refused too when its field is not active at this moment, for instance
    // if it was disabled while the text waited.
    if (!valeur || !affichagesejour::champActif(champ, m_etat.tarif, estSejourOffert(), versementPlateforme()))
        return false;
    affecterChamp(champ, *valeur);
    return true;
}

void NewReservationForm::commencerSaisie(ChampMontant champ)
{
    Operation op(*this);
    // The other entries end first, so their amounts are written and their focus handlers set off
    // before this field begins. Moving from the cleaning fee to the price stores the fee, sets off
    // focusMenage and then opens the price.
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
    // Text may arrive before the field has announced its entry. The entry is then begun here,
    // which also ends that of the other fields.
    if (!m_saisies.enSaisie(champ))
        commencerSaisie(champ);
    m_saisies.modifierTexte(champ, texte);
    marquerModifie();
}

// Validates without ending the entry or taking the focus away. The recalculations run even if the
// text was missing or refused, since the result of validerTexte is not looked at.
void NewReservationForm::validerSaisie(ChampMontant champ)
{
    Operation op(*this);
    validerTexte(champ);
    switch (champ) {
    case ChampMontant::montant:
        recalculerTaxeSejour();
        break;
    case ChampMontant::menage:
        // The price is recalculated before the tax, so that the tax follows the price with the new
        // fee.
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
    // With no entry open and no text waiting there is nothing to end, so a second call does not
    // report the loss of focus again.
    if (!m_saisies.enSaisie(champ) && !m_saisies.texteEnAttente(champ))
        return;
    validerTexte(champ);
    m_saisies.terminer(champ);
    marquerModifie();
    // Comes after the text is validated, so that the focus handler works on the new amount.
    definirFocus(champ, false);
}

void NewReservationForm::annulerSaisie(ChampMontant champ)
{
    // Drops the entry without writing to the member or changing the focus.
    Operation op(*this);
    if (m_saisies.annuler(champ))
        marquerModifie();
}

// --- Sheets and pickers ---

void NewReservationForm::sourceCreee(const QString& nom)
{
    Operation op(*this);
    // If the new source is already the current one, setSource changes nothing; the version and the
    // mark still make changed() go out.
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
    // The tag of the "other" entry only asks for the prompt and is never stored as a payment
    // method.
    if (valeur != autreModeTag) {
        m_modifReglements.setPaymentMethod(valeur);
        return;
    }
    // The prompt opens after the menu has closed, the method shown meanwhile.
    differer(*m_tacheModeReglement, [this] { nouveauModeReglement(); });
}

void NewReservationForm::nouveauModeReglement()
{
    // The operation stays open during the prompt, so changes made meanwhile are reported once it
    // has been answered.
    Operation op(*this);
    const std::optional<QString> mode = modesreglement::demanderNouveauModeReglement();
    // No answer keeps the current method and the version as they were.
    if (!mode)
        return;
    ++m_etat.annexes.versionModes;
    marquerModifie();
    m_modifReglements.setPaymentMethod(*mode);
}

void NewReservationForm::fermerFacture()
{
    Operation op(*this);
    // Closing an invoice sheet that is not open marks nothing, so no changed() goes out for it.
    if (m_etat.annexes.reservationPourFacture) {
        m_etat.annexes.reservationPourFacture = nullptr;
        marquerModifie();
    }
}

void NewReservationForm::annuler()
{
    Operation op(*this);
    // Only notes the request: fermetureDemandee goes out when the outermost operation ends, and
    // nothing in the state is undone.
    m_demandeFermeture = true;
}
