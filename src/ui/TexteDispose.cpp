/*
 * Paints, elides and measures text from caches, so that a text drawn again is not shaped again.
 * dessiner first checks that the flags, direction, font and characters are ones its kept layouts
 * can follow, and otherwise passes the call to QPainter::drawText. For the rest it gets the lines
 * from disposition, then chooses how many to draw and aligns and clips them for the rectangle at
 * hand. elide and largeur keep their results in two more tables, and oublier empties all three.
 * The tables are static and have no lock.
 */
#include "ui/TexteDispose.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// What a text laid out for painting depends on.
struct Cle
{
    QString texte;
    QFont police;
    int dpiX = 0;
    int dpiY = 0;
    // The rectangle's height and position are not part of the key: dessiner handles them at each
    // draw, so one layout serves them all.
    double largeurLigne = 0;
    Qt::LayoutDirection sens = Qt::LeftToRight;
    bool justifie = false;
    bool couperPartout = false;

    bool operator==(const Cle& autre) const
    {
        return texte == autre.texte && police == autre.police && dpiX == autre.dpiX && dpiY == autre.dpiY &&
               largeurLigne == autre.largeurLigne && sens == autre.sens && justifie == autre.justifie &&
               couperPartout == autre.couperPartout;
    }
};

size_t qHash(const Cle& c, size_t graine = 0)
{
    // Fields left out here, such as dpiX, can only cost collisions, since operator== still
    // separates the keys. A new field must go into operator== in any case.
    return qHashMulti(graine, c.texte, c.police, c.dpiY, c.largeurLigne);
}

// A text shaped and broken into lines once, as drawText lays it out for a
// rectangle: after each line, the height and the widest line so far
// (drawText stops at the line that reaches the bottom of its rectangle).
struct Disposition
{
    QTextLayout mise;
    std::vector<double> hauteurs;
    std::vector<double> largeurs;
};

QHash<Cle, std::shared_ptr<const Disposition>>& dispositions()
{
    static QHash<Cle, std::shared_ptr<const Disposition>> connues;
    return connues;
}
// Limit of each of the three tables, counted apart. A table that reaches it is emptied whole
// rather than losing its oldest entry.
constexpr qsizetype kDispositionsRetenues = 4096;

// Shared ownership lets a caller go on drawing from its layout even if the table is emptied
// meanwhile.
std::shared_ptr<const Disposition> disposition(const Cle& cle)
{
    auto& connues = dispositions();
    if (auto it = connues.constFind(cle); it != connues.constEnd())
        return *it;
    auto d = std::make_shared<Disposition>();
    QTextOption option;
    option.setTextDirection(cle.sens);
    // Right and centred texts are laid out to the left too: dessiner shifts their lines when
    // drawing. Only justification changes the layout itself.
    option.setAlignment(cle.justifie ? Qt::AlignJustify : Qt::AlignLeft);
    if (cle.couperPartout)
        option.setWrapMode(QTextOption::WrapAnywhere);
    d->mise.setText(cle.texte);
    d->mise.setFont(cle.police);
    d->mise.setTextOption(option);
    // Keeps the shaping that QTextLayout would otherwise discard at endLayout and have to redo
    // when drawing.
    d->mise.setCacheEnabled(true);
    const double interligne = QFontMetricsF(cle.police).leading();
    double hauteur = -interligne;
    double largeur = 0;
    d->mise.beginLayout();
    for (QTextLine ligne = d->mise.createLine(); ligne.isValid(); ligne = d->mise.createLine()) {
        ligne.setLineWidth(cle.largeurLigne);
        // Lines on whole pixels, as drawText puts them.
        hauteur = std::ceil(hauteur + interligne);
        ligne.setPosition(QPointF(0., hauteur));
        hauteur += ligne.ascent() + ligne.descent();
        largeur = std::max(largeur, ligne.naturalTextWidth());
        d->hauteurs.push_back(hauteur);
        d->largeurs.push_back(largeur);
    }
    d->mise.endLayout();
    if (connues.size() >= kDispositionsRetenues)
        connues.clear();
    connues.insert(cle, d);
    return d;
}

struct CleElision
{
    QString texte;
    QFont police;
    int mode = 0;
    int largeur = 0;

    bool operator==(const CleElision& autre) const
    {
        return texte == autre.texte && police == autre.police && mode == autre.mode && largeur == autre.largeur;
    }
};

size_t qHash(const CleElision& c, size_t graine = 0)
{
    return qHashMulti(graine, c.texte, c.police, c.largeur);
}

QHash<CleElision, QString>& elisions()
{
    static QHash<CleElision, QString> connues;
    return connues;
}

// A text's advance in a font: the elision's key without mode nor width.
QHash<CleElision, int>& largeurs()
{
    static QHash<CleElision, int> connues;
    return connues;
}

// The flags whose drawing the kept layout follows exactly.
constexpr int kDrapeauxSuivis = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine |
                                Qt::TextDontClip | Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::TextWordWrap |
                                Qt::TextWrapAnywhere | Qt::TextHideMnemonic | Qt::TextIncludeTrailingSpaces |
                                Qt::TextForceLeftToRight;

} // namespace

namespace textedispose {

void dessiner(QPainter& painter, const QRectF& cadre, int drapeaux, const QString& texte)
{
    if (texte.isEmpty() || painter.pen().style() == Qt::NoPen || !painter.device())
        return;
    const QFont& police = painter.font();
    Qt::LayoutDirection sens = painter.layoutDirection();
    if (drapeaux & Qt::TextForceLeftToRight)
        sens = Qt::LeftToRight;
    const bool mnemoniques = drapeaux & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    const bool tabulations = drapeaux & Qt::TextExpandTabs;
    bool suivi = (drapeaux & ~kDrapeauxSuivis) == 0 && sens != Qt::RightToLeft && !police.underline() &&
                 !police.overline() && !police.strikeOut();
    const int tf = QStyle::visualAlignment(sens, Qt::Alignment(QFlag(drapeaux)));
    // A copy to rewrite, as the fallback to drawText must receive the text untouched.
    QString propre = texte;
    if (suivi) {
        const bool uneLigne = tf & Qt::TextSingleLine;
        for (QChar& c : propre) {
            if ((c == u'&' && mnemoniques) || (c == u'\t' && tabulations) || c == QChar(0x9c)) {
                suivi = false;
                break;
            }
            // QTextLayout breaks lines at LineSeparator, not at a newline: "a\nb" makes two lines,
            // or "a b" under TextSingleLine. A tab gets here only when tabs are not to be
            // expanded.
            if (c == u'\r' || c == u'\t' || (uneLigne && c == u'\n'))
                c = u' ';
            else if (c == u'\n')
                c = QChar::LineSeparator;
        }
    }
    if (!suivi) {
        painter.drawText(cadre, drapeaux, texte);
        return;
    }

    const bool retour = tf & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    const bool sansRogner = tf & Qt::TextDontClip;
    // Text that does not wrap gets a constant line width, so that rectangles of different widths
    // share one layout.
    const Cle cle{propre,
                  police,
                  painter.device()->logicalDpiX(),
                  painter.device()->logicalDpiY(),
                  retour ? std::max(0., cadre.width()) : double(0x01000000),
                  sens,
                  bool(tf & Qt::AlignJustify),
                  bool(tf & Qt::TextWrapAnywhere)};
    const std::shared_ptr<const Disposition> d = disposition(cle);
    // The lookups at lignes - 1 below need at least one line.
    if (d->hauteurs.empty())
        return;
    std::size_t lignes = d->hauteurs.size();
    if (!sansRogner) {
        lignes = 0;
        // The index advances inside the test, so the line that reaches the bottom is counted too.
        // With heights 15, 30 and 45 in a rectangle 20 high, 15 passes, 30 stops the loop and
        // lignes is 2.
        while (lignes < d->hauteurs.size() && d->hauteurs[lignes++] < cadre.height()) {
        }
    }
    const double hauteur = d->hauteurs[lignes - 1];
    const double largeur = d->largeurs[lignes - 1];
    double dy = 0;
    double dx = 0;
    // The offset is negative when the lines are taller than the rectangle: 30 in 20 gives -10 at
    // the bottom and -5 centred, so the text also overflows at the top.
    if (tf & Qt::AlignBottom)
        dy = cadre.height() - hauteur;
    else if (tf & Qt::AlignVCenter)
        dy = (cadre.height() - hauteur) / 2;
    // This dx places the widest line and serves only the clipping test; the drawing loop computes
    // its own.
    if (tf & Qt::AlignRight)
        dx = cadre.width() - largeur;
    else if (tf & Qt::AlignHCenter)
        dx = (cadre.width() - largeur) / 2;
    const bool rogner = !sansRogner && !cadre.contains(QRectF(cadre.x() + dx, cadre.y() + dy, largeur, hauteur));
    if (rogner) {
        painter.save();
        // Intersecting keeps a clip the caller had set, and the restore after the loop brings it
        // back as it was.
        painter.setClipRect(cadre, Qt::IntersectClip);
    }
    for (std::size_t i = 0; i < lignes; ++i) {
        const QTextLine ligne = d->mise.lineAt(int(i));
        // Each line is aligned by its own advance: to the right in a width of 100, advances of 80
        // and 50 start at 20 and 50.
        const double avance = ligne.horizontalAdvance();
        dx = 0;
        if (tf & Qt::AlignRight)
            dx = cadre.width() - avance;
        else if (tf & Qt::AlignHCenter)
            dx = (cadre.width() - avance) / 2;
        ligne.draw(&painter, QPointF(cadre.x() + dx, cadre.y() + dy));
    }
    if (rogner)
        painter.restore();
}

QString elide(const QFont& police, const QString& texte, Qt::TextElideMode mode, int largeur)
{
    auto& connues = elisions();
    const CleElision cle{texte, police, int(mode), largeur};
    if (auto it = connues.constFind(cle); it != connues.constEnd())
        return *it;
    const QString elide = QFontMetrics(police).elidedText(texte, mode, largeur);
    if (connues.size() >= kDispositionsRetenues)
        connues.clear();
    connues.insert(cle, elide);
    return elide;
}

int largeur(const QFont& police, const QString& texte)
{
    auto& connues = largeurs();
    const CleElision cle{texte, police, 0, 0};
    if (auto it = connues.constFind(cle); it != connues.constEnd())
        return *it;
    const int avance = QFontMetrics(police).horizontalAdvance(texte);
    if (connues.size() >= kDispositionsRetenues)
        connues.clear();
    connues.insert(cle, avance);
    return avance;
}

// Counts the kept layouts only, not the elisions or the widths.
qsizetype retenues()
{
    return dispositions().size();
}

// Needed when the application's fonts change: the keys hold the font as requested, which can
// compare equal while the glyphs behind it differ.
void oublier()
{
    dispositions().clear();
    elisions().clear();
    largeurs().clear();
}

} // namespace textedispose
