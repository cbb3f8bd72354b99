#pragma once

#include "stays/form/NewReservationForm.h"

#include <QDialog>

#include <functional>

class BoutonPied;
class CarteSection;
class ObjectContext;
class QLabel;
class RecapitulatifMontants;
class Reservation;
class ScrollFriendlyTextEditor;
class SectionAcompte;
class SectionClient;
class SectionDepotGarantie;
class SectionSejour;
class SectionSolde;
class SectionTarif;

// The window of the reservation form, window-modal over the page that opens
// it, for a new stay or a stored one of that context. It lays out the cards
// of the form, binds each field to the form's state (NewReservationForm) and
// shows what the form computes; it decides nothing itself. The form is read
// from the store when the window is first shown; it saves the stay itself
// and closes itself.
//     NewReservationView::ouvrir(this, context);            // "Nouvelle réservation"
//     NewReservationView::ouvrir(this, context, sejour);    // edit a stay
class NewReservationView : public QDialog
{
    Q_OBJECT
public:
    explicit NewReservationView(ObjectContext& context, Reservation* reservation = nullptr, QWidget* parent = nullptr);
    ~NewReservationView() override;

    // Opens the form over the window of `parent`, deleted once closed.
    static NewReservationView* ouvrir(QWidget* parent, ObjectContext& context, Reservation* reservation = nullptr);

    static constexpr int kLargeurMinimum = 1080;
    static constexpr int kHauteurMinimum = 640;

    NewReservationForm& form() { return m_form; }

    // Where the iCalendar file goes: by default a save panel proposing the
    // given name; tests give the path themselves (empty: cancelled).
    using ChoixFichier = std::function<void(const QString& nomPropose, std::function<void(const QString&)> choisi)>;
    void utiliserChoixFichier(ChoixFichier choix) { m_choixFichier = std::move(choix); }

    // --- Parts, for tests ---
    QLabel* titre() const { return m_titre; }
    QLabel* resume() const { return m_resume; }
    SectionClient* sectionClient() const { return m_client; }
    SectionSejour* sectionSejour() const { return m_sejour; }
    CarteSection* carteTarif() const { return m_carteTarif; }
    SectionTarif* sectionTarif() const { return m_tarif; }
    SectionAcompte* sectionAcompte() const { return m_acompte; }
    SectionSolde* sectionSolde() const { return m_solde; }
    SectionDepotGarantie* sectionDepot() const { return m_depot; }
    RecapitulatifMontants* recapitulatif() const { return m_recapitulatif; }
    ScrollFriendlyTextEditor* notes() const { return m_notes; }
    BoutonPied* boutonExporter() const { return m_exporter; }
    BoutonPied* boutonContrat() const { return m_contrat; }
    BoutonPied* boutonFacture() const { return m_facture; }
    BoutonPied* boutonMail() const { return m_mail; }
    BoutonPied* boutonAnnuler() const { return m_annuler; }
    BoutonPied* boutonEnregistrer() const { return m_enregistrer; }

    void reject() override;
    // The first time it is shown, the stay is loaded before the window is
    // laid out: its first frame is the settled one (loaded once shown, every
    // size the load changes would reach the window one level per turn of the
    // event loop, over several frames).
    void setVisible(bool visible) override;
    // The stay loaded as at the first showing, without showing the window
    // (to draw it out of sight); done once, the showing then loads nothing.
    void charger();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* construireEnTete();
    QWidget* construireCartes();
    QWidget* construirePied();
    void rafraichir();
    void exporterICal();
    void ouvrirNouvelleSource();
    // The invoice sheet of the saved stay, over the form; the confirmation
    // once the invoice is stored.
    void ouvrirFacture(Reservation* sejour);
    void genererContrat(Reservation* sejour);
    void choisirFichierParDefaut(const QString& nomPropose, std::function<void(const QString&)> choisi);

    NewReservationForm m_form;
    QWidget* m_racine = nullptr;
    bool m_apparu = false;
    bool m_focusDonne = false;
    ChoixFichier m_choixFichier;

    QLabel* m_titre = nullptr;
    QLabel* m_resume = nullptr;
    SectionClient* m_client = nullptr;
    SectionSejour* m_sejour = nullptr;
    CarteSection* m_carteTarif = nullptr;
    SectionTarif* m_tarif = nullptr;
    SectionAcompte* m_acompte = nullptr;
    SectionSolde* m_solde = nullptr;
    SectionDepotGarantie* m_depot = nullptr;
    RecapitulatifMontants* m_recapitulatif = nullptr;
    ScrollFriendlyTextEditor* m_notes = nullptr;
    BoutonPied* m_exporter = nullptr;
    BoutonPied* m_contrat = nullptr;
    BoutonPied* m_facture = nullptr;
    BoutonPied* m_mail = nullptr;
    BoutonPied* m_annuler = nullptr;
    BoutonPied* m_enregistrer = nullptr;
};
