#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Shows a page at the size the main window gives it and waits until it is on screen.
inline void montrerPage(QWidget& page)
{
    page.resize(1015, 900);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        qWarning("page not exposed");
}

// The display text of every row of a one-column model.
inline QStringList lignesDuModele(const QAbstractItemModel& modele)
{
    QStringList result;
    for (int i = 0; i < modele.rowCount(); ++i)
        result.append(modele.data(modele.index(i, 0)).toString());
    return result;
}

} // namespace testsupport
