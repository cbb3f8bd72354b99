#pragma once

#include "accommodations/cards/StyleCarte.h"

#include <functional>

class MenuOptions;
class QLabel;
class Settings;
class Stepper;

// The security deposit each new stay of the accommodation starts with: its
// amount, how it is lodged, and the days after departure within which it is
// returned.
class DepotGarantieCard : public CarteWidget
{
    Q_OBJECT
public:
    DepotGarantieCard(Settings& gite, std::function<void()> onChange, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    QLabel* symbole() const { return m_symbole; }
    MenuOptions* menuMode() const { return m_mode; }
    QLabel* texteDelai() const { return m_texteDelai; }
    Stepper* stepperDelai() const { return m_delai; }

protected:
    void actualiserCarte() override;

private:
    Settings& m_gite;
    QLabel* m_titre = nullptr;
    QLabel* m_symbole = nullptr;
    MenuOptions* m_mode = nullptr;
    QLabel* m_texteDelai = nullptr;
    Stepper* m_delai = nullptr;
};
