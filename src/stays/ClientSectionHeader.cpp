/*
 * Draws a section's letter over a translucent band with a divider, in one static routine used both
 * by list rows and by the widget itself, so the two look the same. The widget holds just a letter
 * and a clipping shape, and repaints when they are set. hauteur() and peindre() share the same
 * margins and must change together.
 */
#include "stays/ClientSectionHeader.h"

#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont policeLettre()
{
    return fonts::systeme(12, QFont::Bold);
}

// The control background of the light appearance (white), at 70 %.
QColor fondEntete()
{
    return QColor(255, 255, 255, 179);
}

QColor separateur()
{
    return QColor(0, 0, 0, 26);
}

} // namespace

ClientSectionHeader::ClientSectionHeader(QWidget* parent) : QWidget(parent)
{
    // Clicks and wheel turns go through to what lies beneath, as if the pinned header were not
    // there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ClientSectionHeader::setLetter(const QString& letter)
{
    // An unchanged letter costs no repaint, so this can be called repeatedly while scrolling.
    if (letter == m_letter)
        return;
    m_letter = letter;
    update();
}

void ClientSectionHeader::setForme(const QPainterPath& forme)
{
    m_forme = forme;
    update();
}

int ClientSectionHeader::hauteur()
{
    // With a letter font 15 high this gives 14 + 15 + 6 + 1 = 36.
    return 14 + QFontMetrics(policeLettre()).height() + 6 + 1;
}

void ClientSectionHeader::peindre(QPainter& painter, const QRect& rect, const QString& letter,
                                  const QPainterPath* forme)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fond;
    fond.addRect(QRectF(rect));
    if (forme)
        fond = fond.intersected(*forme);
    painter.fillPath(fond, fondEntete());
    // Removes the same 14, 6 and 1 as hauteur(), so a header 36 high leaves 15 for the letter. The
    // qMax keeps a header narrower than 40 from getting a negative width.
    const QRect texte(rect.left() + 20, rect.top() + 14, qMax(0, rect.width() - 40), rect.height() - 14 - 6 - 1);
    painter.setFont(policeLettre());
    painter.setPen(textstyle::secondaire());
    painter.drawText(texte, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, letter);
    // bottom() is the last row of pixels inside the rectangle, the one hauteur() reserves for the
    // divider.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), separateur());
    painter.restore();
}

QSize ClientSectionHeader::sizeHint() const
{
    return QSize(200, hauteur());
}

void ClientSectionHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An empty shape is passed as null, because intersecting with it would erase the whole
    // background.
    peindre(painter, rect(), m_letter, m_forme.isEmpty() ? nullptr : &m_forme);
}
