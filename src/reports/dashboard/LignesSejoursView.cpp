/*
 * Paints the rows of a dashboard list of stays, in two variants with different columns, and
 * reports the double-clicked stay. colonnes describes the columns, disposition turns them into
 * positions, and the painting of heads and rows reads both, so the three must agree on order. The
 * height follows the number of rows, and mouse positions are converted to rows by the same
 * arithmetic that places them. The view keeps pointers to stays it does not own: they must live
 * until setLignes replaces them.
 */
#include "reports/dashboard/LignesSejoursView.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "model/SourcesReservation.h"
#include "reports/dashboard/InstantaneTableauDeBord.h"
#include "reports/dashboard/LignesTableauDeBord.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kMarge = 12;
constexpr int kHauteurLigne = 28; // 5 above and below the content
// Fixed width of the name in the unpaid list, so that the deposit badges after it start at the
// same x on every row.
constexpr int kLargeurNom = 230;
constexpr int kLargeurGite = 140;

QColor couleurLabel(double opacite = 1)
{
    QColor c = textstyle::primaire();
    // Multiplies the opacity the colour already has instead of replacing it.
    c.setAlphaF(c.alphaF() * float(opacite));
    return c;
}

QColor couleurSeparateur()
{
    return QColor(0, 0, 0, 30);
}

// The platform's control background (white in the light appearance).
QColor fondControle(double opacite = 1)
{
    return QColor::fromRgbF(1, 1, 1, float(opacite));
}

// The rows are painted again at each page switch and after each save, with
// the same texts in the same columns: what a text becomes once cut to a width
// is kept (measuring it costs about as much as drawing it).
struct Coupe
{
    // All three fields decide the result of a cut, so all three are in the key: the same text in
    // another font or column is another entry.
    QFont police;
    int largeur = 0;
    QString texte;
    bool operator==(const Coupe&) const = default;
};

// Covers the same fields as the equality above, as QHash requires: equal keys must have equal
// hashes.
size_t qHash(const Coupe& c, size_t graine = 0)
{
    return qHashMulti(graine, c.police, c.largeur, c.texte);
}

QString texteCoupe(const QFont& police, const QString& texte, int largeur)
{
    // One table shared by all the views, with no lock: it is for the GUI thread, where widgets
    // paint.
    static QHash<Coupe, QString> coupes;
    Coupe cle{police, largeur, texte};
    if (const auto connue = coupes.constFind(cle); connue != coupes.cend())
        return *connue;
    // Bounded: a few thousand texts are far more than the rows on screen.
    if (coupes.size() >= 4096)
        coupes.clear();
    // Reached only on a miss. The result is held in a local, so the return does not depend on the
    // table.
    const QString coupe = textedispose::elide(police, texte, Qt::ElideRight, largeur);
    coupes.insert(std::move(cle), coupe);
    return coupe;
}

void peindrePastille(QPainter& p, const QRectF& zone, const QColor& fond, double rayon = 4)
{
    QPainterPath chemin;
    chemin.addRoundedRect(zone, rayon, rayon);
    p.fillPath(chemin, fond);
}

// The accommodation badge centred in its 140-point slot: the shape hugs the text.
struct GiteBadge
{
    const Settings* gite = nullptr;
    void peindre(QPainter& p, const QRect& slot) const;
};

void GiteBadge::peindre(QPainter& p, const QRect& slot) const
{
    const QFont f = fonts::systeme(11, QFont::Medium);
    const QFontMetrics fm(f);
    // The 16 are the padding, 8 on each side. Cutting the text to the slot less 16 keeps the badge
    // inside: 140 leaves 124 for the text, and the shape is at most 140 wide again.
    const QString texte = texteCoupe(f, gite ? gite->nomAffiche() : QStringLiteral("—"), slot.width() - 16);
    const int largeur = fm.horizontalAdvance(texte) + 16;
    const int hauteur = fm.height() + 4;
    const QRect forme(slot.center().x() - largeur / 2, slot.center().y() - hauteur / 2 + 1, largeur, hauteur);
    // Without an accommodation the badge holds a dash on orange, which sets it apart from those in
    // an accommodation's colour.
    const QColor fond =
        gite ? colors::toQColor(gite->couleurGite(), 0.18) : colors::systeme(CouleurSysteme::orange, 0.18);
    peindrePastille(p, forme, fond);
    p.setFont(f);
    p.setPen(textstyle::primaire());
    textedispose::dessiner(p, forme, Qt::AlignCenter, texte);
}

// The source badge: its shape from formeBadgeSource, centred in its slot.
struct SourceBadge
{
    QString source;
    QColor couleur;
    void peindre(QPainter& p, const QRect& slot) const;
};

void SourceBadge::peindre(QPainter& p, const QRect& slot) const
{
    const QFont f = fonts::systeme(11, QFont::Medium);
    // The shape comes from the public static function, so other code can ask for the same
    // rectangle as is drawn here.
    const QRect forme = LignesSejoursView::formeBadgeSource(slot, source);
    QColor fond = couleur;
    fond.setAlphaF(0.18f);
    peindrePastille(p, forme, fond);
    p.setFont(f);
    p.setPen(textstyle::primaire());
    // The text gets 8 less than the shape, which formeBadgeSource made 9 wider than the text: a
    // source 100 wide gives a shape of 109 and room for 101, so rounding does not cut it.
    textedispose::dessiner(p, forme.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                           texteCoupe(f, lignestableaudebord::texteOuTiret(source), forme.width() - 8));
}

void peindreTexte(QPainter& p, const QRect& zone, const QString& texte, const QFont& f, const QColor& couleur,
                  Qt::Alignment alignement)
{
    p.setFont(f);
    p.setPen(couleur);
    // The text is cut to the width of its zone first, so the alignment acts on what will really be
    // shown.
    textedispose::dessiner(p, zone, int(alignement | Qt::AlignVCenter) | Qt::TextSingleLine,
                           texteCoupe(f, texte, zone.width()));
}

} // namespace

LignesSejoursView::LignesSejoursView(Liste liste, QWidget* parent) : QWidget(parent), m_liste(liste)
{
    // Without tracking, Qt sends move events only while a button is held, and the hovered row
    // would not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LignesSejoursView::setLignes(const QList<const SejourTableauDeBord*>& lignes, bool afficherGite)
{
    m_lignes = lignes;
    m_afficherGite = afficherGite;
    // The hovered index refers to the former rows; it is cleared until the next mouse move finds
    // the row again.
    m_survolee = -1;
    // Has to follow the assignments above, because sizeHint counts the new rows and columns.
    setFixedHeight(sizeHint().height());
    updateGeometry();
    update();
}

QList<LignesSejoursView::Colonne> LignesSejoursView::colonnes() const
{
    // A width of 0 marks the column that takes the space left over. It stays first: largeurClient
    // and peindreLigne both take cell 0 as the client.
    QList<Colonne> c{{QStringLiteral("Client"), 0, Qt::AlignLeft}};
    if (m_afficherGite)
        c.append({QStringLiteral("Hébergement"), kLargeurGite, Qt::AlignHCenter});
    // A column added, removed or moved here needs the same change in peindreLigne, which numbers
    // its cells in this order.
    if (m_liste == Liste::UpcomingRow) {
        c.append({QStringLiteral("Arrivée"), 80, Qt::AlignRight});
        c.append({QStringLiteral("Départ"), 80, Qt::AlignRight});
    } else {
        c.append({QStringLiteral("Source"), 120, Qt::AlignHCenter});
        c.append({QStringLiteral("Arrivée"), 90, Qt::AlignHCenter});
        c.append({QStringLiteral("Départ"), 90, Qt::AlignHCenter});
        c.append({QStringLiteral("à percevoir"), 100, Qt::AlignRight});
    }
    return c;
}

QStringList LignesSejoursView::entetes() const
{
    QStringList titres;
    for (const Colonne& c : colonnes())
        titres.append(c.titre);
    return titres;
}

QList<std::pair<int, int>> LignesSejoursView::disposition() const
{
    const QList<Colonne> c = colonnes();
    int fixe = 0;
    for (const Colonne& col : c)
        fixe += col.largeur;
    // For the unpaid list with accommodations, the fixed columns add up to 140 + 120 + 90 + 90 +
    // 100 = 540. A width of 1000 leaves 1000 - 24 - 540 = 436 for the client, from x = 12, and the
    // next column starts at 448. In a view too narrow for the fixed columns the client gets 0, not
    // a negative width.
    const int reste = qMax(0, width() - 2 * kMarge - fixe);
    QList<std::pair<int, int>> d;
    int x = kMarge;
    for (const Colonne& col : c) {
        const int largeur = col.largeur > 0 ? col.largeur : reste;
        d.append({x, largeur});
        x += largeur;
    }
    return d;
}

// Every vertical position starts from this value: the painting, rectLigne and ligneA. The last
// pixel is the divider.
int LignesSejoursView::hauteurEntetes() const
{
    // 6 above and below the heads, then the divider.
    return 6 + QFontMetrics(fonts::systeme(12, QFont::Bold)).height() + 6 + 1;
}

QSize LignesSejoursView::sizeHint() const
{
    // The client column adds nothing in the loop, its width being 0, so its preferred 120 is
    // counted here.
    int fixe = 2 * kMarge + 120;
    for (const Colonne& col : colonnes())
        fixe += col.largeur;
    return QSize(fixe, hauteurEntetes() + int(m_lignes.size()) * kHauteurLigne);
}

QSize LignesSejoursView::minimumSizeHint() const
{
    int fixe = 2 * kMarge + kLargeurClientMinimum;
    for (const Colonne& col : colonnes())
        fixe += col.largeur;
    return QSize(fixe, sizeHint().height());
}

QRect LignesSejoursView::formeBadgeSource(const QRect& slot, const QString& source)
{
    const QFontMetrics fm(fonts::systeme(11, QFont::Medium));
    const int hauteur = fm.height() + 4;
    // The slot limits the width, then 90 is the floor and wins. In a slot of 120, a text of 60
    // gives 90, one of 100 gives 109, and one of 150 gives 120. In a slot narrower than 90 the
    // shape keeps 90 and starts at the slot's left edge.
    const int largeur =
        std::max(90, std::min(fm.horizontalAdvance(lignestableaudebord::texteOuTiret(source)) + 9, slot.width()));
    return QRect(slot.left() + std::max(0, (slot.width() - 1 - largeur) / 2), slot.center().y() - hauteur / 2 + 1,
                 largeur, hauteur);
}

int LignesSejoursView::largeurClient() const
{
    return disposition().constFirst().second;
}

int LignesSejoursView::ligneA(const QPoint& point) const
{
    // The heads are excluded before the division, because integer division rounds toward zero: a
    // point just above the first row would otherwise count as row 0.
    if (!rect().contains(point) || point.y() < hauteurEntetes())
        return -1;
    // With heads 31 high, y = 90 gives 59 / 28 = 2, the third row. Below the last row the index is
    // too large and becomes -1.
    const int index = (point.y() - hauteurEntetes()) / kHauteurLigne;
    return index < m_lignes.size() ? index : -1;
}

QRect LignesSejoursView::rectLigne(int index) const
{
    // Index -1, meaning no hovered row, gives an empty rectangle, so survoler can pass it on
    // without a test of its own.
    if (index < 0 || index >= m_lignes.size())
        return {};
    return QRect(0, hauteurEntetes() + index * kHauteurLigne, width(), kHauteurLigne);
}

void LignesSejoursView::survoler(int index)
{
    if (index == m_survolee)
        return;
    // Taken before the index changes. Only the row left and the row entered are repainted, not the
    // whole list.
    const QRect avant = rectLigne(m_survolee);
    m_survolee = index;
    update(avant);
    update(rectLigne(index));
}

void LignesSejoursView::mouseMoveEvent(QMouseEvent* event)
{
    survoler(ligneA(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void LignesSejoursView::leaveEvent(QEvent* event)
{
    survoler(-1);
    QWidget::leaveEvent(event);
}

void LignesSejoursView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = ligneA(event->position().toPoint());
    // A double click on the heads or below the rows emits nothing; the base class still receives
    // the event.
    if (index >= 0)
        Q_EMIT doubleClic(m_lignes[index]->reservation);
    QWidget::mouseDoubleClickEvent(event);
}

void LignesSejoursView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<std::pair<int, int>> d = disposition();
    const QList<Colonne> c = colonnes();

    const int hautEntetes = hauteurEntetes();
    // The heads are skipped when the area to repaint lies below them, as when the pointer goes
    // from row to row.
    if (event->rect().top() < hautEntetes) {
        p.fillRect(QRect(0, 0, width(), hautEntetes - 1), fondControle());
        const QFont f = fonts::systeme(12, QFont::Bold);
        for (int i = 0; i < c.size(); ++i)
            peindreTexte(p, QRect(d[i].first, 0, d[i].second, hautEntetes - 1), c[i].titre, f, couleurLabel(0.85),
                         c[i].alignement);
        p.fillRect(QRect(0, hautEntetes - 1, width(), 1), couleurSeparateur());
    }
    if (m_lignes.isEmpty())
        return;
    // Limits the work to the rows touched. With heads 31 high, an area from y = 60 to 120 gives 29
    // / 28 = 1 and 89 / 28 = 3, so rows 1 to 3. The lower bound covers an area that begins inside
    // the heads.
    const int premier = qMax(0, (event->rect().top() - hautEntetes) / kHauteurLigne);
    const int dernier = qMin(int(m_lignes.size()) - 1, (event->rect().bottom() - hautEntetes) / kHauteurLigne);
    for (int i = premier; i <= dernier; ++i)
        peindreLigne(p, i);
}

void LignesSejoursView::peindreLigne(QPainter& p, int index) const
{
    // Name, dates and deposit come from the record at each painting, the source, currency and
    // accommodation from the snapshot: both objects must be alive here.
    const SejourTableauDeBord& s = *m_lignes[index];
    const Reservation& r = *s.reservation;
    const QRect ligne = rectLigne(index);
    switch (lignestableaudebord::fondLigne(index, index == m_survolee)) {
    case lignestableaudebord::FondLigne::survol:
        p.fillRect(ligne, colors::systeme(CouleurSysteme::bleu, 0.06));
        break;
    case lignestableaudebord::FondLigne::teinte:
        p.fillRect(ligne, Qt::white);
        p.fillRect(ligne, fondControle(0.35));
        break;
    case lignestableaudebord::FondLigne::blanc:
        p.fillRect(ligne, Qt::white);
        break;
    }
    const bool nonReglee = m_liste == Liste::UnpaidRow;
    // The list of arrivals has a line under every row; the unpaid list asks a rule that depends on
    // the index and the number of rows.
    if (!nonReglee || lignestableaudebord::separateurSousLigneNonReglee(index, int(m_lignes.size())))
        p.fillRect(QRect(kMarge, ligne.bottom(), ligne.width() - kMarge, 1), couleurSeparateur());

    const QRect contenu = ligne.adjusted(0, 5, 0, -5);
    const QList<std::pair<int, int>> d = disposition();
    auto cellule = [&](int i) { return QRect(d[i].first, contenu.top(), d[i].second, contenu.height()); };
    const QColor couleurSource = colors::toQColor(sourcesreservation::couleurSource(s.source));

    // The client cell: the source's dot, the name, the deposit badge.
    const QRect client = cellule(0);
    p.save();
    // Needed because the name of the unpaid list has a fixed width and the badge comes after it:
    // in a narrow view they would run over the next columns.
    p.setClipRect(client);
    p.setPen(Qt::NoPen);
    p.setBrush(couleurSource);
    p.drawEllipse(QRectF(client.left(), client.center().y() - 3.5, 8, 8));
    const QFont police = fonts::systeme(13);
    const int xNom = client.left() + 16;
    const QString nom = lignestableaudebord::texteOuTiret(r.guestName());
    if (!nonReglee) {
        // QRect::right is the last pixel inside the rectangle, hence the + 1 to obtain the width
        // that remains after the dot.
        peindreTexte(p, QRect(xNom, client.top(), client.right() + 1 - xNom, client.height()), nom, police,
                     couleurLabel(), Qt::AlignLeft);
    } else {
        peindreTexte(p, QRect(xNom, client.top(), kLargeurNom, client.height()), nom, police, couleurLabel(),
                     Qt::AlignLeft);
        if (lignestableaudebord::afficherBadgeAcompte(r)) {
            const QFont f = fonts::systeme(9, QFont::Bold);
            const QFontMetrics fm(f);
            // The wording depends on whether the row is hovered, so the badge is measured again at
            // each painting; survoler repaints both rows concerned.
            const QString texte = lignestableaudebord::texteBadgeAcompte(r, s.devise, index == m_survolee);
            const QRect forme(xNom + kLargeurNom + 8, client.center().y() - (fm.height() + 2) / 2,
                              fm.horizontalAdvance(texte) + 10, fm.height() + 2);
            peindrePastille(p, forme, colors::systeme(CouleurSysteme::bleu, 0.12));
            peindreTexte(p, forme.adjusted(5, 0, -5, 0), texte, f, colors::systeme(CouleurSysteme::bleu),
                         Qt::AlignLeft);
        }
    }
    p.restore();

    // Cell 0 is done; the counter then follows the order of colonnes. The unpaid list with
    // accommodations uses 1 for the accommodation, 2 for the source, 3 and 4 for the dates and 5
    // for the amount; the arrivals without accommodations use 1 and 2 for the dates.
    int i = 1;
    if (m_afficherGite)
        GiteBadge{s.gite}.peindre(p, cellule(i++));
    if (nonReglee)
        SourceBadge{s.source, couleurSource}.peindre(p, cellule(i++));
    const QFont fDate = fonts::systeme(12, QFont::Medium);
    // Repeats the alignment colonnes gives the date heads, so that dates stand under their titles.
    const Qt::Alignment alignDate = nonReglee ? Qt::AlignHCenter : Qt::AlignRight;
    peindreTexte(p, cellule(i++), lignestableaudebord::dateCourte(r.startDate()), fDate, couleurLabel(0.85), alignDate);
    peindreTexte(p, cellule(i++), lignestableaudebord::dateCourte(r.endDate()), fDate, couleurLabel(0.85), alignDate);
    if (nonReglee)
        peindreTexte(p, cellule(i), lignestableaudebord::montantDu(s), fonts::systeme(13, QFont::Bold),
                     colors::systeme(CouleurSysteme::orange), Qt::AlignRight);
}
