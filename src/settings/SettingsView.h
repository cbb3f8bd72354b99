#pragma once

#include "ui/PageConservee.h"

#include <QWidget>

#include <memory>

class CalendrierSyncSection;
class ConditionsCommunes;
class EmplacementStockage;
class GiteSelection;
class ModesReglementSection;
class ObjectContext;
class QLabel;
class QDialog;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ScrollFriendlyTextEditor;
class SettingsSection;
class SettingsSectionHeaderWithHelp;
class SourcesManagementSection;
class UserDefaults;

// The page of the settings common to all accommodations, the whole content
// of the settings window and the page "Paramètres" of the main window: one
// scrolling column of cards. Every change takes effect at once. Both places
// edit the one shared copy of the common conditions. The main window keeps
// its page between visits.
class SettingsView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    SettingsView(ObjectContext& context, GiteSelection& selection, UserDefaults& defaults, QWidget* parent = nullptr);
    ~SettingsView() override;

    // At the top, the field of a new payment mode empty, the conditions from
    // their start.
    void nouvelleVisite() override;

    QScrollArea* defilement() const { return m_defilement; }
    SourcesManagementSection* sectionSources() const { return m_sources; }
    ModesReglementSection* sectionModes() const { return m_modes; }
    ScrollFriendlyTextEditor* editeurConditions() const { return m_editeur; }
    QLabel* noteConditions() const { return m_note; }
    SettingsSectionHeaderWithHelp* carteStockage() const { return m_stockage; }
    SettingsSection* carteDemo() const { return m_demo; }
    QLabel* resumeDemo() const { return m_resumeDemo; }
    QPushButton* boutonSupprimerDemo() const { return m_supprimerDemo; }
    // Where the calendar synchronisation card takes its place.
    QVBoxLayout* emplacementCalendrier() const { return m_emplacementCalendrier; }
    // The calendar card, when the application's synchronisation exists.
    CalendrierSyncSection* carteCalendrier() const { return m_calendrier; }

    EmplacementStockage* stockage() const { return m_emplacement; }
    QLabel* dossierActuel() const { return m_dossierActuel; }
    QPushButton* boutonMigrer() const { return m_migrer; }
    QPushButton* boutonLier() const { return m_lier; }
    QPushButton* boutonRevenir() const { return m_revenir; }
    // Shown while a migration copies.
    QDialog* progressionMigration() const { return m_progression; }

    // Asks, then removes the demonstration guests and stays.
    void deleteDemoData();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* creerEntete();
    SettingsSection* creerConditions();
    SettingsSection* creerDemo();
    SettingsSection* creerAPropos();
    void storageSection();
    void actualiserStockage();
    void montrerProgression();
    void fermerProgression();
    void actualiserNote();
    void actualiserDemo();

    ObjectContext& m_context;
    UserDefaults& m_defaults;
    std::shared_ptr<ConditionsCommunes> m_conditions;

    QScrollArea* m_defilement = nullptr;
    SourcesManagementSection* m_sources = nullptr;
    ModesReglementSection* m_modes = nullptr;
    ScrollFriendlyTextEditor* m_editeur = nullptr;
    QWidget* m_ligneNote = nullptr;
    QLabel* m_note = nullptr;
    QVBoxLayout* m_emplacementCalendrier = nullptr;
    CalendrierSyncSection* m_calendrier = nullptr;
    SettingsSectionHeaderWithHelp* m_stockage = nullptr;
    EmplacementStockage* m_emplacement = nullptr;
    QLabel* m_dossierActuel = nullptr;
    QPushButton* m_migrer = nullptr;
    QPushButton* m_lier = nullptr;
    QPushButton* m_revenir = nullptr;
    QWidget* m_blocRevenir = nullptr;
    QDialog* m_progression = nullptr;
    // A save came while the page was hidden: its texts are read again when shown.
    bool m_perime = false;
    SettingsSection* m_demo = nullptr;
    QLabel* m_resumeDemo = nullptr;
    QPushButton* m_supprimerDemo = nullptr;
};
