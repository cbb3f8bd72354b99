#pragma once

#include "settings/ListeModesReglement.h"
#include "settings/SettingsSection.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class UserDefaults;

// The card "Modes de règlement": the owner's own payment modes, each with a
// button that removes it, and a field that adds one.
class ModesReglementSection : public SettingsSection
{
    Q_OBJECT
public:
    explicit ModesReglementSection(UserDefaults& defaults, QWidget* parent = nullptr);

    const ListeModesReglement& liste() const { return m_liste; }
    QLineEdit* champNouveau() const { return m_nouveau; }
    QPushButton* boutonAjouter() const { return m_ajouter; }
    // The remove button of each listed mode, in list order.
    QList<QPushButton*> boutonsRetirer() const;

    void recharger();
    // The field of a new mode emptied, its button disabled, as built.
    void effacerSaisie();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ajouter();
    void afficherLignes();

    ListeModesReglement m_liste;
    QVBoxLayout* m_lignes = nullptr;
    QLineEdit* m_nouveau = nullptr;
    QPushButton* m_ajouter = nullptr;
};
