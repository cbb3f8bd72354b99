/*
 * Declares the widget holding the inputs and labels for a stay's price, cleaning fee and tourist
 * tax. It keeps a reference to the reservation form and raw pointers to its child widgets, which
 * the read-only accessors hand out. Construction is split into private builders for the rows and
 * boxes, and the public refresh has one private counterpart for the price and one for the tax.
 */
#pragma once

#include <QWidget>

class ChampSaisieMontant;
class MenuSobre;
class NewReservationForm;
class QCheckBox;
class QLabel;
class QPushButton;

// The content of the card "Tarif & …": the season, the amount of the stay
// with the way it is set and its help line, the cleaning fee; below a
// separator, the tourist tax with its explanation and its two boxes.
class SectionTarif : public QWidget
{
    Q_OBJECT
public:
    // The form is taken by reference and kept, so it must outlive this widget.
    SectionTarif(NewReservationForm& form, QWidget* parent = nullptr);

    void rafraichir();

    // The accessors return the section's own widgets, not copies: what a caller changes through
    // them shows on screen.
    MenuSobre* saison() const { return m_saison; }
    QLabel* titreMontant() const { return m_titreMontant; }
    ChampSaisieMontant* montant() const { return m_montant; }
    QLabel* montantLectureSeule() const { return m_montantLecture; }
    QCheckBox* caseManuel() const { return m_caseManuel; }
    QCheckBox* caseInvite() const { return m_caseInvite; }
    QLabel* aideTarif() const { return m_aide; }
    QLabel* titreMenage() const { return m_titreMenage; }
    ChampSaisieMontant* menage() const { return m_menage; }
    QLabel* titreTaxe() const { return m_titreTaxe; }
    ChampSaisieMontant* taxe() const { return m_taxe; }
    QLabel* explicationTaxe() const { return m_explication; }
    QLabel* propositionTaxe() const { return m_proposition; }
    QPushButton* appliquerTaxe() const { return m_appliquer; }
    QCheckBox* caseTaxeCollectee() const { return m_caseCollectee; }
    QCheckBox* caseTaxeManuelle() const { return m_caseTaxeManuelle; }

private:
    QWidget* construireLigneTarif();
    QWidget* construireLigneTaxe();
    QWidget* construireCasesTaxe();
    void rafraichirTarif();
    void rafraichirTaxe();

    NewReservationForm& m_form;
    // Null by default, like the pointers below, so none holds a stray address before it is
    // assigned.
    MenuSobre* m_saison = nullptr;
    QLabel* m_titreMontant = nullptr;
    ChampSaisieMontant* m_montant = nullptr;
    QLabel* m_montantLecture = nullptr;
    QCheckBox* m_caseManuel = nullptr;
    QCheckBox* m_caseInvite = nullptr;
    QLabel* m_aide = nullptr;
    QLabel* m_titreMenage = nullptr;
    ChampSaisieMontant* m_menage = nullptr;
    QLabel* m_titreTaxe = nullptr;
    ChampSaisieMontant* m_taxe = nullptr;
    QLabel* m_explication = nullptr;
    QWidget* m_ligneProposition = nullptr;
    QLabel* m_proposition = nullptr;
    QPushButton* m_appliquer = nullptr;
    // Has no accessor: only the section itself can read this amount.
    double m_montantPropose = 0;
    QCheckBox* m_caseCollectee = nullptr;
    QCheckBox* m_caseTaxeManuelle = nullptr;
};
