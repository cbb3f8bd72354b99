/*
 * Has the style draw only the label of a push button, recoloured, then the focus frame, so the
 * bevel never appears. The size hint adds the same kMarge around the content that painting takes
 * away from the rectangle.
 */
#include "ui/BoutonPlat.h"

#include "ui/MesureBouton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
constexpr int kMarge = 2;
} // namespace

BoutonPlat::BoutonPlat(const QString& texte, const QColor& couleur, QWidget* parent)
    : QPushButton(texte, parent), m_couleur(couleur)
{
    setFlat(true);
}

QSize BoutonPlat::sizeHint() const
{
    // What a push button measures of its symbol and text, with the margins
    // instead of its frame.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize contenu = mesurebouton::contenu(*this, option);
    return contenu + QSize(2 * kMarge, 2 * kMarge);
}

void BoutonPlat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contenu = rect().adjusted(kMarge, kMarge, -kMarge, -kMarge);
    QStyleOptionButton libelle = option;
    libelle.rect = contenu;
    // The three text roles get the colour, so the label has it whichever of them the style reads.
    libelle.palette.setBrush(QPalette::ButtonText, m_couleur);
    libelle.palette.setBrush(QPalette::WindowText, m_couleur);
    libelle.palette.setBrush(QPalette::Text, m_couleur);
    style()->drawControl(QStyle::CE_PushButtonLabel, &libelle, &p, this);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Assigns only the common base part, which brings the button's state and palette; the
        // rectangle is then replaced by the content's.
        focus.QStyleOption::operator=(option);
        focus.rect = contenu;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
