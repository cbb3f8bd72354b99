#pragma once

#include "reports/TaxeSejourCSV.h"
#include "reports/TaxeSejourRapport.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class CadreCarte;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class RangeesTaxeView;
class Reservation;

// The report at the heart of the tourist-tax page: the summary card, the
// explanation, the months table with its quarters and total, and the detail
// of one month with its export. The page gives it new inputs after every
// change; the month the owner clicked is its own state and outlives them.
// No Q_OBJECT: moc cannot name a class with an accent at this place, and
// the view has neither signals nor slots.
class VueTaxeSéjour : public QWidget
{
public:
    struct Entrees
    {
        // Lines of one currency and, with a year, of that year (the table
        // keeps the lines it points into alive).
        const taxesejourrapport::TableauTaxeSejour* tableau = nullptr;
        bool afficherHébergement = false;
        QString nomTaxe;
        QString symbole;
        QString suffixeFichier;
        std::function<QString(double)> montant;
        taxesejourcsv::NomHebergement nomHébergement;
        std::function<void(Reservation&)> ouvrir;
        std::function<void(const QString&)> erreur;
    };

    explicit VueTaxeSéjour(QWidget* parent = nullptr);

    void setEntrees(Entrees entrees);
    std::optional<int> moisChoisi() const { return m_moisChoisi; }
    // The month whose detail shows (none without any month).
    std::optional<int> moisDetaille() const { return m_moisDetaille; }
    void choisirMois(int cleMois);
    // As a report just made: no month clicked, at its top.
    void recommencer();
    // "Exporter ce mois".
    void exporterMois();

    QLabel* titreResume() const { return m_titreResume; }
    QLabel* montantResume() const { return m_montantResume; }
    QLabel* comptesResume() const { return m_comptesResume; }
    QLabel* explication() const { return m_explication; }
    RangeesTaxeView* tableMois() const { return m_tableMois; }
    CadreCarte* carteDetail() const { return m_carteDetail; }
    QLabel* titreDetail() const { return m_titreDetail; }
    QLabel* montantDetail() const { return m_montantDetail; }
    QPushButton* boutonExporterMois() const { return m_exporterMois; }
    RangeesTaxeView* tableDetail() const { return m_tableDetail; }
    QLabel* texteAucunSejour() const { return m_aucunSejour; }

private:
    void afficher();
    void afficherTableMois();
    void afficherDetail();

    Entrees m_entrees;
    std::optional<int> m_moisChoisi;
    std::optional<int> m_moisDetaille;

    QLabel* m_titreResume = nullptr;
    QLabel* m_montantResume = nullptr;
    QLabel* m_comptesResume = nullptr;
    QLabel* m_explication = nullptr;
    RangeesTaxeView* m_tableMois = nullptr;
    CadreCarte* m_carteDetail = nullptr;
    QLabel* m_titreDetail = nullptr;
    QLabel* m_montantDetail = nullptr;
    QPushButton* m_exporterMois = nullptr;
    RangeesTaxeView* m_tableDetail = nullptr;
    QLabel* m_aucunSejour = nullptr;
};
