/*
 * Draws the revenue page and turns its clicks into calls on m_page, which holds the figures. The
 * constructor builds the header, the filter bar and the column by stay, then fills them through
 * afficher, which runs again on each changed signal of m_page. A click on a year, view or currency
 * goes to m_page and writes nothing to the widgets holding the figures, so afficher stays the one
 * place where those are filled in. The column by payment is built when that mode is first shown,
 * so its widgets must not be touched before then. The lists keep no copy of their rows: their
 * painting callbacks read the current figures by index.
 */
#include "reports/revenue/RevenusView.h"

#include "model/Palette.h"
#include "model/Reservation.h"
#include "model/SourcesReservation.h"
#include "platform/Clock.h"
#include "platform/Panels.h"
#include "reports/ExportTaxeSejour.h"
#include "reports/revenue/LignesRevenus.h"
#include "reports/revenue/ListeRevenus.h"
#include "reports/revenue/PdfRevenus.h"
#include "rules/TexteMontant.h"
#include "ui/BandeauAnnees.h"
#include "ui/BarreDefilementFine.h"
#include "ui/BoutonSegment.h"
#include "ui/BoutonAccent.h"
#include "ui/CadreCarte.h"
#include "ui/ColonneDefilante.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/Fonts.h"
#include "ui/OuvertureSejour.h"
#include "ui/Separateur.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Stands in the month tables for an amount that is not above zero, and for a month without
// payments.
const QString kTiret = QStringLiteral("—");

QColor corail(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

QColor grisFonce()
{
    return colors::toQColor(Palette::darkGray());
}

// The cards of the mode by stay cast a soft shadow; those of the mode by
// payment do not. The alpha is per layer: the four layers add up to about
// 6 % of black under the card.
ApparenceCarte carte(bool ombre)
{
    // The two inset values matter to the layouts: retrait() rounds them up to 4 and 1 points,
    // which the builders add to their margins.
    const ApparenceCarte a = ApparenceCarte::pleine(12).avecContour(cadrecarte::contourPrimaire(0.28));
    return ombre ? a.avecOmbre(4, 4, 2).avecRetrait(4) : a.avecRetrait(0.375);
}

// The inset of the card in whole points, rounded up because layout margins are integers: 4 stays 4
// and 0.375 becomes 1. Contents placed with this extra margin never overlap the strip left around
// the card.
int retrait(const ApparenceCarte& a)
{
    return int(std::ceil(a.retrait));
}

// The image is made for the parent's pixel ratio as it is at this call, and is not made again
// afterwards.
QLabel* symbole(const QString& nom, double taille, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setPixmap(symbols::image(nom, taille, corail(), parent->devicePixelRatioF()));
    return l;
}

// A vertical divider 16 points high.
QWidget* diviseurVertical(QWidget* parent)
{
    auto* ligne = new QFrame(parent);
    ligne->setFrameShape(QFrame::VLine);
    ligne->setFrameShadow(QFrame::Plain);
    ligne->setFixedSize(1, 16);
    QPalette p = ligne->palette();
    // A plain QFrame line is drawn in the WindowText colour, so the palette is what sets the
    // divider's grey.
    p.setColor(QPalette::WindowText, QColor(0, 0, 0, 30));
    ligne->setPalette(p);
    return ligne;
}

// Two items 4 points apart.
QHBoxLayout* paire(QWidget* a, QWidget* b)
{
    auto* r = new QHBoxLayout();
    r->setSpacing(4);
    r->addWidget(a);
    r->addWidget(b);
    return r;
}

// One segment of a segmented picker: side by side, one checked.
QPushButton* segment(const QString& texte, QWidget* parent)
{
    auto* s = new BoutonSegment(texte, parent);
    // Auto-exclusion works among buttons with the same parent. Each picker therefore needs a
    // widget of its own for its segments: with a shared parent, choosing a currency would uncheck
    // the view.
    s->setAutoExclusive(true);
    s->setFont(fonts::systeme(12));
    s->setCursor(Qt::PointingHandCursor);
    return s;
}

// Empties a picker before new segments are added. The list is cleared at once, although the
// buttons themselves live until the event loop deletes them.
void viderSegments(QList<QPushButton*>& segments, QLayout* layout)
{
    for (QPushButton* s : segments) {
        // The segment clicked may be the one asking for this redraw.
        layout->removeWidget(s);
        // Out of the layout but not yet deleted, the button would stay painted at its old place
        // over the new segments if it were not hidden.
        s->hide();
        s->deleteLater();
    }
    segments.clear();
}

// A text on a rounded fill, `marges` around the text, placed in `cadre` by
// `alignement` and never wider than it; a fill as wide as the frame with
// Qt::AlignJustify.
void peindreBadge(QPainter& p, const QRectF& cadre, const QString& texte, const QFont& police, const QColor& fond,
                  QSizeF marges, Qt::Alignment alignement)
{
    const QFontMetricsF m(police);
    // The text gets what the margins leave: in a frame of 200 with margins of 8, at most 184
    // points. The floor of 0 keeps a very narrow frame from giving a negative width.
    const double largeurMax = std::max(0.0, cadre.width() - 2 * marges.width());
    const QString ecrit = m.elidedText(texte, Qt::ElideRight, largeurMax);
    // Measured on the shortened text, so the fill hugs what is really written: a text 60 points
    // wide with margins of 8 gives a badge of 76.
    QSizeF taille(m.horizontalAdvance(ecrit) + 2 * marges.width(), m.height() + 2 * marges.height());
    double x = cadre.left();
    if (alignement & Qt::AlignJustify)
        taille.setWidth(cadre.width());
    else if (alignement & Qt::AlignHCenter)
        x = cadre.center().x() - taille.width() / 2;
    // Centred vertically in the frame whatever the alignment, which acts on the horizontal
    // position and width alone.
    const QRectF forme(QPointF(x, cadre.center().y() - taille.height() / 2), taille);
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    p.drawRoundedRect(forme, 4, 4);
    p.setPen(textstyle::primaire());
    p.setFont(police);
    p.drawText(forme, Qt::AlignCenter, ecrit);
}

// Writes one line centred vertically and shortened with an ellipsis to the width of its frame. A
// frame of width 0, which the row painters pass when space runs out, is therefore accepted.
void peindreTexte(QPainter& p, const QRectF& cadre, const QString& texte, const QFont& police, const QColor& couleur,
                  Qt::Alignment alignement = Qt::AlignLeft)
{
    p.setFont(police);
    p.setPen(couleur);
    p.drawText(cadre, int(alignement | Qt::AlignVCenter),
               QFontMetricsF(police).elidedText(texte, Qt::ElideRight, cadre.width()));
}

void peindreDiviseur(QPainter& p, const QRect& ligne, int retraitGauche)
{
    // QRect::bottom() is the last pixel row inside the rectangle, so the divider belongs to its
    // own row: for a top of 0 and a height of 32 it fills row 31. The row heights count this extra
    // point. The indent is on the left only; the line runs to the right edge.
    p.fillRect(QRect(ligne.left() + retraitGauche, ligne.bottom(), ligne.width() - retraitGauche, 1),
               QColor(0, 0, 0, 30));
}

// The width of the amount column of a list: its frame, or more when the
// widest amount would not fit in it (an amount is never cut), the same for
// every row so that the columns stay aligned.
template <class Liste, class Montant>
double largeurMontants(const Liste& liste, Montant montant, const QString& devise, double cadre)
{
    // Starting from 0 gives an empty list a defined result: the width of a zero amount, or the
    // frame if that is wider.
    double plusGrand = 0;
    for (const auto* element : liste)
        plusGrand = std::max(plusGrand, montant(*element));
    const QString texte = textemontant::formaterMontantDevise(devise, 2, plusGrand);
    // The font must stay the one the row painters use for amounts, since peindreTexte shortens
    // whatever is wider than its frame. The added point leaves slack for rounding. With a frame of
    // 90, an amount measuring 104 gives a column of 105, and one measuring 70 leaves it at 90.
    return std::max(cadre, QFontMetricsF(fonts::systeme(13, QFont::DemiBold)).horizontalAdvance(texte) + 1);
}

// One stay of the detail: 20 points from the sides, 12 between cells, 6
// above and below, then its divider indented 20.
int hauteurLigneSejour()
{
    // Must agree with peindreRevenusDetailRow: the same fonts, and 6 for the badge's vertical
    // margins of 3 on both sides. For a text 16 high and a badge font 13 high, the badge needs 19
    // and the row 6 + 19 + 6 + 1 = 32.
    const int texte = QFontMetrics(fonts::systeme(13, QFont::Medium)).height();
    const int badge = QFontMetrics(fonts::systeme(11, QFont::Medium)).height() + 6;
    return 6 + std::max(texte, badge) + 6 + 1;
}

// A RevenusDetailRow: one stay of the detail of the mode by stay.
void peindreRevenusDetailRow(QPainter& p, const QRect& rect, const lignesrevenus::LigneSejour& l, bool afficherGite,
                             bool survolee, double largeurMontant)
{
    p.fillRect(rect, survolee ? corail(0.03) : QColor(Qt::white));
    // The bottom takes 7, that is the 6 of padding and the divider's own point, so the cells never
    // cover the divider.
    const QRectF ligne = QRectF(rect).adjusted(20, 6, -20, -7);
    // The accommodation and guest cells are laid from the left, the amount, source and dates from
    // the right edge. The dates get what remains between the two groups, so they absorb a change
    // of window width.
    double x = ligne.left();
    // Each call hands out the next cell and moves x past it and its gap, so the order of the calls
    // is the order on screen. Without the accommodation column its call is skipped and the guest
    // starts at the left edge.
    auto cellule = [&](double largeur) {
        const QRectF c(x, ligne.top(), largeur, ligne.height());
        x += largeur + 12;
        return c;
    };
    if (afficherGite)
        peindreBadge(p, cellule(200), l.hebergement, fonts::systeme(11, QFont::Medium), l.fondHebergement, {8, 3},
                     Qt::AlignLeft);
    peindreTexte(p, cellule(220), l.voyageur, fonts::systeme(13, QFont::Medium), textstyle::primaire());
    const QFont policeMontant = fonts::systeme(13, QFont::DemiBold);
    // Going back from the right edge: the amount, a gap, the source badge of 88, a gap. In a row
    // 900 wide with amounts of 90, the cells end at 880 and the dates at 678; the badge runs from
    // 690 to 778 and the amount from 790. With accommodation shown, the dates start at 464 and
    // keep 214 points.
    const double finDates = ligne.right() - largeurMontant - 12 - 88 - 12;
    const QRectF dates(x, ligne.top(), std::max(0.0, finDates - x), ligne.height());
    QFont policeDates = fonts::systeme(12);
    policeDates.setItalic(l.datesARedefinir);
    QColor couleurDates = textstyle::primaire();
    // Scales the alpha the primary colour already has instead of replacing it, so a translucent
    // text colour becomes fainter, never stronger.
    couleurDates.setAlphaF(couleurDates.alphaF() * 0.85f);
    peindreTexte(p, dates, l.dates, policeDates,
                 l.datesARedefinir ? colors::systeme(CouleurSysteme::orange) : couleurDates);
    x = finDates + 12;
    // Justified, so every source badge fills the same 88 points whatever its text, and the badges
    // form a straight column.
    peindreBadge(p, QRectF(x, ligne.top(), 88, ligne.height()), l.source, fonts::systeme(11, QFont::Medium),
                 l.fondSource, {0, 3}, Qt::AlignJustify);
    peindreTexte(p, QRectF(ligne.right() - largeurMontant, ligne.top(), largeurMontant, ligne.height()), l.montant,
                 policeMontant, corail(), Qt::AlignRight);
    peindreDiviseur(p, rect, 20);
}

// One payment: 14 points from the sides, 12 between cells, 7 above and
// below, then its divider indented 14.
int hauteurLigneVersement()
{
    // Must agree with peindreLigneVersement: the 4 is the badge's vertical margin of 2 on both
    // sides, and the last point is the divider, which is why the painter removes 8 at the bottom
    // and 7 at the top.
    const int texte = QFontMetrics(fonts::systeme(13)).height();
    const int badge = QFontMetrics(fonts::systeme(11, QFont::DemiBold)).height() + 4;
    return 7 + std::max(texte, badge) + 7 + 1;
}

void peindreLigneVersement(QPainter& p, const QRect& rect, const lignesrevenus::LigneVersement& l, bool afficherGite,
                           double largeurMontant)
{
    p.fillRect(rect, Qt::white);
    const QRectF ligne = QRectF(rect).adjusted(14, 7, -14, -8);
    const QFont police = fonts::systeme(13);
    peindreTexte(p, QRectF(ligne.left(), ligne.top(), 90, ligne.height()), l.date, police, textstyle::primaire());
    const double debutVoyageur = ligne.left() + 90 + 12;
    const QFont policeMontant = fonts::systeme(13, QFont::DemiBold);
    // The right end of the guest's cell, found by going back from the right edge. In a row 900
    // wide with amounts of 110 it is 886 - 110 - 12 - 90 - 12 = 662.
    double fin = ligne.right() - largeurMontant - 12 - 90 - 12;
    if (afficherGite) {
        // The accommodation takes its 160 points and a gap out of the guest's cell. Continuing the
        // example, the guest ends at 490 instead of 662 and the accommodation runs from 502 to
        // 662.
        fin -= 160 + 12;
        peindreTexte(p, QRectF(fin + 12, ligne.top(), 160, ligne.height()), l.hebergement, fonts::systeme(12),
                     grisFonce());
    }
    peindreTexte(p, QRectF(debutVoyageur, ligne.top(), std::max(0.0, fin - debutVoyageur), ligne.height()), l.voyageur,
                 police, textstyle::primaire());
    peindreBadge(p, QRectF(ligne.right() - largeurMontant - 12 - 90, ligne.top(), 90, ligne.height()), l.type,
                 fonts::systeme(11, QFont::DemiBold), l.fondType, {8, 2}, Qt::AlignHCenter);
    peindreTexte(p, QRectF(ligne.right() - largeurMontant, ligne.top(), largeurMontant, ligne.height()), l.montant,
                 policeMontant, textstyle::primaire(), Qt::AlignRight);
    peindreDiviseur(p, rect, 14);
}

// A month name on one line, its font shrunk down to 80 % when the column is
// too narrow for it.
class NomMois : public QLabel
{
public:
    explicit NomMois(QWidget* parent) : QLabel(parent)
    {
        setAlignment(Qt::AlignCenter);
        // The width of the text is ignored by the layout, so a long month name cannot widen its
        // column; the font gives way instead, in ajuster.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setFont(fonts::systeme(13, QFont::Bold));
        textstyle::colorer(this, textstyle::primaire());
    }
    // The way to change the name: a plain setText would keep the font size fitted to the previous
    // one.
    void setNom(const QString& nom)
    {
        setText(nom);
        ajuster();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        ajuster();
    }

private:
    void ajuster()
    {
        // Measured at full size each time, not in the font now set, so successive resizes do not
        // shrink the name cumulatively and it grows back when the column widens.
        const QFont pleine = fonts::systeme(13, QFont::Bold);
        const double largeur = QFontMetricsF(pleine).horizontalAdvance(text());
        // A name 100 points wide in a label of 90 is drawn at 90 %; in a label of 60 it stops at
        // 80 %. An empty text has width 0 and keeps the full size, which also avoids dividing by
        // zero.
        const double echelle = largeur > 0 ? std::clamp(width() / largeur, 0.8, 1.0) : 1.0;
        QFont f = pleine;
        f.setPointSizeF(pleine.pointSizeF() * echelle);
        // Setting a font makes the layout compute again and may bring another resize; leaving an
        // equal font alone stops that from repeating.
        if (f != font())
            setFont(f);
    }
};

// The scrolling column of a mode, on the page's background.
QWidget* colonne(QWidget* parent, QVBoxLayout*& pile, int espacement)
{
    const ColonneDefilante c = ColonneDefilante::creer(parent, Qt::ScrollBarAsNeeded);
    barredefilementfine::appliquer(*c.zone);
    c.colonne->setContentsMargins(16, 16, 16, 16);
    c.colonne->setSpacing(espacement);
    // Filled in the page's own colour, which showed through it: the cards
    // over it are drawn once per size, then copied (see CadreCarte).
    colors::peindreFond(*c.pile, colors::pageBackground());
    // Two results: the scroll area, returned for the stacked widget, and through pile the layout
    // to fill. The builders get the widget that must own the cards from pile->parentWidget().
    pile = c.colonne;
    return c.zone;
}

} // namespace

RevenusView::RevenusView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent)
    : QWidget(parent), m_page(context, giteSelection, appclock::now().date().year())
{
    colors::peindreFond(*this, colors::pageBackground());
    // The layout must exist before the two builders below: they append to layout(), cast to
    // QVBoxLayout, and the order of the calls is the order down the page.
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    construireEntete();
    construireBarre();
    m_contenu = new QStackedWidget(this);
    // The column by stay goes in first and so holds index 0; afficher relies on that, and on the
    // other mode being added second.
    m_zoneSejour = construireParSejour();
    m_contenu->addWidget(m_zoneSejour);
    pile->addWidget(m_contenu, 1);

    // The first fill is done by hand, since the page's signal reports later changes. It comes last
    // because afficher writes to widgets made by all the steps above.
    connect(&m_page, &PageRevenus::changed, this, &RevenusView::afficher);
    afficher();
}

void RevenusView::construireEntete()
{
    QHBoxLayout* titre = titreEntetePage(QStringLiteral("REVENUS"), m_libelle, this);
    auto* boutons = new QWidget(this);
    auto* rangee = new QHBoxLayout(boutons);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(8);
    m_exporterPDF = new BoutonAccent(QStringLiteral("Exporter PDF"), QStringLiteral("doc.richtext"), boutons);
    connect(m_exporterPDF, &QPushButton::clicked, this, &RevenusView::exporterPDF);
    m_exporterCSV = new BoutonAccent(QStringLiteral("Exporter CSV"), QStringLiteral("arrow.down.doc"), boutons);
    connect(m_exporterCSV, &QPushButton::clicked, this, &RevenusView::exporterCSV);
    rangee->addWidget(m_exporterPDF);
    rangee->addWidget(m_exporterCSV);
    static_cast<QVBoxLayout*>(layout())->addLayout(ligneEntetePage(titre, boutons));
}

void RevenusView::construireBarre()
{
    // Four layers of 5 add up to about 8 % of black.
    auto* barre = new CadreCarte(ApparenceCarte::pleine(10).avecOmbre(4, 5, 2).avecRetrait(4), this);
    auto* rangee = new QHBoxLayout(barre);
    // The 4 is the card's inset, added inside here and taken off the outer margins below. The
    // visible card thus starts 20 + 4 = 24 points from the page's side, with its contents 24
    // points further in. Changing the inset means changing both places.
    rangee->setContentsMargins(24 + 4, 6 + 4, 24 + 4, 6 + 4);
    rangee->setSpacing(8);
    m_onglets = new BandeauAnnees(corail(), barre);
    rangee->addWidget(m_onglets);
    rangee->addStretch(1);

    auto* vue = new QWidget(barre);
    auto* segmentsVue = new QHBoxLayout(vue);
    segmentsVue->setContentsMargins(0, 0, 0, 0);
    segmentsVue->setSpacing(0);
    vue->setToolTip(QStringLiteral("Par séjour : montant des séjours, au mois de l'arrivée. Par encaissement : "
                                   "sommes réellement reçues, à leur date (en France : déclaration en "
                                   "micro-entreprise)."));
    // This order fixes the indexes afficherBarre uses: 0 for the stays, 1 for the payments.
    for (VueRevenus mode : {VueRevenus::séjours, VueRevenus::encaissements}) {
        QPushButton* s = segment(
            mode == VueRevenus::séjours ? QStringLiteral("Par séjour") : QStringLiteral("Par encaissement"), vue);
        // Connected to clicked, which setChecked does not emit, so afficherBarre can update the
        // segments without sending the choice back to the page.
        connect(s, &QPushButton::clicked, this, [this, mode] { m_page.choisirVue(mode); });
        segmentsVue->addWidget(s);
        m_segmentsVue.append(s);
    }
    rangee->addWidget(vue);

    m_libelleMonnaie = textstyle::label(QStringLiteral("Monnaie :"), 12, QFont::Normal, textstyle::secondaire(), barre);
    rangee->addWidget(m_libelleMonnaie);
    // Left empty here: afficherBarre creates the segments once the currencies are known.
    m_pickerMonnaie = new QWidget(barre);
    m_pickerMonnaie->setToolTip(QStringLiteral("Les montants de monnaies différentes ne s'additionnent pas : la page "
                                               "et les exports portent sur la monnaie choisie."));
    auto* segments = new QHBoxLayout(m_pickerMonnaie);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    rangee->addWidget(m_pickerMonnaie);

    auto* marges = new QHBoxLayout();
    marges->setContentsMargins(24 - 4, 0, 24 - 4, 12 - 4);
    marges->addWidget(barre);
    static_cast<QVBoxLayout*>(layout())->addLayout(marges);
}

QWidget* RevenusView::construireParSejour()
{
    QVBoxLayout* pile = nullptr;
    QWidget* zone = colonne(this, pile, 20);
    QWidget* fond = pile->parentWidget();
    const ApparenceCarte style = carte(true);
    // Added to the margins inside each card below, so that the distances count from the visible
    // edge and not from the widget's, which includes the shadow.
    const int r = retrait(style);

    // The summary bar.
    auto* resume = new CadreCarte(style, fond);
    resume->setCopieeDUneImage(true);
    auto* ligne = new QHBoxLayout(resume);
    ligne->setContentsMargins(12 + r, 10 + r, 12 + r, 10 + r);
    ligne->setSpacing(8);
    ligne->addLayout(
        paire(symbole(QStringLiteral("chart.bar"), 13, resume),
              textstyle::label(QStringLiteral("Revenus"), 12, QFont::DemiBold, textstyle::secondaire(), resume)));
    ligne->addWidget(diviseurVertical(resume));
    m_resume.libellePeriode = textstyle::label(QString(), 11, QFont::Normal, textstyle::secondaire(), resume);
    m_resume.totalPeriode = textstyle::label(QString(), 12, QFont::Bold, textstyle::primaire(), resume);
    ligne->addLayout(paire(m_resume.libellePeriode, m_resume.totalPeriode));
    ligne->addWidget(diviseurVertical(resume));
    m_resume.totalToutesAnnees = textstyle::label(QString(), 12, QFont::Bold, textstyle::primaire(), resume);
    ligne->addLayout(
        paire(textstyle::label(QStringLiteral("Toutes années:"), 11, QFont::Normal, textstyle::secondaire(), resume),
              m_resume.totalToutesAnnees));
    ligne->addSpacing(4);
    ligne->addStretch(1);
    ligne->addWidget(diviseurVertical(resume));
    // Filled by afficherParSejour, one small layout per source.
    m_rangeeSources = new QHBoxLayout();
    m_rangeeSources->setSpacing(8);
    ligne->addLayout(m_rangeeSources);
    pile->addWidget(resume);

    // The twelve months: names, amounts, counts, then the total.
    auto* tableau = new CadreCarte(style, fond);
    tableau->setCopieeDUneImage(true);
    auto* colonnes = new QVBoxLayout(tableau);
    colonnes->setContentsMargins(16 + r, 16 + r, 16 + r, 16 + r);
    colonnes->setSpacing(12);
    auto* grille = new QGridLayout();
    grille->setHorizontalSpacing(4);
    grille->setVerticalSpacing(12);
    for (int m = 0; m < 12; ++m) {
        // Equal stretches, together with cells whose own width is ignored, give twelve columns of
        // the same width whatever the amounts.
        grille->setColumnStretch(m, 1);
        // m_mois.noms must hold NomMois objects only: afficherParSejour casts its elements back to
        // that type.
        auto* nom = new NomMois(tableau);
        QLabel* montant = textstyle::label(QString(), 12, QFont::DemiBold, textstyle::primaire(), tableau);
        QLabel* nombre = textstyle::label(QString(), 10, QFont::Normal, textstyle::secondaire(), tableau);
        for (QLabel* l : {montant, nombre}) {
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumWidth(0);
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        montant->setContentsMargins(0, 8, 0, 8);
        grille->addWidget(nom, 0, m);
        grille->addWidget(montant, 2, m);
        grille->addWidget(nombre, 3, m);
        m_mois.noms.append(nom);
        m_mois.montants.append(montant);
        m_mois.nombres.append(nombre);
    }
    // Row 1 was kept free for this line, between the names in row 0 and the amounts in row 2; it
    // spans the twelve columns.
    grille->addWidget(separateur::creer(tableau), 1, 0, 1, 12);
    colonnes->addLayout(grille);
    colonnes->addWidget(separateur::creer(tableau));
    auto* total = new QHBoxLayout();
    // The negative top margin takes back part of the column's spacing: 12 - 4 leaves the total 8
    // points below the separator.
    total->setContentsMargins(0, 8 - 12, 0, 0);
    total->setSpacing(8);
    m_mois.libelleTotal = textstyle::label(QString(), 12, QFont::Bold, textstyle::primaire(), tableau);
    m_mois.nombreTotal = textstyle::label(QString(), 12, QFont::Normal, textstyle::primaire(), tableau);
    m_mois.montantTotal = textstyle::label(QString(), 13, QFont::Bold, textstyle::primaire(), tableau);
    total->addWidget(m_mois.libelleTotal);
    total->addStretch(1);
    total->addWidget(m_mois.nombreTotal);
    total->addWidget(m_mois.montantTotal);
    colonnes->addLayout(total);
    pile->addWidget(tableau);

    // The detail of the stays.
    m_carteDetail = new CadreCarte(style, fond);
    auto* detail = new QVBoxLayout(m_carteDetail);
    // Only the card's inset, without padding: the rows and their dividers reach the card's edge,
    // and the painter adds its own 20 points.
    detail->setContentsMargins(r, r, r, r);
    detail->setSpacing(0);
    auto* entete = new QHBoxLayout();
    entete->setContentsMargins(20, 12, 20, 12);
    entete->setSpacing(8);
    entete->addWidget(symbole(QStringLiteral("list.bullet.rectangle"), 15, m_carteDetail));
    m_titreDetail = textstyle::label(QString(), 15, QFont::Bold, textstyle::primaire(), m_carteDetail);
    entete->addWidget(m_titreDetail);
    auto* pastille =
        new CadreCarte(ApparenceCarte::pleine(6, colors::systeme(CouleurSysteme::gris, 0.15)), m_carteDetail);
    auto* dansPastille = new QHBoxLayout(pastille);
    dansPastille->setContentsMargins(8, 2, 8, 2);
    m_nombreDetail = textstyle::label(QString(), 11, QFont::DemiBold, textstyle::secondaire(), pastille);
    dansPastille->addWidget(m_nombreDetail);
    entete->addWidget(pastille);
    entete->addStretch(1);
    QColor discret = textstyle::secondaire();
    discret.setAlphaF(discret.alphaF() * 0.6f);
    entete->addWidget(
        textstyle::label(QStringLiteral("Double-clic pour modifier"), 11, QFont::Normal, discret, m_carteDetail));
    detail->addLayout(entete);
    detail->addWidget(separateur::creer(m_carteDetail));
    // The row height is computed once here and holds for the whole list, so a painter that needs
    // more room needs a change in hauteurLigneSejour too.
    m_listeDetail = new ListeRevenus(hauteurLigneSejour(), m_carteDetail);
    detail->addWidget(m_listeDetail);
    connect(m_listeDetail, &ListeRevenus::doubleClic, this, [this](int index) {
        // The index is looked up in the figures of the moment, in the same list the rows are
        // painted from; an index past its end does nothing.
        const QList<const SejourRevenu*>& liste = m_page.figures().detailReservations;
        if (index < liste.size())
            ouvrir(liste[index]->reservation);
    });
    pile->addWidget(m_carteDetail);
    pile->addStretch(1);
    return zone;
}

QWidget* RevenusView::construireParEncaissement()
{
    QVBoxLayout* pile = nullptr;
    QWidget* zone = colonne(this, pile, 16);
    QWidget* fond = pile->parentWidget();
    const ApparenceCarte style = carte(false);
    // Without a shadow the inset is 0.375, so this is 1 point here against 4 in the mode by stay.
    const int r = retrait(style);

    auto* entete = new CadreCarte(style, fond);
    entete->setCopieeDUneImage(true);
    auto* ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(14 + r, 14 + r, 14 + r, 14 + r);
    ligne->setSpacing(10);
    ligne->addWidget(symbole(QStringLiteral("banknote"), 15, entete));
    m_enc.titre = textstyle::label(QString(), 13, QFont::DemiBold, textstyle::primaire(), entete);
    m_enc.total = textstyle::label(QString(), 15, QFont::Bold, corail(), entete);
    m_enc.nombre = textstyle::label(QString(), 12, QFont::Normal, grisFonce(), entete);
    for (QLabel* l : {m_enc.titre, m_enc.total, m_enc.nombre})
        ligne->addWidget(l);
    ligne->addStretch(1);
    pile->addWidget(entete);

    QLabel* explication = textstyle::label(
        QStringLiteral("Sommes réellement reçues, à leur date de paiement, hors taxe de séjour (collectée pour la "
                       "commune, elle ne fait pas partie de vos recettes). Un acompte ou un solde n'apparaît ici "
                       "que si sa case « Payé » est cochée dans la réservation. En France, c'est la base habituelle "
                       "de la déclaration du chiffre d'affaires en micro-entreprise ; vérifiez votre situation "
                       "auprès de votre conseiller ou de l'URSSAF."),
        12, QFont::Normal, grisFonce(), fond);
    explication->setWordWrap(true);
    pile->addWidget(explication);

    auto* tableau = new CadreCarte(style, fond);
    tableau->setCopieeDUneImage(true);
    auto* rangees = new QVBoxLayout(tableau);
    rangees->setContentsMargins(r, r, r, r);
    rangees->setSpacing(0);
    for (int m = 0; m < 12; ++m) {
        // White and light grey in turn, January white.
        auto* rangee = new CadreCarte(
            ApparenceCarte::pleine(0, m % 2 == 0 ? QColor(Qt::white) : QColor::fromRgbF(0.975f, 0.975f, 0.975f)),
            tableau);
        auto* cellules = new QHBoxLayout(rangee);
        cellules->setContentsMargins(14, 7, 14, 7);
        QLabel* mois = textstyle::label(QString(), 13, QFont::Normal, textstyle::primaire(), rangee);
        QLabel* nombre = textstyle::label(QString(), 12, QFont::Normal, grisFonce(), rangee);
        QLabel* montant = textstyle::label(QString(), 13, QFont::DemiBold, textstyle::primaire(), rangee);
        // Each month is a card with a layout of its own, so nothing shared aligns the columns.
        // These minimum widths, with the text aligned right, keep counts and amounts under one
        // another from row to row.
        nombre->setMinimumWidth(110);
        montant->setMinimumWidth(120);
        nombre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        montant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cellules->addWidget(mois);
        cellules->addStretch(1);
        cellules->addWidget(nombre);
        cellules->addWidget(montant);
        rangees->addWidget(rangee);
        m_enc.rangees.append(rangee);
        m_enc.mois.append(mois);
        m_enc.nombres.append(nombre);
        m_enc.montants.append(montant);
    }
    rangees->addWidget(separateur::creer(tableau));
    auto* total = new QHBoxLayout();
    total->setContentsMargins(14, 14, 14, 14);
    total->addWidget(textstyle::label(QStringLiteral("Total"), 13, QFont::Bold, textstyle::primaire(), tableau));
    total->addStretch(1);
    m_enc.totalTableau = textstyle::label(QString(), 14, QFont::Bold, corail(), tableau);
    total->addWidget(m_enc.totalTableau);
    rangees->addLayout(total);
    pile->addWidget(tableau);

    m_carteListeVersements = new CadreCarte(style, fond);
    auto* liste = new QVBoxLayout(m_carteListeVersements);
    liste->setContentsMargins(r, r, r, r);
    liste->setSpacing(0);
    QLabel* titre = textstyle::label(QStringLiteral("Détail des versements"), 14, QFont::Bold, textstyle::primaire(),
                                     m_carteListeVersements);
    titre->setContentsMargins(14, 14, 14, 14);
    liste->addWidget(titre);
    liste->addWidget(separateur::creer(m_carteListeVersements));
    m_enc.aucun = textstyle::label(QStringLiteral("Aucun encaissement enregistré pour cette période."), 12,
                                   QFont::Normal, grisFonce(), m_carteListeVersements);
    m_enc.aucun->setContentsMargins(14, 14, 14, 14);
    // This message and the list share the place under the title; afficherParEncaissement shows one
    // or the other according to the number of payments.
    liste->addWidget(m_enc.aucun);
    m_enc.liste = new ListeRevenus(hauteurLigneVersement(), m_carteListeVersements);
    liste->addWidget(m_enc.liste);
    connect(m_enc.liste, &ListeRevenus::doubleClic, this, [this](int index) {
        const QList<const Encaissement*>& versements = m_page.figures().encaissementsAnnee;
        // A payment has no form of its own here: the double click opens the stay it belongs to.
        if (index < versements.size())
            ouvrir(versements[index]->sejour->reservation);
    });
    pile->addWidget(m_carteListeVersements);
    pile->addStretch(1);
    return zone;
}

void RevenusView::construireParEncaissementAuBesoin()
{
    // Most visits never leave the mode by stay: the other one is built the
    // first time it shows, in the place in the Tab order it would have had.
    if (m_enc.liste)
        return;
    // Building sets m_enc.liste, which is what the test above reads, so the column is built at
    // most once. Added after the column by stay, it takes index 1.
    QWidget* zone = construireParEncaissement();
    m_contenu->addWidget(zone);
    QWidget::setTabOrder(m_zoneSejour, zone);
}

int RevenusView::contenuAffiche() const
{
    // 0 for the mode by stay, 1 for the mode by payment, from the order in which the two columns
    // are added.
    return m_contenu->currentIndex();
}

void RevenusView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming into view, not a window coming back from the dock.
    if (!event->spontaneous()) {
        // Pairs with suspendre in hideEvent. Both skip the events that come from the window
        // system, so minimising and restoring the window leaves the page as it was.
        m_page.reprendre();
        m_page.ajusterAnneeChoisie();
    }
}

void RevenusView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_page.suspendre();
}

// Puts the page back to the current year and clears what the last visit left on screen: the
// hovered row and the scroll positions.
void RevenusView::nouvelleVisite()
{
    m_page.recommencer(appclock::now().date().year());
    // The second list is null as long as the mode by payment has not been shown.
    for (ListeRevenus* liste : {m_listeDetail, m_enc.liste}) {
        if (liste)
            liste->oublierSurvol();
    }
    // Searches all descendants, so the column that is not on screen goes back to its top as well.
    for (QScrollArea* zone : findChildren<QScrollArea*>())
        zone->verticalScrollBar()->setValue(0);
}

// Refreshes the common parts and then only the mode on show. The other keeps its old texts, which
// is harmless because changing mode comes back through here before it appears.
void RevenusView::afficher()
{
    const FiguresRevenus& f = m_page.figures();
    m_libelle->setText(f.libelleHebergementActif);
    const bool parSejour = f.vue == VueRevenus::séjours;
    // The PDF reports the stays: the mode by payment has no PDF.
    m_exporterPDF->setVisible(parSejour);
    m_exporterPDF->setEnabled(parSejour);
    afficherBarre();
    if (!parSejour)
        construireParEncaissementAuBesoin();
    // After the call above, since index 1 does not exist until the mode by payment has been built.
    m_contenu->setCurrentIndex(parSejour ? 0 : 1);
    if (parSejour)
        afficherParSejour();
    else
        afficherParEncaissement();
}

void RevenusView::afficherBarre()
{
    const FiguresRevenus& f = m_page.figures();
    m_onglets->actualiser(f.anneesDisponibles, f.annee,
                          [this](std::optional<int> annee) { m_page.choisirAnnee(annee); });

    // Qt does not let the checked button of an exclusive group be unchecked directly; it is
    // released when another one is checked. Moving from stays to payments, the first call changes
    // nothing and the second switches both.
    m_segmentsVue[0]->setChecked(f.vue == VueRevenus::séjours);
    m_segmentsVue[1]->setChecked(f.vue == VueRevenus::encaissements);

    const bool picker = f.plusieursDevises();
    m_libelleMonnaie->setVisible(picker);
    m_pickerMonnaie->setVisible(picker);
    // With a single currency the wanted list is empty, so the comparison below also removes the
    // old segments when the picker goes away.
    const QStringList devises = picker ? f.devises : QStringList();
    // Segments are made again only when the codes or their order change. An ordinary change of
    // currency keeps the buttons, including the one being clicked, and just moves the check.
    if (devises != m_devisesPicker) {
        viderSegments(m_segmentsMonnaie, m_pickerMonnaie->layout());
        for (const QString& code : devises) {
            QPushButton* s = segment(code, m_pickerMonnaie);
            connect(s, &QPushButton::clicked, this, [this, code] { m_page.choisirDevise(code); });
            m_pickerMonnaie->layout()->addWidget(s);
            m_segmentsMonnaie.append(s);
        }
        m_devisesPicker = devises;
    }
    for (QPushButton* s : m_segmentsMonnaie)
        s->setChecked(s->text() == f.deviseActive);
}

void RevenusView::afficherParSejour()
{
    const FiguresRevenus& f = m_page.figures();
    m_resume.libellePeriode->setText(m_page.libelleTotalResume());
    m_resume.totalPeriode->setText(m_page.montant(f.totalPeriode));
    m_resume.totalToutesAnnees->setText(m_page.montant(f.totalToutesAnnees));

    // The sources' labels are made again only when the sources change.
    QStringList noms;
    // The names are compared in order, so a source that changes place also causes a rebuild. That
    // keeps the positions in m_resume.sources matched to those in the figures.
    for (const SourceRevenus& s : f.revenusParSource)
        noms.append(s.source);
    if (noms != m_nomsSources) {
        // takeAt hands over the item, and deleting a layout does not delete the widgets it
        // arranges, so each source's labels are deleted first, then its layout. Immediate deletion
        // suits these labels, which have no signal connected, unlike the segments of the pickers.
        while (QLayoutItem* item = m_rangeeSources->takeAt(0)) {
            if (QLayout* l = item->layout()) {
                while (QLayoutItem* dedans = l->takeAt(0)) {
                    delete dedans->widget();
                    delete dedans;
                }
            }
            delete item->widget();
            delete item;
        }
        m_resume.sources.clear();
        QWidget* parent = m_resume.totalPeriode->parentWidget();
        for (const SourceRevenus& s : f.revenusParSource) {
            auto* source = new QHBoxLayout();
            source->setSpacing(4);
            auto* pastille = new QLabel(parent);
            // Sized in device pixels but painted in points: at a ratio of 2 the image is 12 by 12
            // pixels and the circle below is still drawn as 6 by 6.
            QPixmap rond(QSize(6, 6) * devicePixelRatioF());
            rond.setDevicePixelRatio(devicePixelRatioF());
            rond.fill(Qt::transparent);
            {
                QPainter p(&rond);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(colors::toQColor(sourcesreservation::couleurSource(s.source), 0.18));
                p.drawEllipse(QRectF(0, 0, 6, 6));
            }
            pastille->setPixmap(rond);
            source->addWidget(pastille);
            for (QLabel* l : {textstyle::label(s.source, 11, QFont::Normal, textstyle::secondaire(), parent),
                              textstyle::label(QString(), 11, QFont::Normal, textstyle::secondaire(), parent),
                              textstyle::label(QString(), 11, QFont::DemiBold, textstyle::primaire(), parent)}) {
                // Plain text, so that a source name containing markup shows as it is written.
                l->setTextFormat(Qt::PlainText);
                source->addWidget(l);
                // Three labels per source, in the order name, count, amount; the indexes used
                // further down depend on it. The coloured dot is not in the list.
                m_resume.sources.append(l);
            }
            m_rangeeSources->addLayout(source);
        }
        m_nomsSources = noms;
    }
    // Counts and amounts are rewritten on each call, even when the labels were kept. The third
    // source (i = 2) has its name at 6, its count at 7 and its amount at 8.
    for (qsizetype i = 0; i < f.revenusParSource.size(); ++i) {
        const SourceRevenus& s = f.revenusParSource[i];
        m_resume.sources[i * 3 + 1]->setText(QStringLiteral("(%1)").arg(s.count));
        m_resume.sources[i * 3 + 2]->setText(m_page.montant(s.net));
    }

    for (int m = 0; m < 12; ++m) {
        const MoisRevenus& mois = f.revenusParMois[m];
        static_cast<NomMois*>(m_mois.noms[m])->setNom(mois.label);
        // The amount and the count are decided separately: a month with two stays and a net of 0
        // shows a dash above "(2)".
        const bool revenu = mois.net > 0;
        m_mois.montants[m]->setText(revenu ? m_page.montant(mois.net, 0) : kTiret);
        textstyle::colorer(m_mois.montants[m], revenu ? textstyle::primaire() : textstyle::secondaire());
        m_mois.nombres[m]->setText(mois.count >= 1 ? QStringLiteral("(%1)").arg(mois.count) : QString());
    }
    m_mois.libelleTotal->setText(m_page.libelleTotalTableau());
    m_mois.nombreTotal->setText(QString::number(f.nombreTotalPeriode) + QStringLiteral(" réservations"));
    m_mois.montantTotal->setText(m_page.montant(f.totalPeriode));

    const qsizetype n = f.detailReservations.size();
    m_carteDetail->setVisible(n > 0);
    m_titreDetail->setText(m_page.titreDetail());
    m_nombreDetail->setText(QString::number(n));
    // Computed once for the whole list and captured by the painter, so all rows agree on where the
    // amount column starts.
    const double largeur = largeurMontants(
        f.detailReservations, [](const SejourRevenu& s) { return s.net; }, f.deviseActive, 90);
    // The callback keeps the width but reads the figures again at each painting, by index. The
    // number of rows given here must therefore match the current figures, which holds as long as
    // each change passes through afficher.
    m_listeDetail->setLignes(int(n), [this, largeur](QPainter& p, const QRect& rect, int index, bool survolee) {
        const FiguresRevenus& f = m_page.figures();
        peindreRevenusDetailRow(p, rect, lignesrevenus::ligneSejour(*f.detailReservations[index]), f.afficherGite,
                                survolee, largeur);
    });
}

void RevenusView::afficherParEncaissement()
{
    const FiguresRevenus& f = m_page.figures();
    const qsizetype n = f.encaissementsAnnee.size();
    m_enc.titre->setText(m_page.titreEncaisse());
    m_enc.total->setText(m_page.montant(f.totalEncaissementsAnnee));
    m_enc.nombre->setText(QStringLiteral("· ") + texteVersements(n));
    for (int m = 0; m < 12; ++m) {
        const MoisEncaissements& mois = f.encaissementsParMois[m];
        m_enc.mois[m]->setText(mois.mois);
        m_enc.nombres[m]->setText(mois.nombre != 0 ? texteVersements(mois.nombre) : kTiret);
        // The font changes with the text, so a dash is not left in the bold of an earlier amount;
        // the labels are reused from one year to the next.
        const bool recu = mois.total > 0;
        m_enc.montants[m]->setText(recu ? m_page.montant(mois.total) : kTiret);
        m_enc.montants[m]->setFont(fonts::systeme(13, recu ? QFont::DemiBold : QFont::Normal));
    }
    m_enc.totalTableau->setText(m_page.montant(f.totalEncaissementsAnnee));
    m_enc.aucun->setVisible(n == 0);
    m_enc.liste->setVisible(n > 0);
    const double largeur = largeurMontants(
        f.encaissementsAnnee, [](const Encaissement& e) { return e.montant; }, f.deviseActive, 110);
    // The hover argument is ignored, so the rows of payments are not tinted under the pointer as
    // those of the stays are.
    m_enc.liste->setLignes(int(n), [this, largeur](QPainter& p, const QRect& rect, int index, bool) {
        const FiguresRevenus& f = m_page.figures();
        peindreLigneVersement(p, rect, lignesrevenus::ligneVersement(*f.encaissementsAnnee[index], f.deviseActive),
                              f.afficherGite, largeur);
    });
}

void RevenusView::ouvrir(Reservation* reservation)
{
    // After the list's own mouse handling: the form may change the figures.
    QTimer::singleShot(0, this, [self = QPointer<RevenusView>(this), reservation] {
        // The call runs once control is back in the event loop, hence the checks made here and not
        // at the click: the view may be gone, and a reservation without a context is not opened.
        if (self && reservation && reservation->context())
            ouverturesejour::ouvreur().appeler(*reservation, self.data());
    });
}

void RevenusView::exporterCSV()
{
    // Taken before the panel opens; the callback below holds its own copy of the text and does not
    // go back to the page.
    const exportrevenuscsv::ExportCSV e = m_page.exportCSV();
    SavePanelRequest panneau;
    panneau.title = e.titrePanneau;
    panneau.proposedName = e.nomPropose;
    panneau.allowedTypes = {FileType{QStringLiteral("Texte CSV"), {QStringLiteral("csv")}}};
    // The text of the moment of the click, whatever changes while the panel is open.
    panels::showSavePanel(panneau, this, [texte = e.texte](const std::optional<QString>& chemin) {
        // A cancelled panel gives no path; an empty one is treated the same way, and nothing is
        // written.
        if (!chemin || chemin->isEmpty())
            return;
        // enregistrer returns a message on failure and nothing on success, so the alert appears
        // only in the first case.
        if (const std::optional<QString> erreur = exportrevenuscsv::enregistrer(*chemin, texte))
            exporttaxesejour::alerterEchec(*erreur);
    });
}

void RevenusView::exporterPDF()
{
    // The button is hidden in the mode by payment, and this test keeps the same rule for any other
    // call, since the report is made from the figures by stay. No failure handler is passed, so
    // pdfrevenus::exporterPDF falls back on the same alert as the CSV export.
    if (m_page.figures().vue == VueRevenus::séjours)
        pdfrevenus::exporterPDF(m_page.figures(), this);
}
