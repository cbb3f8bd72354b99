#pragma once

#include "accommodations/cards/ChoixTaxeSejour.h"
#include "accommodations/cards/StyleCarte.h"

#include <QList>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class Settings;
class Stepper;

// How the tourist tax of the accommodation's stays is charged. In Québec a
// switch and a rate (the tax on lodging); elsewhere a mode offered by the
// country and the rows that mode and country need. The card stores, the
// tourist-tax rules compute.
class TaxeSejourCard : public CarteWidget
{
    Q_OBJECT
public:
    TaxeSejourCard(Settings& gite, PaysHébergement pays, std::function<void()> onChange, QWidget* parent = nullptr);

    PaysHébergement pays() const { return m_pays; }
    QLabel* titre() const { return m_titre; }
    // Québec form.
    QCheckBox* caseRegion() const { return m_region; }
    // General form.
    QComboBox* menuMode() const { return m_menuMode; }
    // Made the first time they are shown or asked for, with their row.
    QList<QAbstractButton*> segmentsMineurs();
    Stepper* stepperChambres();
    QLabel* explication() const { return m_explication; }
    // The label of every row shown now, in order ("Mode de calcul", "Tarif"…).
    QStringList lignesAffichees() const;
    const choixtaxesejour::ReglagesLocaux& reglagesLocaux() const { return m_locaux; }

protected:
    void actualiserCarte() override;
    void showEvent(QShowEvent* event) override;

private:
    struct Ligne
    {
        QString libelle;
        QWidget* widget = nullptr;
        // A row made the first time it is shown: what makes its controls, and
        // the member that holds it.
        std::function<QLayout*()> controles;
        QWidget** membre = nullptr;
        // Its controls in their Tab order, once made.
        QList<QWidget*> tab;
    };

    void construireQuebec(const std::function<void()>& onChange);
    void construireGeneral(const std::function<void()>& onChange);
    QWidget* creerLigne(const QString& libelle, QLayout* controles);
    QWidget* ajouterLigne(const QString& libelle, QLayout* controles);
    void prevoirLigne(const QString& libelle, QWidget** membre, std::function<QLayout*()> controles);
    void construireLigne(QWidget** membre);
    void montrerLigne(QWidget** membre, bool visible);
    QHBoxLayout* montantEtUnite(double (Settings::*lire)() const, void (Settings::*ecrire)(const double&),
                                const QString& unite, const std::function<void()>& onChange);
    void remplirMenuModes();

    Settings& m_gite;
    PaysHébergement m_pays;
    std::function<void()> m_onChange;
    choixtaxesejour::ReglagesLocaux m_locaux;
    QVBoxLayout* m_lignes = nullptr;
    QList<Ligne> m_toutesLignes;
    QLabel* m_titre = nullptr;

    QCheckBox* m_region = nullptr;
    QWidget* m_ligneTauxQuebec = nullptr;
    QLabel* m_noteQuebec = nullptr;

    QComboBox* m_menuMode = nullptr;
    QWidget* m_tarifPersonne = nullptr;
    QWidget* m_tarifChambre = nullptr;
    QWidget* m_chambres = nullptr;
    QLabel* m_nombreChambres = nullptr;
    Stepper* m_stepperChambres = nullptr;
    QWidget* m_taux = nullptr;
    QWidget* m_plafond = nullptr;
    QWidget* m_mineurs = nullptr;
    QList<QAbstractButton*> m_segments;
    QWidget* m_additionnelles = nullptr;
    QLabel* m_explication = nullptr;
};
