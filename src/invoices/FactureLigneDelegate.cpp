/*
 * Paints the rows of the invoices list and turns mouse events on them into signals that carry a
 * row number. disposer works out the rectangles of a row's parts from the row's own rectangle, and
 * both paint and editorEvent call it, so a button is hit where it is drawn. No invoice is kept
 * between calls: it is looked up in the model each time, and a row without one is neither painted
 * nor clickable. Button widths come from the font and the label, so a longer label pushes the
 * parts on its left further left.
 */
#include "invoices/FactureLigneDelegate.h"

#include "invoices/FactureSaisonniere.h"
#include "invoices/FacturesListModel.h"
#include "invoices/LigneFacture.h"
#include "invoices/PageFactures.h"
#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargeH = 12;
// Counts only in hauteurLigne: disposer centres the parts vertically, so this margin sets the
// row's height, not the place of a part inside it.
constexpr double kMargeV = 8;
constexpr double kEcart = 12;
constexpr double kEcartActions = 4;
constexpr double kSlotGite = 130;
constexpr double kSlotStatut = 90;
constexpr double kMontantMinimum = 80;
constexpr double kIconeBouton = 11;
constexpr double kIconeEditer = 16;
constexpr double kIconeSupprimer = 14;
constexpr double kHauteurSeparateur = 18;
// Below each row: its divider, then the space between two rows.
constexpr int kBas = 1 + 1;
constexpr double kRetraitDivider = 28;

// What sets one labelled button apart from another. Layout measures texte and painting draws it
// from the same object, so the two cannot disagree on the width.
struct Bouton
{
    QString texte;
    QString symbole;
    CouleurSysteme couleur;
};

// Built on the first call and shared from then on; the colour is kept as a system colour name and
// resolved at each painting.
const Bouton& boutonPDF()
{
    static const Bouton b{QStringLiteral("PDF"), QStringLiteral("doc.fill"), CouleurSysteme::turquoise};
    return b;
}
const Bouton& boutonHTML()
{
    static const Bouton b{QStringLiteral("HTML"), QStringLiteral("globe"), CouleurSysteme::orange};
    return b;
}
const Bouton& boutonMail()
{
    static const Bouton b{QStringLiteral("Mail"), QStringLiteral("envelope.fill"), CouleurSysteme::bleu};
    return b;
}

QFont policeBouton()
{
    return fonts::systeme(11);
}

double hauteurBouton()
{
    return QFontMetricsF(policeBouton()).height() + 8;
}

double largeurBouton(const Bouton& b)
{
    // Margin, icon, gap, label, margin: a label 20 points wide gives 7 + 11 + 3 + 20 + 7 = 48.
    // bouton lets the text run to the frame's right edge, so the last 7 points also absorb the
    // rounding down of the width in texte.
    return 7 + kIconeBouton + 3 + QFontMetricsF(policeBouton()).horizontalAdvance(b.texte) + 7;
}

QFont policeMontant()
{
    return fonts::systeme(14, QFont::DemiBold);
}

const FacturesListModel* modele(const QModelIndex& index)
{
    // Null for an index of another model type, a proxy model included; paint and editorEvent both
    // test for it before using the row.
    return qobject_cast<const FacturesListModel*>(index.model());
}

QRectF centreVertical(double x, double largeur, double hauteur, const QRectF& ligne)
{
    return QRectF(x, ligne.center().y() - hauteur / 2, largeur, hauteur);
}

// One line of text, centred vertically and elided on the right. The width is cut to whole points
// (50.9 counts as 50), which is why callers that measure their text add a point. The font and pen
// stay changed on the painter: paint saves and restores around its calls.
void texte(QPainter& p, const QRectF& cadre, const QString& t, const QFont& police, const QColor& couleur,
           Qt::Alignment alignement = Qt::AlignLeft)
{
    p.setFont(police);
    p.setPen(couleur);
    textedispose::dessiner(p, cadre, alignement | Qt::AlignVCenter | Qt::TextSingleLine,
                           textedispose::elide(police, t, Qt::ElideRight, int(cadre.width())));
}

// A badge centred in its slot, as wide as its text (never wider than the slot).
void badge(QPainter& p, const QRectF& slot, const QString& t, const lignefacture::Teinte& fond)
{
    const QFont police = fonts::systeme(11, QFont::Medium);
    const QFontMetricsF fm(police);
    // Rounded up, with a point to spare: the text is cut at whole points.
    const double largeur = std::min(slot.width(), std::ceil(fm.horizontalAdvance(t)) + 16 + 1);
    const double hauteur = fm.height() + 6;
    const QRectF cadre(slot.center().x() - largeur / 2, slot.center().y() - hauteur / 2, largeur, hauteur);
    QPainterPath forme;
    forme.addRoundedRect(cadre, 4, 4);
    p.fillPath(forme, colors::toQColor(fond.couleur, fond.opacite));
    // The 8-point margins give back the 16 added to the width: a text of 40.3 makes a badge of 41
    // + 16 + 1 = 58 and keeps 42 for itself. In a 90-point slot a longer text is elided at 74.
    texte(p, cadre.adjusted(8, 0, -8, 0), t, police, textstyle::primaire(), Qt::AlignHCenter);
}

void bouton(QPainter& p, const QRectF& cadre, const Bouton& b, bool actif)
{
    // The saved state keeps the reduced opacity of an inactive button from reaching the parts
    // drawn after it.
    p.save();
    if (!actif)
        p.setOpacity(0.4);
    const QColor couleur = colors::systeme(b.couleur);
    QPainterPath forme;
    // Half a point in, since the 1-point outline is centred on the path: its outer edge then falls
    // on the frame instead of beyond it.
    forme.addRoundedRect(cadre.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(forme, colors::systeme(b.couleur, 0.1));
    p.setPen(QPen(colors::systeme(b.couleur, 0.35), 1));
    p.drawPath(forme);
    const QRectF icone(cadre.left() + 7, cadre.center().y() - kIconeBouton / 2, kIconeBouton, kIconeBouton);
    symbols::dessinerEnCache(p, b.symbole, icone, couleur);
    texte(p, QRectF(icone.right() + 3, cadre.top(), cadre.right() - icone.right() - 3, cadre.height()), b.texte,
          policeBouton(), couleur);
    p.restore();
}

} // namespace

// The tallest of the two text lines, the buttons and the edit icon decides. With text lines of 16
// and 14 the texts take 32, so the row is 8 + 32 + 8 + 2 = 50. It reads no invoice, which keeps
// the rows equal in height.
int FactureLigneDelegate::hauteurLigne()
{
    const double textes =
        QFontMetricsF(fonts::systeme(13, QFont::DemiBold)).height() + 2 + QFontMetricsF(fonts::systeme(11)).height();
    return int(std::ceil(kMargeV + std::max({textes, hauteurBouton(), kIconeEditer}) + kMargeV)) + kBas;
}

// Lays the row out from right to left: parts of known width first, then identite gets what is
// left. The order of the calls to prendre is therefore the order on screen, read backwards.
FactureLigneDelegate::Disposition FactureLigneDelegate::disposer(const QRectF& ligne)
{
    Disposition d;
    const QRectF contenu(ligne.left() + kMargeH, ligne.top(), ligne.width() - 2 * kMargeH, ligne.height() - kBas);
    double x = contenu.right();
    // Takes a part off the right end of the free space, then the gap on its left. In a row 800
    // wide starting at 0, x begins at 788: delete covers 770 to 788, edit 746 to 766, the
    // separator 741 to 742, and Mail ends at 737.
    auto prendre = [&](double largeur, double hauteur, double ecartAvant) {
        x -= largeur;
        const QRectF r = centreVertical(x, largeur, hauteur, contenu);
        x -= ecartAvant;
        return r;
    };
    // The zones of the two icons are 4 points larger than the icon sizes, which widens the
    // clickable area; paint centres the icon inside.
    d.supprimer = prendre(kIconeSupprimer + 4, kIconeSupprimer + 4, kEcartActions);
    d.editer = prendre(kIconeEditer + 4, kIconeEditer + 4, kEcartActions);
    d.separateur = prendre(1, kHauteurSeparateur, kEcartActions);
    const double h = hauteurBouton();
    d.mail = prendre(largeurBouton(boutonMail()), h, kEcartActions);
    d.html = prendre(largeurBouton(boutonHTML()), h, kEcartActions);
    d.pdf = prendre(largeurBouton(boutonPDF()), h, kEcart);
    // Room for the longest amounts of the three currencies, at least 80.
    const double montant =
        std::max(kMontantMinimum, QFontMetricsF(policeMontant()).horizontalAdvance(QStringLiteral("00 000,00 $CA")));
    d.montant = prendre(montant, contenu.height(), kEcart);
    d.statut = prendre(kSlotStatut, contenu.height(), kEcart);
    d.gite = prendre(kSlotGite, contenu.height(), kEcart);
    // x already stands a gap left of the accommodation slot. In a row too narrow for the fixed
    // parts it passes the left margin, and the width is held at 0 rather than negative.
    d.identite = QRectF(contenu.left(), contenu.top(), std::max(0.0, x - contenu.left()), contenu.height());
    return d;
}

QSize FactureLigneDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), hauteurLigne());
}

void FactureLigneDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FacturesListModel* m = modele(index);
    const FactureSaisonniere* f = m ? m->facture(index.row()) : nullptr;
    if (!f)
        return;
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ligne = option.rect;
    // The last kBas points stay out of the background: the divider takes the first of them, and
    // the other is left as the view painted it.
    const QRectF fond(ligne.left(), ligne.top(), ligne.width(), ligne.height() - kBas);
    const bool survolee = option.state & QStyle::State_MouseOver;
    p.fillRect(fond, survolee ? colors::toQColor(Palette::coral(), 0.03) : QColor(Qt::white));
    const Disposition d = disposer(ligne);

    // Number, guest, period.
    const QFont policeNumero = fonts::systeme(13, QFont::DemiBold);
    const QFont policeVoyageur = fonts::systeme(13, QFont::Medium);
    const QFont policePeriode = fonts::systeme(11);
    const double h1 = QFontMetricsF(policeNumero).height();
    const double h2 = QFontMetricsF(policePeriode).height();
    // The two lines and the 2 points between them are centred as one block.
    const double haut = d.identite.center().y() - (h1 + 2 + h2) / 2;
    const QString numero = lignefacture::texteNumero(*f);
    const double largeurNumero =
        std::min(d.identite.width(), QFontMetricsF(policeNumero).horizontalAdvance(numero) + 1);
    texte(p, QRectF(d.identite.left(), haut, largeurNumero, h1), numero, policeNumero, textstyle::primaire());
    const QString puce = QStringLiteral("•");
    const double xPuce = d.identite.left() + largeurNumero + 8;
    const double largeurPuce = QFontMetricsF(policeVoyageur).horizontalAdvance(puce) + 1;
    // Without room for the bullet, the guest's name is left out with it; with room, the name is
    // elided in what remains.
    if (xPuce + largeurPuce < d.identite.right()) {
        texte(p, QRectF(xPuce, haut, largeurPuce, h1), puce, policeVoyageur, textstyle::secondaire());
        const double xNom = xPuce + largeurPuce + 8;
        texte(p, QRectF(xNom, haut, std::max(0.0, d.identite.right() - xNom), h1), f->nomVoyageur, policeVoyageur,
              textstyle::secondaire());
    }
    texte(p, QRectF(d.identite.left(), haut + h1 + 2, d.identite.width(), h2), f->periodeCourte(), policePeriode,
          textstyle::secondaire());

    // Badges and amount.
    const Settings* gite = m->page().giteDeFacture(*f);
    badge(p, d.gite, lignefacture::texteGite(gite), lignefacture::fondGite(gite));
    badge(p, d.statut, lignefacture::texteStatut(*f), lignefacture::fondStatut(*f));
    texte(p, d.montant, lignefacture::texteMontant(*f, gite), policeMontant(), textstyle::primaire(), Qt::AlignRight);

    // Actions.
    bouton(p, d.pdf, boutonPDF(), true);
    bouton(p, d.html, boutonHTML(), true);
    // Dimmed on the same test that editorEvent uses to hold back the signal, so the look and the
    // behaviour change together.
    bouton(p, d.mail, boutonMail(), lignefacture::mailDisponible(*f));
    p.fillRect(d.separateur, QColor(0, 0, 0, 40));
    auto icone = [&](const QRectF& zone, const QString& symbole, double taille, const QColor& couleur) {
        symbols::dessinerEnCache(p, symbole,
                                 QRectF(zone.center().x() - taille / 2, zone.center().y() - taille / 2, taille, taille),
                                 couleur);
    };
    icone(d.editer, QStringLiteral("pencil.circle.fill"), kIconeEditer, colors::toQColor(Palette::coral()));
    icone(d.supprimer, QStringLiteral("trash"), kIconeSupprimer - 1, textstyle::rouge());

    // The divider below the row, from 28 points in; the card's edge ends the last one.
    if (index.row() + 1 < m->rowCount())
        p.fillRect(QRectF(ligne.left() + kRetraitDivider, fond.bottom(), ligne.width() - kRetraitDivider, 1),
                   QColor(0, 0, 0, 26));
    p.restore();
}

// Returning true consumes the event; false leaves it to the view, as for presses and for buttons
// other than the left one. The base class is not called, so no standard item editing starts from
// here.
bool FactureLigneDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    const FacturesListModel* m = modele(index);
    const FactureSaisonniere* f = m ? m->facture(index.row()) : nullptr;
    if (!f || (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick))
        return false;
    const auto* souris = static_cast<QMouseEvent*>(event);
    if (souris->button() != Qt::LeftButton)
        return false;
    const QPointF pos = souris->position();
    const Disposition d = disposer(option.rect);
    // Copied before a signal goes out: a slot may change the list, and neither f nor index is read
    // after an emission.
    const int ligne = index.row();
    // Ties a zone to the signal it sends. A new button needs its rectangle in disposer, its
    // drawing in paint and its entry here.
    struct Cible
    {
        QRectF zone;
        void (FactureLigneDelegate::*signal)(int);
        bool actif;
    };
    const Cible cibles[] = {{d.pdf, &FactureLigneDelegate::pdf, true},
                            {d.html, &FactureLigneDelegate::html, true},
                            {d.mail, &FactureLigneDelegate::mail, lignefacture::mailDisponible(*f)},
                            {d.editer, &FactureLigneDelegate::editer, true},
                            {d.supprimer, &FactureLigneDelegate::supprimer, true}};
    for (const Cible& c : cibles) {
        if (!c.zone.contains(pos))
            continue;
        // Only a release sends the action. A double click on a button, even on a dimmed Mail, is
        // consumed without a signal, so that it does not also open the invoice below.
        if (event->type() == QEvent::MouseButtonRelease && c.actif)
            Q_EMIT(this->*c.signal)(ligne);
        return true;
    }
    // Reached only outside the button zones; the gaps, the badges and the divider below the row
    // count as the row.
    if (event->type() == QEvent::MouseButtonDblClick && option.rect.contains(pos.toPoint())) {
        Q_EMIT ouvrir(ligne);
        return true;
    }
    return false;
}
