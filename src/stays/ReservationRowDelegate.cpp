/*
 * Paints the rows of a ReservationsListModel straight onto the view and turns mouse presses into
 * signals. For each row, paint() draws the slice of the section's card that crosses it, then the
 * header or the stay's line on top; the model says where the card starts and ends relative to the
 * row. disposer() computes the columns of a stay's line, and both the painting and the hit test in
 * editorEvent() rely on it and on rectBande(), so the drawn button and the clickable one coincide.
 * The hovered stay, the pill switch and the pill width are members set beforehand through the
 * setters.
 */
#include "stays/ReservationRowDelegate.h"

#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "rules/TexteMontant.h"
#include "stays/LigneReservation.h"
#include "stays/ReservationsListModel.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/EnteteSection.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

using Modele = ReservationsListModel;

constexpr double kRayonCarte = 12;
// Inset of a stay's line on both sides of the card. peindreSejour() and rectBoutonMenu() must
// apply the same one, and largeurCarteMinimale() counts it twice.
constexpr int kMargeLigne = 24;
// Tied to the model's kHauteurSejour: 30, plus 2 above and below, plus the 1-point divider, makes
// its 35. Changing one without the other leaves a gap or an overlap between rows.
constexpr int kHauteurLigne = 30;
constexpr int kEcart = 16;
constexpr int kColonne = 85;
constexpr int kBouton = 23;
// What the guest's frame may give to a long accommodation name.
constexpr double kCedeVoyageur = 40;

// Null when the index is invalid or belongs to another kind of model, a proxy included; the
// callers test for it.
const Modele* modele(const QModelIndex& index)
{
    return qobject_cast<const Modele*>(index.model());
}

QColor coral(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

QColor teinte(const lignereservation::Teinte& t)
{
    return colors::toQColor(t.couleur, t.opacite);
}

QColor separateur()
{
    return QColor(0, 0, 0, 26);
}

// A text on one line in its frame, cut with "…" when too long.
void texteDansCadre(QPainter& painter, const QRectF& cadre, const QString& texte, const QFont& police,
                    const QColor& couleur, Qt::Alignment alignement)
{
    // The width given to elide() is rounded down to a whole number, so the cut text never counts
    // on a fraction of a point that the frame lacks.
    painter.setFont(police);
    painter.setPen(couleur);
    textedispose::dessiner(painter, cadre, alignement | Qt::AlignVCenter | Qt::TextSingleLine,
                           textedispose::elide(police, texte, Qt::ElideRight, int(cadre.width())));
}

// A badge: the text centred in a frame 85 points wide, 2 points above and
// below, on its colour, in rounded corners of 4 points; centred in its column.
void dessinerPastille(QPainter& painter, const QRectF& colonne, const lignereservation::Pastille& p)
{
    // Without text not even the background is drawn, and the column stays blank; the other columns
    // do not move.
    if (p.texte.isEmpty())
        return;
    const QFont police = fonts::systeme(11, QFont::Medium);
    const QFontMetrics fm(police);
    const double hauteur = fm.height() + 4;
    const QRectF cadre(colonne.left(), colonne.center().y() - hauteur / 2, kColonne, hauteur);
    QPainterPath fond;
    fond.addRoundedRect(cadre, 4, 4);
    painter.fillPath(fond, teinte(p.fond));
    texteDansCadre(painter, cadre.adjusted(6, 0, -6, 0), p.texte, police, textstyle::primaire(), Qt::AlignHCenter);
}

QPainterPath formeCarte(const QRectF& carte)
{
    QPainterPath forme;
    forme.addRoundedRect(carte, kRayonCarte, kRayonCarte);
    return forme;
}

} // namespace

double ReservationRowDelegate::largeurPilulePour(const QList<Settings*>& gites)
{
    // Must be the font peindreSejour() uses for the pill, otherwise the measured width does not
    // match the drawn text. An empty list gives the minimum, 90.
    const QFontMetricsF fm(fonts::systeme(11, QFont::Medium));
    double largeur = kPiluleMinimum;
    for (const Settings* g : gites)
        largeur = std::max(largeur, std::ceil(fm.horizontalAdvance(lignereservation::textePilule(g))) + 16);
    // The 16 added above are the two insets of 8 that peindreSejour() takes off the pill's frame.
    // A name 101.3 wide asks for 102 + 16 = 118; one of 150 would ask for 166 and is held to 160,
    // where it is cut.
    return std::min(largeur, kPiluleMaximum);
}

double ReservationRowDelegate::largeurMontant(const QString& montant)
{
    const QFont police = fonts::systeme(14, QFont::DemiBold);
    // Every amount up to five digits takes the same width, so that the badge
    // columns of consecutive rows stay aligned.
    static const QString kMontantType = textemontant::formaterMontantDevise(QStringLiteral("EUR"), 2, 99999.99);
    // The extra point makes up for the rounding down in texteDansCadre(): a text 80.6 wide gets a
    // column of 81.6, cut to 81, which still holds it.
    return std::max(textedispose::largeur(police, kMontantType),
                    montant.isEmpty() ? 0 : textedispose::largeur(police, montant)) +
           1;
}

// Has to follow each change of spacing or width in disposer(). With the pill and an amount of 75,
// the line is 798 wide and the card 846; on that line disposer() finds exactly 60 points left for
// the guest's name.
int ReservationRowDelegate::largeurCarteMinimale(bool avecPilule)
{
    // What disposer() gives each item at its narrowest, with the flexible
    // space of 12 points.
    const double montant = qMax(75.0, largeurMontant(QString()));
    const double ligne = 4 + kEcart + (avecPilule ? kPiluleMinimum + kEcart : 0) + 60 + kEcart + 135 + kEcart + 12 +
                         kEcart + 3 * (kColonne + kEcart) + montant + kEcart + kBouton;
    return int(std::ceil(ligne)) + 2 * kMargeLigne;
}

// Places the items from both ends: the trailing columns have fixed places counted from the right
// edge, then the leading group fills what remains up to finGauche. Only the pill and the guest's
// frame stretch or shrink. Nothing is painted here, so the same computation serves drawing and hit
// testing.
ReservationRowDelegate::Disposition ReservationRowDelegate::disposer(const QRectF& ligne, bool avecPilule,
                                                                     double largeurMontant, double largeurPilule)
{
    Disposition d;
    const double centre = ligne.center().y();
    const double haut = ligne.top();
    const double h = ligne.height();
    // From the trailing edge: the button, the amount, the three badge columns.
    double droite = ligne.right();
    d.menu = QRectF(droite - kBouton, centre - kBouton / 2.0, kBouton, kBouton);
    droite = d.menu.left() - kEcart;
    const double montant = qMax(75.0, largeurMontant);
    d.montant = QRectF(droite - montant, haut, montant, h);
    droite = d.montant.left() - kEcart;
    d.paiement = QRectF(droite - kColonne, haut, kColonne, h);
    droite = d.paiement.left() - kEcart;
    d.source = QRectF(droite - kColonne, haut, kColonne, h);
    droite = d.source.left() - kEcart;
    d.statut = QRectF(droite - kColonne, haut, kColonne, h);
    // The flexible space (at least 12 points, with the spacing on both sides)
    // ends the leading group.
    const double finGauche = d.statut.left() - kEcart - 12 - kEcart;

    double x = ligne.left();
    d.barre = QRectF(x, centre - 10, 4, 20);
    x = d.barre.right() + kEcart;
    double voyageur = 160;
    const double dates = 135;
    if (avecPilule) {
        // The pill takes from 90 to 160 points of what the fixed items leave;
        // a longer accommodation name takes up to 40 points of the guest's
        // frame before it is cut.
        const double reste = finGauche - x - kEcart - voyageur - kEcart - dates;
        // Room for the pill once the guest's frame has given up its 40 points, going from 160 down
        // to 120.
        const double resteNomCourt = reste + kCedeVoyageur;
        const double voulue = qBound(kPiluleMinimum, largeurPilule, kPiluleMaximum);
        const double pilule = qBound(kPiluleMinimum, std::max(reste, std::min(voulue, resteNomCourt)), kPiluleMaximum);
        d.pilule = QRectF(x, haut, pilule, h);
        x = d.pilule.right() + kEcart;
    }
    // On a window too narrow for everything, the guest's name is cut first.
    voyageur = qBound(60.0, finGauche - x - kEcart - dates, voyageur);
    d.voyageur = QRectF(x, haut, voyageur, h);
    x = d.voyageur.right() + kEcart;
    d.dates = QRectF(x, haut, dates, h);
    return d;
}

// On a stay row hautCarte() is negative, so the rectangle starts above the row and usually runs
// past its bottom. The third stay of five gives a top of -114 and a bottom of 105 relative to the
// row.
QRectF ReservationRowDelegate::rectCarte(const ReservationsListModel& m, int row, const QRect& rect)
{
    return QRectF(rect.left() + Modele::kMarge, rect.top() + m.hautCarte(row), rect.width() - 2 * Modele::kMarge,
                  m.basCarte(row) - m.hautCarte(row));
}

namespace {

// The card cut to a little more than the row: a card of thousands of rows
// drawn whole for each row would cost as much as all of them. Its corners and
// shadow stay where they are when they lie in the row.
QRectF carteVisible(const QRectF& carte, const QRect& rect)
{
    // 32 points: the artificial edge's rounded corner, 12 high, ends 20 points outside the row,
    // which also keeps its shadow out of sight. The row therefore sees only straight sides where
    // the card continues.
    constexpr double kDebord = 2 * kRayonCarte + 8;
    QRectF r = carte;
    r.setTop(std::max(carte.top(), rect.top() - kDebord));
    // QRect::bottom() is the last pixel row inside the rectangle, hence the 1 to reach the real
    // edge.
    r.setBottom(std::min(carte.bottom(), rect.bottom() + 1 + kDebord));
    return r;
}

} // namespace

// Empty for a header, which rectBoutonMenu() uses to tell that there is no button. The band starts
// at the row's top because stay rows have no margin above; the divider and the bottom margin are
// left out.
QRectF ReservationRowDelegate::rectBande(const ReservationsListModel& m, int row, const QRect& rect)
{
    if (m.estEntete(row))
        return {};
    return QRectF(rect.left() + Modele::kMarge, rect.top(), rect.width() - 2 * Modele::kMarge, kHauteurLigne + 4);
}

QRectF ReservationRowDelegate::rectBoutonMenu(const ReservationsListModel& m, int row, const QRect& rect)
{
    const QRectF bande = rectBande(m, row, rect);
    if (bande.isEmpty())
        return {};
    const QRectF ligne = bande.adjusted(kMargeLigne, 2, -kMargeLigne, -2);
    // The button depends only on the line's right edge, so the pill and the amount can be passed
    // as absent without moving it.
    return disposer(ligne, false, 0).menu;
}

QSize ReservationRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Modele* m = modele(index);
    // The height comes from the model, margins included, and varies with the row. The width of 800
    // is only a fallback while the view has given none.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 800, m ? m->hauteur(index.row()) : 0);
}

void ReservationRowDelegate::peindreCarte(QPainter& painter, const QRectF& carte, const QRect& rect) const
{
    painter.save();
    // The card passed in overflows the row by up to 32 points; without the clip each row would
    // paint its background over its neighbours.
    painter.setClipRect(rect);
    // Black at 4 %, spread over 6 points, 2 points down.
    cadrecarte::peindre(
        painter, carte,
        ApparenceCarte::pleine(kRayonCarte).avecContour(cadrecarte::contourPrimaire(0.28)).avecOmbre(6, 2, 2));
    painter.restore();
}

void ReservationRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const Modele* m = modele(index);
    if (!m)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card goes first, as it is the background for everything else in the row.
    peindreCarte(*painter, carteVisible(rectCarte(*m, index.row(), option.rect), option.rect), option.rect);
    if (m->estEntete(index.row()))
        peindreEntete(*painter, *m, index.row(), option.rect);
    else
        peindreSejour(*painter, *m, index.row(), option.rect);
    painter->restore();
}

void ReservationRowDelegate::peindreEntete(QPainter& painter, const ReservationsListModel& m, int row,
                                           const QRect& rect) const
{
    const listereservations::SectionReservations* s = m.section(row);
    if (!s)
        return;
    const QRectF carte = rectCarte(m, row, rect);
    const QRect ligne =
        QRectF(carte.left() + 16, carte.top() + 12, carte.width() - 32, Modele::kHauteurEntete - 24).toAlignedRect();
    const int x = ReservationSectionHeader::peindre(painter, ligne, listereservations::titreSection(s->type),
                                                    listereservations::symboleSection(s->type), coral());
    // The count badge, 8 points after the title.
    const QColor couleur = colors::toQColor(listereservations::couleurBadgeSection(s->type));
    const QFont police = fonts::systeme(11, QFont::Medium);
    const QFontMetrics fm(police);
    const QString compte = QString::number(s->reservations.size());
    // 6 points of padding on each side of the number; the badge widens with its digits.
    const double largeur = fm.horizontalAdvance(compte) + 12;
    const double hauteur = fm.height() + 2;
    const QRectF badge(x + 8, ligne.center().y() + 0.5 - hauteur / 2, largeur, hauteur);
    QPainterPath fond;
    fond.addRoundedRect(badge, 4, 4);
    QColor pale = couleur;
    pale.setAlphaF(0.15f);
    painter.fillPath(fond, pale);
    painter.setFont(police);
    painter.setPen(couleur);
    textedispose::dessiner(painter, badge, Qt::AlignCenter | Qt::TextSingleLine, compte);
}

void ReservationRowDelegate::peindreSejour(QPainter& painter, const ReservationsListModel& m, int row,
                                           const QRect& rect) const
{
    const Reservation* r = m.reservation(row);
    if (!r)
        return;
    const QRectF carte = rectCarte(m, row, rect);
    const QRectF bande = rectBande(m, row, rect);
    // Compared by address. r is not null here, so a null m_survolee matches no row.
    const bool survole = r == m_survolee;
    painter.save();
    // Confines the tint and the divider to the row and to the card's rounded shape; on a section's
    // last stay they would otherwise fill the bottom corners. The clip is lifted before the line's
    // items are drawn.
    painter.setClipPath(formeCarte(carteVisible(carte, rect)).intersected([&] {
        QPainterPath p;
        p.addRect(QRectF(rect));
        return p;
    }()));
    if (survole)
        painter.fillRect(bande, coral(0.03));
    // The divider under the line, 24 points from the leading edge.
    painter.fillRect(QRectF(carte.left() + 24, bande.bottom(), carte.width() - 24, 1), separateur());
    painter.restore();

    const QRectF ligne = bande.adjusted(kMargeLigne, 2, -kMargeLigne, -2);
    const QFont policeMontant = fonts::systeme(14, QFont::DemiBold);
    const QString montant = lignereservation::texteMontant(*r);
    // The amount's text is measured here for its own row, so an amount wider than the usual column
    // shifts the other columns of that row alone.
    const Disposition d = disposer(ligne, m_afficherGite, largeurMontant(montant), m_largeurPilule);

    const lignereservation::Teinte statut = lignereservation::couleurStatut(r->status());
    QPainterPath barre;
    barre.addRoundedRect(d.barre, 2, 2);
    painter.fillPath(barre, teinte(statut));

    if (m_afficherGite) {
        const Settings* gite = m.gite(row);
        const QFont police = fonts::systeme(11, QFont::Medium);
        const double hauteur = QFontMetrics(police).height() + 6;
        // The pill is as high as its font plus 6, centred in a column that has the full height of
        // the line.
        const QRectF cadre(d.pilule.left(), d.pilule.center().y() - hauteur / 2, d.pilule.width(), hauteur);
        QPainterPath fond;
        fond.addRoundedRect(cadre, 4, 4);
        painter.fillPath(fond, colors::toQColor(lignereservation::couleurPilule(gite), 0.18));
        texteDansCadre(painter, cadre.adjusted(8, 0, -8, 0), lignereservation::textePilule(gite), police,
                       textstyle::primaire(), Qt::AlignLeft);
    }

    texteDansCadre(painter, d.voyageur, lignereservation::nomVoyageur(*r), fonts::systeme(12, QFont::DemiBold),
                   textstyle::primaire(), Qt::AlignLeft);

    const lignereservation::TexteDates dates = lignereservation::texteDates(*r);
    switch (dates.style) {
    case lignereservation::StyleDates::dates:
        texteDansCadre(painter, d.dates, dates.texte, fonts::systeme(12), textstyle::primaire(), Qt::AlignLeft);
        break;
    case lignereservation::StyleDates::aRedefinir: {
        QFont italique = fonts::systeme(12);
        italique.setItalic(true);
        texteDansCadre(painter, d.dates, dates.texte, italique, colors::toQColor(lignereservation::orange()),
                       Qt::AlignLeft);
        break;
    }
    case lignereservation::StyleDates::sansDates:
        texteDansCadre(painter, d.dates, dates.texte, fonts::systeme(13), textstyle::secondaire(), Qt::AlignLeft);
        break;
    }

    dessinerPastille(painter, d.statut, lignereservation::pastilleStatut(*r));
    dessinerPastille(painter, d.source, lignereservation::pastilleSource(*r));
    dessinerPastille(painter, d.paiement, lignereservation::pastillePaiement(*r));

    texteDansCadre(painter, d.montant, montant, policeMontant, textstyle::primaire(), Qt::AlignRight);

    // The "…" button follows the hover of the whole line.
    if (survole) {
        QPainterPath fond;
        fond.addRoundedRect(d.menu, 6, 6);
        painter.fillPath(fond, coral(0.10));
    }
    // At rest the symbol keeps 65 % of the primary colour's opacity; under the pointer it turns
    // fully coral.
    QColor symbole = survole ? coral() : textstyle::primaire();
    if (!survole)
        symbole.setAlphaF(symbole.alphaF() * 0.65f);
    const QRectF cercle = d.menu.adjusted(3, 3, -3, -3);
    painter.setPen(QPen(symbole, 1.4));
    painter.setBrush(Qt::NoBrush);
    // Half the 1.4 pen is taken off each side so that the stroke's outer edge stays within the
    // 17-point circle.
    painter.drawEllipse(cercle.adjusted(0.7, 0.7, -0.7, -0.7));
    symbols::dessinerEnCache(painter, QStringLiteral("ellipsis.circle"), cercle.adjusted(3, 3, -3, -3), symbole);
}

// Returns true when the event is used up here. Header rows, other buttons and other event types
// return false, and the base class is not called.
bool ReservationRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    const Modele* m = modele(index);
    Reservation* r = m ? m->reservation(index.row()) : nullptr;
    if (!r)
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    // The cast relies on the type test just above: both accepted types are carried by QMouseEvent.
    const auto* souris = static_cast<QMouseEvent*>(event);
    if (souris->button() != Qt::LeftButton)
        return false;
    const QPointF p = souris->position();
    const QRectF bouton = rectBoutonMenu(*m, index.row(), option.rect);
    if (bouton.contains(p)) {
        // Qt reports the second press of a double click as MouseButtonDblClick. It is swallowed on
        // the button, so a quick double click there asks for the menu once and does not also open
        // the stay for editing.
        if (event->type() == QEvent::MouseButtonPress)
            Q_EMIT menuDemande(r, bouton.toAlignedRect());
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && rectBande(*m, index.row(), option.rect).contains(p)) {
        Q_EMIT modifier(r);
        return true;
    }
    return false;
}
