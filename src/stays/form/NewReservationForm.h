#pragma once

#include "model/Reservation.h"
#include "platform/MailDraft.h"
#include "platform/ObjectContext.h"
#include "rules/ModesDepotGarantie.h"
#include "rules/PaysHebergement.h"
#include "rules/ReglagesFiscaux.h"
#include "rules/Saison.h"
#include "rules/TaxeSejour.h"
#include "stays/form/AffichageSejour.h"
#include "stays/form/CalculsSejour.h"
#include "stays/form/ChevauchementsSejour.h"
#include "stays/form/ClientSejour.h"
#include "stays/form/EnregistrementSejour.h"
#include "stays/form/EtatSejour.h"
#include "stays/form/ExportSejour.h"
#include "stays/form/MontantsSejour.h"
#include "stays/form/SaisieMontantsSejour.h"
#include "stays/form/TextesSejour.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Client;
class DeferredTask;
class ObjectContext;
class Settings;

// Shows a warning alert with one "OK" button and returns once it is closed:
// how the form tells why it did not save.
void afficherAlerte(const QString& titre, const QString& message);

// The reservation form without its widgets: its own copy of one stay (new or
// stored), the recomputations that follow each change, the texts it shows and
// the save. The window binds each widget to a member, forwards the owner's
// actions to the operations here and redraws on changed(). What can be read
// without the form's state lives in its parts, each given plain values:
// SaisieMontantsSejour (what is typed in the amount fields), CalculsSejour
// (the recomputations), MontantsSejour (the amounts), ClientSejour (the
// guest and its link), DatesSejour (the dates as the pickers move them),
// TextesSejour (the texts), ChevauchementsSejour (the overlapping stays),
// EnregistrementSejour (the record saved and loaded) and ExportSejour (the
// iCalendar file and the e-mail draft).
//
// Setting a member that has a change handler runs that handler at once, also
// when the form itself sets it (as a declarative view's "on change" does); a
// handler set off again while it runs is run once more after it returns, with
// the value of that moment. Loading a stored stay is the exception: the
// handlers set off by the copy run once it is complete, each seeing the final
// value. Nothing reaches the store before enregistrer(). Main thread only.
class NewReservationForm : public QObject
{
    Q_OBJECT
public:
    // --- Constants ---
    static inline const QStringList statuses{QStringLiteral("Confirmée"), QStringLiteral("En attente"),
                                             QStringLiteral("Terminée"), QStringLiteral("Annulée")};
    // The source picker's entry "Autre…", which opens the new-source sheet.
    static inline const QString otherSourceTag = QStringLiteral("__autre__");
    // The payment-method picker's entry "Autre…", which asks for a new mode.
    static inline const QString autreModeTag = QStringLiteral("__autre_mode_reglement__");
    // Delay of the end of the load of a stored stay.
    static constexpr int kDelaiFinChargementMs = 300;

    // The amount fields, each committing what is typed on Return and when it
    // loses the focus (SaisieMontantsSejour).
    using ChampMontant = saisiemontantssejour::Champ;

    // Where the form's deferred steps wait: by default DeferredTasks on the
    // main event loop; a test passes its own to run them when it chooses.
    using Planificateur = std::function<void(int delaiMs, std::function<void()> travail)>;

    // The form of a new stay (reservation null) or of a stored stay of that
    // context, with the initial values of every member; nothing is read from
    // the store until apparition().
    explicit NewReservationForm(ObjectContext& context, Reservation* reservation = nullptr, QObject* parent = nullptr);
    ~NewReservationForm() override;

    void utiliserPlanificateur(Planificateur planificateur);

    // --- Given by the presenter ---
    ObjectContext& context() const { return m_context; }
    Reservation* reservation() const { return m_reservation; }
    Reservation* reservationCréée() const { return m_reservationCréée; }
    // The stay that the saves write: reservation, else reservationCréée.
    Reservation* sejourEnregistre() const;

    // --- Lists read from the store ---
    // Every guest by lastName (absent first), sorted again only once the
    // guests changed; every accommodation by sortOrder, fresh at each read.
    QList<Client*> clients() const;
    QList<Settings*> gites() const;

    // --- The stay's values, read-only (EtatSejour); each setter below runs its handler ---
    const etatsejour::Etat& etat() const { return m_etat; }
    const clientsejour::Voyageur& voyageur() const { return m_etat.voyageur; }
    const etatsejour::Sejour& sejour() const { return m_etat.sejour; }
    const etatsejour::Tarif& tarif() const { return m_etat.tarif; }
    const etatsejour::Reglements& reglements() const { return m_etat.reglements; }
    const etatsejour::Annexes& annexes() const { return m_etat.annexes; }

    // --- Guest ---
    void setSelectedClient(Client* client); // handler: clientChoisi
    void setGuestName(const QString& v);
    void setPhone(const QString& v);
    void setEmail(const QString& v);
    void setAdresseClient(const QString& v);

    // --- Accommodation, dates, occupants ---
    void setGiteID(const QString& v);      // handler: giteChoisi
    void setStartDate(const QDateTime& v); // handler: dateArriveeModifiee
    void setEndDate(const QDateTime& v);   // handler: dateDepartModifiee
    // A date picker without time: the day chosen, at the time of day the date held.
    void choisirJourArrivee(const QDate& jour);
    void choisirJourDepart(const QDate& jour);
    void setHasNoDates(bool v);
    void setHideFromCalendar(bool v);
    void setNbAdultes(int v); // handler: adultesModifies
    void setNbMineurs(int v); // handler: mineursModifies
    // A count typed in its field; a text that is no number changes nothing.
    void saisirNbAdultes(const QString& texte);
    void saisirNbMineurs(const QString& texte);
    void setSaison(Saison v);         // handler: recalculerPrix
    void setStatus(const QString& v); // handler: statutModifie
    void setSource(const QString& v); // handler: sourceChoisie

    // --- Amounts ---
    void setTotalPrice(double v);
    void setIsPriceManual(bool v); // handler when it becomes false: recalculerPrix
    void setFraisMenage(double v); // handler: menageSaisi
    void setMenageModifié(bool v);
    void setTaxeSejour(double v);
    void setTaxeManuelle(bool v);            // handler when it becomes false with its box shown: recalculerTaxeSejour
    void setTaxeCollecteePlateforme(bool v); // handler: recalculerTaxeSejour
    void setDepotGarantie(double v);         // handler: depotSaisi
    void setDepotMode(const QString& v);     // handler: modeDepotSaisi
    void setDepotModifié(bool v);

    // --- Payments ---
    void setMontantAcompte(double v);
    void setIsAcomptePaye(bool v); // handler: acomptePayeModifie
    void setDateAcompte(const QDateTime& v);
    void choisirJourAcompte(const QDate& jour);
    void setIsPaid(bool v);
    void setDateSolde(const QDateTime& v);
    void choisirJourSolde(const QDate& jour);
    void setPaymentMethod(const QString& v);

    // --- Other members ---
    void setNotes(const QString& v);
    void setShowContractBanner(bool v);

    // --- Computed values (read afresh each time) ---
    // The accommodation whose giteID is present and equals giteID, else the
    // first one, else none.
    Settings* giteSelectionne() const;
    // What the recomputations read (CalculsSejour): the form's values as they stand.
    calculssejour::Sejour valeursCalculs() const;
    // The amounts as they stand, with the Québec taxes (MontantsSejour).
    montantssejour::Montants montantsSejour() const;
    bool estSejourOffert() const;
    // The source is a paying platform.
    bool versementPlateforme() const;
    // "€", "CHF" in Switzerland, "$" in Québec; "€" without an accommodation.
    QString symboleDeviseGite() const;
    // "EUR", "CHF" or "CAD": the currency of the money texts.
    QString codeDevise() const;
    // The accommodation's country; France without an accommodation.
    PaysHébergement paysFormulaire() const;
    // A money text with 2 decimals in the form's currency.
    QString texteArgent(double montant) const;
    QString texteConflits() const;

    // --- Loading and the recomputations ---
    // What the form does when it is first shown: chargerFormulaire, then verifierChevauchements.
    void apparition();
    void chargerFormulaire();
    void finChargement();
    void appliquerMenageParDefaut();
    void appliquerDepotParDefaut();
    void recalculerPrix();
    void recalculerTaxeSejour();
    void sourceModifiee();
    void basculerSejourOffert();
    void verifierChevauchements();
    void plafonnerAcompte();
    void basculerSansDates();
    void appliquerTaxeCalculee(double montant);

    // --- Amount fields: focus in, typing, Return, focus out, Escape ---
    // What is typed in each field, its state and its focus.
    const saisiemontantssejour::Saisies& saisies() const { return m_saisies; }
    // The text a field shows: what is being typed, else its value's text.
    QString texteChamp(ChampMontant champ) const;
    void commencerSaisie(ChampMontant champ);
    void modifierTexteSaisi(ChampMontant champ, const QString& texte);
    void validerSaisie(ChampMontant champ);
    void terminerSaisie(ChampMontant champ);
    void annulerSaisie(ChampMontant champ);

    // --- The texts shown (TextesSejour): the form's values as they stand ---
    textessejour::Valeurs valeursTextes() const;

    // --- Guest and stay sections ---
    // Names of the source picker (the entry "Autre…" and a divider follow).
    QStringList nomsSourcesProposes() const;
    // The new-source sheet: a source was created (its name), or the sheet closed.
    void sourceCreee(const QString& nom);
    void fermerNouvelleSource();

    // --- Price, season, cleaning fee and tourist tax ---
    void cliquerMontantManuel(bool coche);
    textessejour::TexteTeinte aideTarif() const;
    textessejour::TexteTeinte explicationTaxeSejour() const;
    std::optional<textessejour::PropositionTaxe> propositionTaxeSejour() const;
    void cliquerTaxeManuelle(bool coche);

    // --- Deposit, balance, payment method ---
    QStringList modesReglementProposes() const;
    // The payment-method picker's choice: a mode, or autreModeTag.
    void choisirModeReglement(const QString& valeur);
    void nouveauModeReglement();

    // --- Footer ---
    // The values the save writes on the stay (EnregistrementSejour).
    enregistrementsejour::Valeurs valeursEnregistrement() const;
    // Saves, and closes the form when asked and saved; true when saved.
    bool enregistrer(bool fermer);
    // Saves without closing, then asks for the contract of the saved stay.
    bool enregistrerPuisGenererContrat();
    // Saves without closing, then shows the invoice sheet of the saved stay.
    bool enregistrerPuisFacturer();
    void fermerFacture();
    // "Annuler": closes without saving.
    void annuler();
    // Writes the iCalendar text of the stay where the owner chose, atomically;
    // a failure shows kTitreExportImpossible once the current event is over.
    bool enregistrerFichierICal(const QString& chemin, const QString& texte);

    // --- iCalendar file and e-mail draft of the stay (ExportSejour): the form's values, saved or not ---
    exportsejour::Valeurs valeursExport() const;
    // The file of one all-day event, from the arrival day to the departure day.
    QString texteICal() const;
    // "Envoyer par mail": "Adresse e-mail manquante" when no address is
    // typed; otherwise opens the draft in the mail application.
    void envoyerParMail();

Q_SIGNALS:
    // After each operation that changed something (and when the store's lists
    // may have changed): the window reads everything again.
    void changed();
    // The form asks to be closed (Annuler, or a save that closes).
    void fermetureDemandee();
    // showNewSource became true: open the new-source sheet.
    void nouvelleSourceDemandee();
    // The stay was saved for its contract.
    void contratDemande(Reservation* sejour);
    // reservationPourFacture was set: open the invoice sheet.
    void factureDemandee(Reservation* sejour);

private:
    // The change handlers, the watched values at the start of a batch, and
    // the handlers running (NewReservationFormInterne.h).
    enum class Gestionnaire;
    struct Instantane;
    struct Relances;
    class Operation;
    class Lot;

    void marquerModifie() { m_modifie = true; }
    void declencher(Gestionnaire g);
    void executer(Gestionnaire g);
    void gerer(Gestionnaire g);
    Instantane instantane() const;
    void gererDifferences(const Instantane& avant);
    void differer(DeferredTask& tache, std::function<void()> travail);

    // Change handlers.
    void clientChoisi();
    void giteChoisi();
    void dateArriveeModifiee();
    void dateDepartModifiee();
    void adultesModifies();
    void mineursModifies();
    void statutModifie();
    void sourceChoisie();
    void menageSaisi(double nouveau);
    void acomptePayeModifie(bool nouveau);
    void depotSaisi(double nouveau);
    void modeDepotSaisi(const QString& nouveau);

    void copierSejour(const Reservation& r);
    void definirFocus(ChampMontant champ, bool focus);
    bool validerTexte(ChampMontant champ);
    double valeurChamp(ChampMontant champ) const;
    void affecterChamp(ChampMontant champ, double valeur);

    // The save, step by step.
    void validerChampEnSaisie();
    bool refuser(const QString& titre, const QString& message);
    bool verifierAvantEnregistrement();
    bool confirmerChevauchement();
    Reservation* sejourAEcrire();
    bool sejourHorsContexte(const Reservation* sejour) const;
    void ecrireSejour(Reservation& r);
    // Links the stay to its guest; returns the guest it created, if any.
    Client* lierClient(Reservation& r);
    // The identifier of the saved stay (the one its calendar events carry);
    // before the first save, a new UUID at each call.
    QString uidICal() const;
    // giteID when given, else the first accommodation's identifier, else "":
    // the accommodation the save writes and the overlaps are looked for in.
    QString giteIDSejour() const;

    ObjectContext& m_context;
    Reservation* const m_reservation;
    Reservation* m_reservationCréée = nullptr;
    // The guest this form created at a save, updated by the later saves.
    Client* m_clientCréé = nullptr;

    etatsejour::Etat m_etat;
    // The stays by accommodation for the overlap check, built on the first
    // check and dropped at each save or rollback.
    std::optional<QHash<QString, QList<Reservation*>>> m_sejoursParGite;
    mutable GenerationCache<int, QList<Client*>> m_clientsTries;

    saisiemontantssejour::Saisies m_saisies;

    std::unique_ptr<Relances> m_relances;
    int m_lots = 0;
    int m_profondeur = 0;
    bool m_modifie = false;
    bool m_enregistrementEnCours = false;
    // What the window is asked for once the current operation is over.
    bool m_demandeNouvelleSource = false;
    Reservation* m_demandeContrat = nullptr;
    bool m_demandeFacture = false;
    bool m_demandeFermeture = false;

    DeferredTask* m_tacheFinChargement = nullptr;
    DeferredTask* m_tacheModeReglement = nullptr;
    DeferredTask* m_tacheAlerteExport = nullptr;
    Planificateur m_planificateur;
};
