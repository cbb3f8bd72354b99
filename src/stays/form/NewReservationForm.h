#pragma once

#include "model/Reservation.h"
#include "platform/ObjectContext.h"
#include "rules/PaysHebergement.h"
#include "stays/form/CalculsSejour.h"
#include "stays/form/EnregistrementSejour.h"
#include "stays/form/EtatSejour.h"
#include "stays/form/ExportSejour.h"
#include "stays/form/ModificationsSejour.h"
#include "stays/form/MontantsSejour.h"
#include "stays/form/SaisieMontantsSejour.h"
#include "stays/form/SauvegardeSejour.h"
#include "stays/form/TextesSejour.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Client;
class DeferredTask;
class ObjectContext;
class Settings;

// The reservation form without its widgets: its own copy of one stay (new or
// stored), the recomputations that follow each change, the texts it shows and
// the save. The window binds each widget to a member, forwards the owner's
// actions to the operations here and redraws on changed(). The members are
// plain values (EtatSejour), read through etat() and its groups and set
// through one setter class per group (ModificationsSejour). What can be read
// without the form lives in its parts, each given plain values:
// AffichageSejour (what is shown, ticked and enabled), SaisieMontantsSejour
// (what is typed in the amount fields), CalculsSejour (the recomputations),
// MontantsSejour (the amounts), ClientSejour (the guest and its link),
// DatesSejour (the dates as the pickers move them), TextesSejour (the texts),
// ChevauchementsSejour (the overlapping stays), EnregistrementSejour (the
// record saved and loaded), SauvegardeSejour (the save's steps against the
// store and the owner) and ExportSejour (the iCalendar file and the e-mail
// draft). The change handlers are in NewReservationFormReactions.cpp.
//
// Setting a member that has a change handler runs that handler at once, also
// when the form itself sets it (as a declarative view's "on change" does); a
// handler set off again while it runs is run once more after it returns, with
// the value of that moment. Loading a stored stay is the exception: the
// handlers set off by the copy run once it is complete, each seeing the final
// value. Nothing reaches the store before enregistrer(). Main thread only.
class NewReservationForm : public QObject, private modificationssejour::Declencheur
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

    // --- The stay's values, read-only (EtatSejour) ---
    const etatsejour::Etat& etat() const { return m_etat; }
    const clientsejour::Voyageur& voyageur() const { return m_etat.voyageur; }
    const etatsejour::Sejour& sejour() const { return m_etat.sejour; }
    const etatsejour::Tarif& tarif() const { return m_etat.tarif; }
    const etatsejour::Reglements& reglements() const { return m_etat.reglements; }
    const etatsejour::Annexes& annexes() const { return m_etat.annexes; }

    // The setters of each group (ModificationsSejour): each runs its member's handler.
    modificationssejour::Voyageur& modifierVoyageur() { return m_modifVoyageur; }
    modificationssejour::Sejour& modifierSejour() { return m_modifSejour; }
    modificationssejour::Tarif& modifierTarif() { return m_modifTarif; }
    modificationssejour::Reglements& modifierReglements() { return m_modifReglements; }
    modificationssejour::Annexes& modifierAnnexes() { return m_modifAnnexes; }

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
    using Gestionnaire = modificationssejour::Gestionnaire;
    using Operation = modificationssejour::Operation;
    // The watched values at the start of a batch, the change handlers and one
    // batch (NewReservationFormInterne.h).
    struct Instantane;
    class Reactions;
    class Lot;

    void ouvrirOperation() override;
    void fermerOperation() override;
    void marquerModifie() override { m_modifie = true; }
    void declencher(Gestionnaire g) override;
    void differer(DeferredTask& tache, std::function<void()> travail);

    void copierSejour(const Reservation& r);
    void definirFocus(ChampMontant champ, bool focus);
    bool validerTexte(ChampMontant champ);
    double valeurChamp(ChampMontant champ) const;
    void affecterChamp(ChampMontant champ, double valeur);

    // The save, step by step.
    void validerChampEnSaisie();
    void ecrireSejour(Reservation& r);
    // The identifier of the saved stay (the one its calendar events carry);
    // before the first save, a new UUID at each call.
    QString uidICal() const;
    // giteID when given, else the first accommodation's identifier, else "":
    // the accommodation the save writes and the overlaps are looked for in.
    QString giteIDSejour() const;

    ObjectContext& m_context;
    Reservation* const m_reservation;
    Reservation* m_reservationCréée = nullptr;
    // The steps of a save that reach the store and the owner.
    SauvegardeSejour m_sauvegarde{m_context};

    etatsejour::Etat m_etat;
    modificationssejour::Voyageur m_modifVoyageur{m_etat.voyageur, *this};
    modificationssejour::Sejour m_modifSejour{m_etat.sejour, *this};
    modificationssejour::Tarif m_modifTarif{m_etat.tarif, *this};
    modificationssejour::Reglements m_modifReglements{m_etat.reglements, *this};
    modificationssejour::Annexes m_modifAnnexes{m_etat.annexes, *this};
    mutable GenerationCache<int, QList<Client*>> m_clientsTries;

    saisiemontantssejour::Saisies m_saisies;

    std::unique_ptr<Reactions> m_reactions;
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
