#include "ui/ListeVirtuelle.h"

#include "ui/BarreDefilementFine.h"

#include <QListView>

namespace listevirtuelle {

void configurer(QListView& liste)
{
    liste.setFrameShape(QFrame::NoFrame);
    liste.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste.setSelectionMode(QAbstractItemView::NoSelection);
    liste.setFocusPolicy(Qt::NoFocus);
    liste.setMouseTracking(true);
    liste.setAutoFillBackground(false);
    liste.viewport()->setAutoFillBackground(false);
    liste.setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    barredefilementfine::appliquer(liste);
}

} // namespace listevirtuelle
