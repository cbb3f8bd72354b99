#pragma once

#include "settings/GestionSources.h"
#include "settings/SettingsSection.h"

class ObjectContext;
class QCheckBox;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The card "Sources de réservation": one row per booking source with its use
// count, its two flags, its colour and the buttons that rename and delete it,
// then the button that adds one. The counts follow every save of the store.
class SourcesManagementSection : public SettingsSection
{
    Q_OBJECT
public:
    explicit SourcesManagementSection(ObjectContext& context, QWidget* parent = nullptr);

    GestionSources& gestion() { return m_gestion; }

    // The parts of the row of a source, for the tests; null when not listed.
    struct Ligne
    {
        QWidget* ligne = nullptr;
        QLabel* badge = nullptr;
        QLabel* utilisations = nullptr;
        QLabel* noteDirect = nullptr;
        QCheckBox* versement = nullptr;
        QCheckBox* collecte = nullptr;
        QToolButton* couleur = nullptr;
        QPushButton* renommer = nullptr;
        QPushButton* supprimer = nullptr;
    };
    Ligne ligne(const QString& nom) const;
    QStringList nomsAffiches() const;
    QPushButton* boutonAjouter() const { return m_ajouter; }

    void recharger();
    void demanderSuppression(const QString& nom);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void afficherLignes();
    void actualiserUtilisations();
    QWidget* creerLigne(const customsource::CustomSource& source, QWidget* parent);

    ObjectContext& m_context;
    GestionSources m_gestion;
    QVBoxLayout* m_lignes = nullptr;
    QPushButton* m_ajouter = nullptr;
};
