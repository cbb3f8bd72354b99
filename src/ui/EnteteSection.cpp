/*
 * Measures and paints a section header: an optional symbol, a bold title and an optional wrapped
 * line under it. The widget and the static functions for lists go through the same helpers, so the
 * height hauteur() announces is the space peindreAvecSousTitre() lays its texts in. Heights are
 * built from the top margin, the title line, the gap with the wrapped line, then the bottom
 * margin; a change to one side must be made on the other. The setters ask for a new layout and a
 * repaint, since both texts affect the size.
 */
#include "ui/EnteteSection.h"

#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kSymbole = 14;

QFont policeTitre(const StyleEnteteSection& style)
{
    return fonts::systeme(style.taille, QFont::Bold);
}

QFont policeSousTitre(const StyleEnteteSection& style)
{
    return fonts::systeme(style.tailleSousTitre);
}

QColor couleurOu(const QColor& couleur, const QColor& sinon)
{
    return couleur.isValid() ? couleur : sinon;
}

// Room the symbol takes before the title, gap included: 14 + 6 = 20 with the default style, and 0
// without a symbol, so that the title then starts at the margin.
int largeurSymbole(const QString& symbole, const StyleEnteteSection& style)
{
    return symbole.isEmpty() ? 0 : kSymbole + style.ecart;
}

// The taller of the symbol and the title's font; a small font beside a symbol still gets a line of
// 14.
int hauteurTitre(const StyleEnteteSection& style, const QString& symbole)
{
    return qMax(symbole.isEmpty() ? 0 : kSymbole, QFontMetrics(policeTitre(style)).height());
}

// Includes the gap above the wrapped line, and is 0 for an empty text, so callers add it without
// testing.
int hauteurSousTitre(int largeur, const QString& sousTitre, const StyleEnteteSection& style)
{
    if (sousTitre.isEmpty())
        return 0;
    const QFontMetrics fm(policeSousTitre(style));
    // The width given includes the margins. With 20 on each side, a width of 30 would leave -10;
    // the floor of 1 keeps a valid rectangle to wrap in.
    const int disponible = qMax(1, largeur - style.marges.left() - style.marges.right());
    // The very tall rectangle leaves the width as the only limit on the wrapping.
    return style.ecartSousTitre +
           fm.boundingRect(QRect(0, 0, disponible, 100000), Qt::TextWordWrap, sousTitre).height();
}

} // namespace

StyleEnteteSection StyleEnteteSection::sejours()
{
    return {};
}

StyleEnteteSection StyleEnteteSection::tableauDeBord()
{
    StyleEnteteSection style;
    style.ecart = 8;
    style.couleurTitre = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
    return style;
}

StyleEnteteSection StyleEnteteSection::bandeau()
{
    StyleEnteteSection style;
    style.taille = 12;
    style.couleurTitre = textstyle::secondaire();
    QColor pale = textstyle::secondaire();
    // Scaled rather than set, so a secondary colour that is already translucent gets paler still:
    // an alpha of 0.5 becomes 0.4.
    pale.setAlphaF(pale.alphaF() * 0.8f);
    style.couleurSousTitre = pale;
    style.marges = QMargins(20, 10, 20, 10);
    style.fond = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.07f);
    return style;
}

EnteteSection::EnteteSection(const QString& titre, const QString& symbole, const QColor& couleurSymbole,
                             const StyleEnteteSection& style, QWidget* parent)
    : QWidget(parent), m_titre(titre), m_symbole(symbole), m_couleurSymbole(couleurSymbole), m_style(style)
{
    setAccessibleName(titre);
}

void EnteteSection::setTitre(const QString& titre)
{
    // An unchanged text costs neither a layout pass nor a repaint.
    if (titre == m_titre)
        return;
    m_titre = titre;
    setAccessibleName(titre);
    updateGeometry();
    update();
}

void EnteteSection::setSousTitre(const QString& sousTitre)
{
    if (sousTitre == m_sousTitre)
        return;
    m_sousTitre = sousTitre;
    updateGeometry();
    update();
}

QSize EnteteSection::taille(const QString& titre, const StyleEnteteSection& style)
{
    // The symbol is counted whatever the name: the lists measure before they
    // know which section a row opens.
    const QFontMetrics fm(policeTitre(style));
    const QMargins& m = style.marges;
    // With the default style and a title 50 wide: 0 + 14 + 6 + 50 + 0 = 70.
    return QSize(m.left() + kSymbole + style.ecart + fm.horizontalAdvance(titre) + m.right(),
                 m.top() + qMax(kSymbole, fm.height()) + m.bottom());
}

int EnteteSection::peindre(QPainter& painter, const QRect& rect, const QString& titre, const QString& symbole,
                           const QColor& couleurSymbole, const StyleEnteteSection& style)
{
    painter.save();
    const QRect zone = rect.marginsRemoved(style.marges);
    // Kept as a fraction so the symbol is centred on odd heights too: a zone 17 high from 0 has
    // its centre at 8.5 and the symbol starts at 1.5.
    const double centre = zone.top() + zone.height() / 2.0;
    if (!symbole.isEmpty())
        symbols::dessiner(painter, symbole, QRectF(zone.left(), centre - kSymbole / 2.0, kSymbole, kSymbole),
                          couleurSymbole);
    const QFont f = policeTitre(style);
    const QFontMetrics fm(f);
    const int x = zone.left() + largeurSymbole(symbole, style);
    // QRect::right() is the last pixel inside, hence the + 1. In a zone from 0, 100 wide, with x
    // at 20, 80 remain: a title of 120 is cut to 80 and 100 is returned. The floor of 0 covers a
    // zone narrower than the symbol.
    const int largeur = qMin(fm.horizontalAdvance(titre), qMax(0, zone.right() + 1 - x));
    painter.setFont(f);
    painter.setPen(couleurOu(style.couleurTitre, textstyle::primaire()));
    // The spare pixel, given to both the rectangle and the elision, keeps a title that just fits
    // from being shortened. It is not counted in the returned x.
    painter.drawText(QRect(x, zone.top(), largeur + 1, zone.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fm.elidedText(titre, Qt::ElideRight, largeur + 1));
    painter.restore();
    return x + largeur;
}

int EnteteSection::hauteurSousTitre(int largeur) const
{
    // The leading :: is needed: inside the class the member hides the helper of the same name.
    return ::hauteurSousTitre(largeur, m_sousTitre, m_style);
}

int EnteteSection::hauteur(int largeur, const QString& sousTitre, const QString& symbole,
                           const StyleEnteteSection& style)
{
    // For a title line of 15 and a wrapped line of 13 in the bandeau() style: 10 + 15 + (2 + 13) +
    // 10 = 50.
    return style.marges.top() + hauteurTitre(style, symbole) + ::hauteurSousTitre(largeur, sousTitre, style) +
           style.marges.bottom();
}

QSize EnteteSection::sizeHint() const
{
    const QFontMetrics fm(policeTitre(m_style));
    const QMargins& m = m_style.marges;
    int largeur = largeurSymbole(m_symbole, m_style) + fm.horizontalAdvance(m_titre);
    // The preferred width shows the second line unwrapped if it is wider than the title row.
    if (!m_sousTitre.isEmpty())
        largeur = qMax(largeur, QFontMetrics(policeSousTitre(m_style)).horizontalAdvance(m_sousTitre));
    // Added before the height is asked for, because heightForWidth() takes the margins off again.
    largeur += m.left() + m.right();
    return QSize(largeur, heightForWidth(largeur));
}

QSize EnteteSection::minimumSizeHint() const
{
    if (m_sousTitre.isEmpty())
        return sizeHint();
    // A line under the title wraps: only the title is needed in full.
    const QMargins& m = m_style.marges;
    const int largeur = m.left() + largeurSymbole(m_symbole, m_style) +
                        QFontMetrics(policeTitre(m_style)).horizontalAdvance(m_titre) + m.right();
    return QSize(largeur, heightForWidth(largeur));
}

bool EnteteSection::hasHeightForWidth() const
{
    // Only the wrapped line makes the height depend on the width; setSousTitre() calls
    // updateGeometry(), so layouts ask again when it appears or goes.
    return !m_sousTitre.isEmpty();
}

int EnteteSection::heightForWidth(int largeur) const
{
    return hauteur(largeur, m_sousTitre, m_symbole, m_style);
}

void EnteteSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    peindreAvecSousTitre(painter, rect(), m_titre, m_sousTitre, m_symbole, m_couleurSymbole, m_style);
}

void EnteteSection::peindreAvecSousTitre(QPainter& painter, const QRect& rect, const QString& titre,
                                         const QString& sousTitre, const QString& symbole, const QColor& couleurSymbole,
                                         const StyleEnteteSection& style)
{
    // The band covers the whole rectangle, margins included, and goes first so the texts lie on
    // top.
    if (style.fond.isValid())
        painter.fillRect(rect, style.fond);
    const QMargins& m = style.marges;
    const int hauteur = hauteurTitre(style, symbole);
    if (sousTitre.isEmpty()) {
        peindre(painter, rect, titre, symbole, couleurSymbole, style);
        return;
    }
    // Title on the first line, the wrapped line under it.
    StyleEnteteSection styleTitre = style;
    // The rectangle passed below ends right under the title line. Keeping a bottom margin of 10
    // would shrink a zone of 15 to 5 and draw the title too high.
    styleTitre.marges.setBottom(0);
    peindre(painter, QRect(rect.left(), rect.top(), rect.width(), m.top() + hauteur), titre, symbole, couleurSymbole,
            styleTitre);
    painter.save();
    painter.setFont(policeSousTitre(style));
    painter.setPen(couleurOu(style.couleurSousTitre, textstyle::secondaire()));
    // The same terms as in hauteur(): a rectangle of that height leaves exactly the measured room
    // for the wrapped text.
    const int y = rect.top() + m.top() + hauteur + style.ecartSousTitre;
    painter.drawText(QRect(rect.left() + m.left(), y, qMax(1, rect.width() - m.left() - m.right()),
                           qMax(0, rect.bottom() + 1 - y - m.bottom())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sousTitre);
    painter.restore();
}
