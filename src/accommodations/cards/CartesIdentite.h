#pragma once

#include "accommodations/cards/StyleCarte.h"

#include <functional>

class ColorPickerRow;
class QLabel;
class QPushButton;
class Settings;

// The first card: name, address, colour, capacity, registration number and
// classement, and the button that deletes the accommodation.
class InformationsCard : public CarteWidget
{
    Q_OBJECT
public:
    InformationsCard(Settings& gite, std::function<void()> onChange, std::function<void()> onSupprimer,
                     QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    ColorPickerRow* couleurs() const { return m_couleurs; }
    QPushButton* boutonSupprimer() const { return m_supprimer; }

protected:
    void actualiserCarte() override;

private:
    Settings& m_gite;
    QLabel* m_titre = nullptr;
    ColorPickerRow* m_couleurs = nullptr;
    QPushButton* m_supprimer = nullptr;
};

// The owner's identity as contracts and invoices print it; the company
// identifier is named after the accommodation's country.
class ProprietaireCard : public CarteWidget
{
    Q_OBJECT
public:
    ProprietaireCard(Settings& gite, std::function<void()> onChange, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    QLabel* libelleIdentifiant() const { return m_libelleIdentifiant; }

protected:
    void actualiserCarte() override;

private:
    Settings& m_gite;
    QLabel* m_titre = nullptr;
    QLabel* m_libelleIdentifiant = nullptr;
};

// The cancellation policy printed on the accommodation's contracts.
class AnnulationCard : public CarteWidget
{
    Q_OBJECT
public:
    AnnulationCard(Settings& gite, std::function<void()> onChange, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }

protected:
    void actualiserCarte() override;

private:
    Settings& m_gite;
    QLabel* m_titre = nullptr;
};
