/*
 * Shows equal-height rows whose content is drawn by a function given with their count. A vertical
 * position divided by the row height gives the row, for painting, hover and double clicks alike;
 * the widget keeps no row data, so setLignes must be called again when the content changes.
 */
#include "reports/revenue/ListeRevenus.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

ListeRevenus::ListeRevenus(int hauteurLigne, QWidget* parent) : QWidget(parent), m_hauteur(hauteurLigne)
{
    // Without tracking, moves would arrive only while a button is held and hover would not follow
    // the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ListeRevenus::setLignes(int nombre, Peintre peintre)
{
    // The height depends on the count alone, so the layout is told only when that changes; the
    // repaint is unconditional, since as many rows may hold other content.
    const bool taille = nombre != m_nombre;
    m_nombre = nombre;
    m_peintre = std::move(peintre);
    m_survolee = -1;
    if (taille)
        updateGeometry();
    update();
}

int ListeRevenus::ligneA(const QPoint& point) const
{
    // Also keeps out negative positions: with rows of 40, y = -5 would divide to 0 and pass for
    // the first row.
    if (!rect().contains(point) || m_hauteur <= 0)
        return -1;
    const int index = point.y() / m_hauteur;
    return index < m_nombre ? index : -1;
}

QSize ListeRevenus::sizeHint() const
{
    return {200, m_nombre * m_hauteur};
}

QSize ListeRevenus::minimumSizeHint() const
{
    return sizeHint();
}

void ListeRevenus::paintEvent(QPaintEvent* event)
{
    if (!m_peintre || m_nombre == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect zone = event->rect();
    // With rows of 40, an exposed zone from y = 50 to 129 paints rows 1 to 3.
    const int premiere = std::max(0, zone.top() / m_hauteur);
    const int derniere = std::min(m_nombre - 1, zone.bottom() / m_hauteur);
    for (int i = premiere; i <= derniere; ++i) {
        painter.save();
        m_peintre(painter, QRect(0, i * m_hauteur, width(), m_hauteur), i, i == m_survolee);
        painter.restore();
    }
}

void ListeRevenus::survoler(int index)
{
    if (index == m_survolee)
        return;
    // Both the row left and the row entered are repainted; update() only schedules, so the paint
    // sees the index set below.
    for (int i : {m_survolee, index}) {
        if (i >= 0)
            update(0, i * m_hauteur, width(), m_hauteur);
    }
    m_survolee = index;
}

void ListeRevenus::mouseMoveEvent(QMouseEvent* event)
{
    survoler(ligneA(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void ListeRevenus::leaveEvent(QEvent* event)
{
    survoler(-1);
    QWidget::leaveEvent(event);
}

void ListeRevenus::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = ligneA(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        Q_EMIT doubleClic(index);
    QWidget::mouseDoubleClickEvent(event);
}
