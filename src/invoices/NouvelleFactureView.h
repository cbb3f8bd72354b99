#pragma once

#include "invoices/NouvelleFactureForm.h"
#include "ui/ChoixMesureUneFois.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class BoutonPied;
class FactureStore;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The invoice form's window, window-modal over the window that opens it: a
// new invoice (blank or of a stay) or the correction of one. It lays out the
// four cards (identification, guest, stay, payment and taxes), binds each
// field to NouvelleFactureForm and shows what it derives; it decides nothing
// itself. The form is pre-filled when the window first comes on screen;
// "Enregistrer" hands the invoice to the opener's save action and closes
// the window once that action stored it; "Annuler" and Escape close it
// without calling anything.
//     NouvelleFactureView::ouvrirPourSejour(*sejour, this, [] { /* confirmation */ });
class NouvelleFactureView : public QDialog
{
    Q_OBJECT
public:
    NouvelleFactureView(ObjectContext& context, std::optional<FactureSaisonniere> factureExistante,
                        Reservation* reservationPreRemplie, NouvelleFactureForm::Sauvegarde onSauvegarder,
                        const FactureStore& store, QWidget* parent = nullptr);
    ~NouvelleFactureView() override;

    // Opens the window over the window of `parent`, deleted once closed.
    static NouvelleFactureView* ouvrir(NouvelleFactureView* vue);

    // The invoice of a stay: a new invoice pre-filled from it, which the save
    // adds to the store; `enregistree` runs once the invoice is stored. A
    // refused save says kTitreEnregistrementImpossible and keeps the window open.
    static NouvelleFactureView* ouvrirPourSejour(Reservation& sejour, QWidget* parent,
                                                 std::function<void()> enregistree);
    static NouvelleFactureView* ouvrirPourSejour(Reservation& sejour, QWidget* parent,
                                                 std::function<void()> enregistree, FactureStore& store);

    // Makes the guests' picker's entries of that context and measures their
    // names ahead on the event loop, in slices, so that the form's first
    // opening finds them ready; an opening before the end measures the rest.
    static void preparerRepertoire(const ObjectContext& context);

    static constexpr int kLargeurMinimum = 580;
    static constexpr int kHauteurMinimum = 640;
    static constexpr int kHauteurConfortable = 840;
    static constexpr int kLargeurLibelle = 110;
    static constexpr int kLargeurMontant = 100;

    NouvelleFactureForm& form() { return m_form; }

    // --- Parts, for tests ---
    QLabel* titre() const { return m_titre; }
    QLineEdit* champNumero() const { return m_numero; }
    QLabel* messageNumero() const { return m_messageNumero; }
    QDateEdit* champDateEmission() const { return m_dateEmission; }
    QComboBox* choixClient() const { return m_client; }
    QLineEdit* champNom() const { return m_nom; }
    QLineEdit* champAdresse() const { return m_adresse; }
    QLineEdit* champEmail() const { return m_email; }
    QComboBox* choixGite() const { return m_gite; }
    QDateEdit* champArrivee() const { return m_arrivee; }
    QDateEdit* champDepart() const { return m_depart; }
    QLineEdit* champMontant() const { return m_montant; }
    QLineEdit* champTaxeSejour() const { return m_taxeSejour; }
    QLineEdit* champFraisMenage() const { return m_fraisMenage; }
    QLabel* libelleTaxeSejour() const { return m_libelleTaxeSejour; }
    QLabel* noteQuebec() const { return m_noteQuebec; }
    // The three currency texts, in the order of the amount rows.
    const QList<QLabel*>& devises() const { return m_devises; }
    QCheckBox* casePayee() const { return m_payee; }
    BoutonPied* boutonAnnuler() const { return m_annuler; }
    BoutonPied* boutonEnregistrer() const { return m_enregistrer; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* construireCartes();
    QWidget* carteIdentification(QWidget* parent);
    QWidget* carteVoyageur(QWidget* parent);
    QWidget* carteSejour(QWidget* parent);
    QWidget* cartePaiement(QWidget* parent);
    QWidget* construirePied();
    void rafraichir();
    void remplirChoix();
    void enregistrer();

    NouvelleFactureForm m_form;
    QWidget* m_racine = nullptr;
    bool m_apparu = false;
    QList<Client*> m_clients; // the directory entries after "— Saisie manuelle —"

    QLabel* m_titre = nullptr;
    QLineEdit* m_numero = nullptr;
    QLabel* m_messageNumero = nullptr;
    QDateEdit* m_dateEmission = nullptr;
    ChoixMesureUneFois* m_client = nullptr;
    QLineEdit* m_nom = nullptr;
    QLineEdit* m_adresse = nullptr;
    QLineEdit* m_email = nullptr;
    ChoixMesureUneFois* m_gite = nullptr;
    QDateEdit* m_arrivee = nullptr;
    QDateEdit* m_depart = nullptr;
    QLineEdit* m_montant = nullptr;
    QLineEdit* m_taxeSejour = nullptr;
    QLineEdit* m_fraisMenage = nullptr;
    QLabel* m_libelleTaxeSejour = nullptr;
    QLabel* m_noteQuebec = nullptr;
    QList<QLabel*> m_devises;
    QCheckBox* m_payee = nullptr;
    BoutonPied* m_annuler = nullptr;
    BoutonPied* m_enregistrer = nullptr;
};
