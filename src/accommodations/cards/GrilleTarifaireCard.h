#pragma once

#include "accommodations/cards/StyleCarte.h"

#include <QList>
#include <functional>

class QLabel;
class Settings;

// The season price grid (night, 7-night week, 30-night month of the low, mid
// and high seasons) and the default cleaning fee, in the currency of the
// accommodation's country. The card computes nothing: the stay form picks the
// cheapest cover of the nights from these prices.
class GrilleTarifaireCard : public CarteWidget
{
    Q_OBJECT
public:
    GrilleTarifaireCard(Settings& gite, std::function<void()> onChange, int largeurLibelle = 130,
                        int largeurColonne = 90, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    // The header's symbol, named after the currency ("€", "CHF", "$ CA").
    QLabel* symboleEntete() const { return m_symboleEntete; }
    // The currency signs after the four rows.
    QList<QLabel*> symboles() const { return m_symboles; }

protected:
    void actualiserCarte() override;

private:
    Settings& m_gite;
    QLabel* m_titre = nullptr;
    QLabel* m_symboleEntete = nullptr;
    QList<QLabel*> m_symboles;
};
