/*
 * Paints a table inside one widget, with no child widget for its cells. `setRangees` turns the
 * rows into cumulated tops in `m_hauts`, closed by the total height, so that list has one entry
 * more than there are rows. Painting, hit-testing and the height hint read these tops and so agree
 * on where a row lies. Column positions aren't stored: `disposition` derives them from the current
 * width, for painting and tooltips alike.
 */
#include "reports/RangeesTaxeView.h"

#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

RangeesTaxeView::RangeesTaxeView(QWidget* parent) : QWidget(parent)
{
    // Fixed vertically, so a layout keeps the height of `sizeHint`, which is the sum of the rows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The closing entry exists even without rows: `m_hauts.back()` stays valid, the height is 0
    // and `rangeeA` finds nothing.
    m_hauts = {0};
}

void RangeesTaxeView::setColonnes(const QList<Colonne>& colonnes, int espacement)
{
    m_colonnes = colonnes;
    m_espacement = espacement;
    update();
}

void RangeesTaxeView::setRangees(std::vector<Rangee> rangees)
{
    m_rangees = std::move(rangees);
    // A row is as tall as its tallest font, read once per font.
    QHash<QString, int> hauteurs;
    m_hauts.clear();
    m_hauts.reserve(m_rangees.size() + 1);
    int y = 0;
    for (const Rangee& r : m_rangees) {
        m_hauts.push_back(y);
        int texte = 0;
        for (const Cellule& c : r.cellules) {
            const QString cle = c.police.key();
            auto it = hauteurs.constFind(cle);
            if (it == hauteurs.constEnd())
                it = hauteurs.insert(cle, QFontMetrics(c.police).height());
            texte = std::max(texte, *it);
        }
        // A negative `separateur` means no line; otherwise the line takes one pixel more. Text 16
        // high with a margin of 4 and a separator gives 16 + 8 + 1 = 25.
        y += texte + 2 * r.margeVerticale + (r.separateur >= 0 ? 1 : 0);
    }
    m_hauts.push_back(y);
    updateGeometry();
    update();
}

QSize RangeesTaxeView::sizeHint() const
{
    int largeur = 2 * kMarge;
    for (const Colonne& c : m_colonnes)
        largeur += c.largeur + m_espacement;
    return {largeur, m_hauts.back()};
}

QSize RangeesTaxeView::minimumSizeHint() const
{
    return sizeHint();
}

// Gives the left edge and width of each column. A width of 0 marks a flexible column, and these
// share equally what the fixed ones, the gaps and the margins leave: 301 pixels for two give 150
// each, the odd one staying unused. When nothing is left they shrink to 0, while fixed columns
// keep their width.
QList<std::pair<int, int>> RangeesTaxeView::disposition() const
{
    int fixe = 0;
    int souples = 0;
    for (const Colonne& c : m_colonnes) {
        fixe += c.largeur;
        souples += c.largeur == 0 ? 1 : 0;
    }
    const int espaces = m_colonnes.isEmpty() ? 0 : m_espacement * int(m_colonnes.size() - 1);
    const int reste = std::max(0, width() - 2 * kMarge - fixe - espaces);
    QList<std::pair<int, int>> result;
    int x = kMarge;
    for (const Colonne& c : m_colonnes) {
        const int w = c.largeur == 0 ? (souples ? reste / souples : 0) : c.largeur;
        result.append({x, w});
        x += w + m_espacement;
    }
    return result;
}

int RangeesTaxeView::rangeeA(const QPoint& point) const
{
    if (point.y() < 0 || point.y() >= m_hauts.back())
        return -1;
    // The first top beyond the point belongs to the next row, hence the step back. With tops 0, 25
    // and a total of 50, y = 24 gives row 0 and y = 25 gives row 1.
    const auto it = std::upper_bound(m_hauts.begin(), m_hauts.end() - 1, point.y());
    return int(it - m_hauts.begin()) - 1;
}

QRect RangeesTaxeView::rectRangee(int index) const
{
    if (index < 0 || index >= int(m_rangees.size()))
        return {};
    return {0, m_hauts[size_t(index)], width(), m_hauts[size_t(index) + 1] - m_hauts[size_t(index)]};
}

// Gives -1 in the margins and in the gaps between columns, so no tooltip shows there.
int RangeesTaxeView::colonneA(int x) const
{
    const QList<std::pair<int, int>> cols = disposition();
    for (qsizetype i = 0; i < cols.size(); ++i) {
        if (x >= cols[i].first && x < cols[i].first + cols[i].second)
            return int(i);
    }
    return -1;
}

void RangeesTaxeView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QList<std::pair<int, int>> cols = disposition();
    const QRect zone = event->rect();
    // `rangeeA` can answer -1, which would become a huge index once cast to `size_t`.
    const int premiere = std::max(0, rangeeA({0, zone.top()}));
    QColor trait = textstyle::primaire();
    trait.setAlphaF(0.12f);
    for (size_t i = size_t(premiere); i < m_rangees.size() && m_hauts[i] <= zone.bottom(); ++i) {
        const Rangee& r = m_rangees[i];
        const int haut = m_hauts[i];
        // The separator's pixel is left out of the height, so the background and the centred text
        // stay above it.
        const int hauteur = m_hauts[i + 1] - haut - (r.separateur >= 0 ? 1 : 0);
        if (r.fond.isValid())
            p.fillRect(QRect(0, haut, width(), hauteur), r.fond);
        for (qsizetype c = 0; c < r.cellules.size() && c < cols.size(); ++c) {
            const Cellule& cellule = r.cellules[c];
            if (cellule.texte.isEmpty())
                continue;
            p.setFont(cellule.police);
            p.setPen(cellule.couleur);
            const QRect cadre(cols[c].first, haut, cols[c].second, hauteur);
            const QString texte =
                textedispose::elide(cellule.police, cellule.texte, Qt::ElideRight, int(cadre.width()));
            textedispose::dessiner(p, cadre, int(m_colonnes[c].alignement | Qt::AlignVCenter) | Qt::TextSingleLine,
                                   texte);
        }
        if (r.separateur >= 0)
            p.fillRect(QRect(r.separateur, haut + hauteur, width() - r.separateur, 1), trait);
    }
}

// The row under the release counts, wherever the press was. Rows with a negative `cle` stay
// silent. Qt sends a release after each press of a double click, so `clic` is emitted both before
// and after `doubleClic`.
void RangeesTaxeView::mouseReleaseEvent(QMouseEvent* event)
{
    const int i = rangeeA(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i >= 0 && m_rangees[size_t(i)].cle >= 0)
        Q_EMIT clic(m_rangees[size_t(i)].cle);
    QWidget::mouseReleaseEvent(event);
}

void RangeesTaxeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int i = rangeeA(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i >= 0 && m_rangees[size_t(i)].cle >= 0)
        Q_EMIT doubleClic(m_rangees[size_t(i)].cle);
    QWidget::mouseDoubleClickEvent(event);
}

bool RangeesTaxeView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(event);
        const int i = rangeeA(aide->pos());
        const int c = colonneA(aide->pos().x());
        // `value` gives a default cell when the row has fewer cells than there are columns.
        const QString bulle = i >= 0 && c >= 0 ? m_rangees[size_t(i)].cellules.value(c).bulle : QString();
        if (bulle.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(aide->globalPos(), bulle, this);
        }
        return true;
    }
    return QWidget::event(event);
}
