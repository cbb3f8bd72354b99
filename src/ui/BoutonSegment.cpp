/*
 * Paints a checkable button by hand: box, text, then focus frame, with colours chosen from the
 * checked state. The size hint is kept between calls and measured again after a change of text,
 * font or style. Painting insets the text by the same border and margins that the hint adds.
 */
#include "ui/BoutonSegment.h"

#include "ui/Encadre.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
constexpr int kBord = 1;
constexpr int kMargeHorizontale = 10;
constexpr int kMargeVerticale = 3;

QColor corail()
{
    return QColor(200, 105, 60);
}
} // namespace

BoutonSegment::BoutonSegment(const QString& texte, QWidget* parent) : QPushButton(texte, parent)
{
    setCheckable(true);
}

QSize BoutonSegment::sizeHint() const
{
    // A new text is noticed here by comparison; font and style changes clear m_taille in
    // changeEvent.
    if (m_taille.isValid() && m_texteMesure == text())
        return m_taille;
    ensurePolished();
    // An empty segment is measured as if it held four letters, so it keeps a usable size. The
    // real, empty text is what gets remembered, or the comparison above would fail each time.
    const QString texte = text().isEmpty() ? QStringLiteral("XXXX") : text();
    m_texteMesure = text();
    // A text of 40 by 16 gives 40 + 22 = 62 by 16 + 8 = 24.
    m_taille = fontMetrics().size(Qt::TextShowMnemonic, texte) +
               QSize(2 * (kBord + kMargeHorizontale), 2 * (kBord + kMargeVerticale));
    return m_taille;
}

void BoutonSegment::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_taille = QSize();
    QPushButton::changeEvent(event);
}

void BoutonSegment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool choisi = isChecked();
    encadre::peindre(p, rect(), {choisi ? corail() : QColor(Qt::white), choisi ? corail() : QColor(0, 0, 0, 60), 0});
    const QRect contenu = rect().adjusted(kBord + kMargeHorizontale, kBord + kMargeVerticale,
                                          -(kBord + kMargeHorizontale), -(kBord + kMargeVerticale));
    QPalette palette = option.palette;
    if (choisi)
        palette.setBrush(QPalette::ButtonText, Qt::white);
    int drapeaux = Qt::AlignCenter | Qt::TextShowMnemonic;
    // The ampersand of a shortcut is never drawn; its underline is left out too when the style
    // does not want it.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        drapeaux |= Qt::TextHideMnemonic;
    style()->drawItemText(&p, contenu, drapeaux, palette, isEnabled(), text(), QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = contenu;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
