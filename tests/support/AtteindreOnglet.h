#pragma once

#include "ui/BandeauAnnees.h"

#include <QTest>
#include <QToolButton>

namespace testsupport {

// Brings a tab of the strip into view with its arrows, as the owner would,
// and clicks it; false when it never comes into view.
inline bool choisirOnglet(BandeauAnnees& bandeau, YearTabButton* onglet)
{
    for (int essai = 0; essai < 40 && !bandeau.ongletEnVue(onglet); ++essai) {
        const bool aGauche = onglet->mapTo(&bandeau, QPoint(0, 0)).x() < bandeau.width() / 2;
        QToolButton* fleche = aGauche ? bandeau.flecheRecentes() : bandeau.flecheAnciennes();
        // The strip lays itself out again after each click: its arrows
        // follow once the events of the last one are handled.
        if (!QTest::qWaitFor([&] { return bandeau.ongletEnVue(onglet) || (fleche->isVisible() && fleche->isEnabled()); },
                             1000))
            return false;
        if (bandeau.ongletEnVue(onglet))
            break;
        QTest::mouseClick(fleche, Qt::LeftButton);
    }
    if (!bandeau.ongletEnVue(onglet))
        return false;
    QTest::mouseClick(onglet, Qt::LeftButton);
    return true;
}

} // namespace testsupport
