#include "ui/BoutonSymbole.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

BoutonSymbole::BoutonSymbole(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
}

QSize BoutonSymbole::sizeHint() const
{
    // Three points more than the icon each way, the icon centred: the room
    // a frameless tool button has always taken in the rows.
    return iconSize() + QSize(3, 3);
}

void BoutonSymbole::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.rect = rect();
    style()->drawControl(QStyle::CE_ToolButtonLabel, &option, &p, this);
}
