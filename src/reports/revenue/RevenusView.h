#pragma once

#include "reports/revenue/PageRevenus.h"
#include "ui/BandeauAnnees.h"
#include "ui/PageConservee.h"

#include <QList>
#include <QWidget>

class BoutonAccent;
class CadreCarte;
class GiteSelection;
class ListeRevenus;
class ObjectContext;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

// The page "Revenus": the header with the two exports, the year tabs, the
// mode picker ("Par séjour", "Par encaissement") and the currency picker over
// the content of the mode: by stay, the summary bar, the twelve months and
// the detail of the stays; by payment, the total received, the twelve months
// and the list of the payments. A stay or a payment double-clicked opens its
// stay in the reservation form; a failed export shows kTitreExportImpossible.
// Hidden, it follows the saves once shown again; shown again, it starts over
// on the current year, by stay, at its top.
class RevenusView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    RevenusView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent = nullptr);

    PageRevenus& page() { return m_page; }

    // "Exporter CSV": the revenue file, or the payments file in the mode by
    // payment, through the save panel.
    void exporterCSV();
    // "Exporter PDF" (mode by stay).
    void exporterPDF();

    // What the page shows, for its tests.
    QLabel* libelleHebergement() const { return m_libelle; }
    BoutonAccent* boutonPDF() const { return m_exporterPDF; }
    BoutonAccent* boutonCSV() const { return m_exporterCSV; }
    QList<YearTabButton*> onglets() const { return m_onglets->onglets(); }
    BandeauAnnees* bandeauAnnees() const { return m_onglets; }
    // "Par séjour", "Par encaissement".
    QList<QPushButton*> segmentsVue() const { return m_segmentsVue; }
    QLabel* libelleMonnaie() const { return m_libelleMonnaie; }
    QList<QPushButton*> segmentsMonnaie() const { return m_segmentsMonnaie; }
    // 0 by stay, 1 by payment.
    int contenuAffiche() const;

    struct Resume
    {
        QLabel* libellePeriode = nullptr;
        QLabel* totalPeriode = nullptr;
        QLabel* totalToutesAnnees = nullptr;
        // name, "(count)" and amount of each source.
        QList<QLabel*> sources;
    };
    const Resume& resume() const { return m_resume; }
    struct TableauMois
    {
        QList<QLabel*> noms, montants, nombres;
        QLabel* libelleTotal = nullptr;
        QLabel* nombreTotal = nullptr;
        QLabel* montantTotal = nullptr;
    };
    const TableauMois& tableauMois() const { return m_mois; }
    CadreCarte* carteDetail() const { return m_carteDetail; }
    QLabel* titreDetail() const { return m_titreDetail; }
    QLabel* nombreDetail() const { return m_nombreDetail; }
    ListeRevenus* listeDetail() const { return m_listeDetail; }

    struct VueEncaissements
    {
        QLabel* titre = nullptr;
        QLabel* total = nullptr;
        QLabel* nombre = nullptr;
        QList<QLabel*> mois, nombres, montants;
        QList<QWidget*> rangees;
        QLabel* totalTableau = nullptr;
        QLabel* aucun = nullptr;
        ListeRevenus* liste = nullptr;
    };
    // Built the first time the mode by payment shows.
    const VueEncaissements& encaissements() const { return m_enc; }

    void nouvelleVisite() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void construireEntete();
    void construireBarre();
    QWidget* construireParSejour();
    QWidget* construireParEncaissement();
    void construireParEncaissementAuBesoin();
    void afficher();
    void afficherBarre();
    void afficherParSejour();
    void afficherParEncaissement();
    void ouvrir(Reservation* reservation);

    PageRevenus m_page;
    QLabel* m_libelle = nullptr;
    BoutonAccent* m_exporterPDF = nullptr;
    BoutonAccent* m_exporterCSV = nullptr;

    BandeauAnnees* m_onglets = nullptr;
    QList<QPushButton*> m_segmentsVue;
    QLabel* m_libelleMonnaie = nullptr;
    QWidget* m_pickerMonnaie = nullptr;
    QList<QPushButton*> m_segmentsMonnaie;
    QStringList m_devisesPicker;

    QStackedWidget* m_contenu = nullptr;
    QWidget* m_zoneSejour = nullptr;
    Resume m_resume;
    QHBoxLayout* m_rangeeSources = nullptr;
    QStringList m_nomsSources;
    TableauMois m_mois;
    CadreCarte* m_carteDetail = nullptr;
    QLabel* m_titreDetail = nullptr;
    QLabel* m_nombreDetail = nullptr;
    ListeRevenus* m_listeDetail = nullptr;
    VueEncaissements m_enc;
    CadreCarte* m_carteListeVersements = nullptr;
};
