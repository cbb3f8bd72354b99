/*
 * Styles the vertical bar of a scroll area through a style sheet set on that bar alone; the
 * horizontal bar keeps its look.
 */
#include "ui/BarreDefilementFine.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace barredefilementfine {

void appliquer(QAbstractScrollArea& zone)
{
    // The 12 px margins above and below stop the handle short of both ends.
    zone.verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 12px 2px 12px 0; }"
                       "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 60); border-radius: 4px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

} // namespace barredefilementfine
