/*
 * Draws a vertical strip of letters and emits letterSelected() as the mouse is pressed or dragged
 * along it. The letters and the pressed one live in m_etat: suivre() passes it the vertical
 * position and relays the letter it returns, and paintEvent() reads it back to highlight that
 * letter.
 */
#include "stays/ClientAlphabetIndex.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kMargeVerticale = 8;
constexpr int kMargeHorizontale = 4;
constexpr int kLargeurCellule = 16;
constexpr int kHauteurCellule = 14;
constexpr int kEspacement = 2;
} // namespace

ClientAlphabetIndex::ClientAlphabetIndex(QWidget* parent) : QWidget(parent)
{
    // The fixed policy makes layouts use sizeHint() as it is, which is why setLetters() must call
    // updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void ClientAlphabetIndex::setLetters(const QStringList& letters)
{
    // An unchanged list returns early, leaving a press in progress untouched.
    if (letters == m_etat.letters())
        return;
    m_etat.setLetters(letters);
    updateGeometry();
    update();
}

QSize ClientAlphabetIndex::sizeHint() const
{
    const int n = int(m_etat.letters().size());
    // 26 letters take 26 × 14 + 25 × 2 = 414, or 430 with the margins; qMax keeps an empty list
    // from counting a negative gap.
    const int cellules = n * kHauteurCellule + qMax(0, n - 1) * kEspacement;
    return QSize(kLargeurCellule + 2 * kMargeHorizontale, cellules + 2 * kMargeVerticale);
}

void ClientAlphabetIndex::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fond;
    fond.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(fond, QColor(255, 255, 255, 153));

    const QColor coral = colors::toQColor(Palette::coral());
    painter.setFont(fonts::systeme(10, QFont::Bold));
    int y = kMargeVerticale;
    for (const QString& lettre : m_etat.letters()) {
        const QRectF cellule(kMargeHorizontale, y, kLargeurCellule, kHauteurCellule);
        const bool presse = m_etat.pressedLetter() == lettre;
        if (presse) {
            const double d = qMin(cellule.width(), cellule.height());
            painter.setPen(Qt::NoPen);
            painter.setBrush(coral);
            painter.drawEllipse(QRectF(cellule.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
        }
        painter.setPen(presse ? QColor(Qt::white) : coral);
        painter.drawText(cellule, Qt::AlignCenter | Qt::TextSingleLine, lettre);
        // Must advance by the same step that sizeHint() counts, or the last letters would leave
        // the strip.
        y += kHauteurCellule + kEspacement;
    }
}

void ClientAlphabetIndex::suivre(double y)
{
    const std::optional<QString> lettre = m_etat.deplacement(y);
    // Repaints even when no letter is returned; only the signal depends on one.
    update();
    if (lettre)
        Q_EMIT letterSelected(*lettre);
}

void ClientAlphabetIndex::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        suivre(event->position().y());
}

void ClientAlphabetIndex::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        suivre(event->position().y());
}

void ClientAlphabetIndex::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Ends the press without emitting: the selection was already announced on the way.
    m_etat.fin();
    update();
}
