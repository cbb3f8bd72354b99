/*
 * Gives the cards their shared frame, their refresh and commit passes, and builders for headers,
 * labelled rows, segments and Tab order. A card fills the column made by the constructor;
 * actualiser() then runs the card's actualiserCarte() hook and refreshes the SaisieCarte fields
 * found below it, and terminerSaisies() follows the same path to commit edits. The free functions
 * keep no state: they add to the layout they are handed or return a new one, and Qt's parent
 * ownership frees what they create.
 */
#include "accommodations/cards/StyleCarte.h"

#include "accommodations/cards/SaisieCarte.h"
#include "model/Palette.h"
#include "ui/BoutonSegment.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/Separateur.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Room kept around the panel for its shadow.
constexpr int kOmbre = 3;
constexpr int kMarge = 14;
constexpr double kRayon = 10;
constexpr int kLargeurLibelle = 170;
} // namespace

CarteWidget::CarteWidget(QWidget* parent)
    : CadreCarte(ApparenceCarte::pleine(kRayon)
                     .avecContour(cadrecarte::contourPrimaire(0.15))
                     .avecOmbre(kOmbre, 3, 1)
                     .avecRetrait(kOmbre),
                 parent)
{
    m_colonne = new QVBoxLayout(this);
    // The panel is drawn kOmbre inside the widget to leave room for its shadow, so the margin adds
    // both: 14 + 3 = 17 points from the widget's edge leave 14 inside the outline.
    m_colonne->setContentsMargins(kMarge + kOmbre, kMarge + kOmbre, kMarge + kOmbre, kMarge + kOmbre);
    m_colonne->setSpacing(10);
    m_colonne->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setCopieeDUneImage(true);
}

void CarteWidget::actualiser()
{
    // The hook runs first because it may build rows: findChildren() is called afterwards and so
    // also reaches the fields just created, however deep they sit.
    actualiserCarte();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* saisie = dynamic_cast<SaisieCarte*>(w))
            saisie->actualiser();
    }
}

void CarteWidget::terminerSaisies()
{
    terminerCarte();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* saisie = dynamic_cast<SaisieCarte*>(w))
            saisie->terminerSaisie();
    }
}

namespace stylecarte {

QColor grisFonce()
{
    return QColor::fromRgbF(0.15f, 0.15f, 0.15f);
}

QColor corail()
{
    return colors::toQColor(Palette::coral());
}

static QLabel* enteteAvecImage(QVBoxLayout* colonne, const QPixmap& image, const QString& titre, QWidget* parent,
                               QLabel** iconeCree)
{
    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(6);
    auto* icone = new QLabel(parent);
    icone->setPixmap(image);
    ligne->addWidget(icone, 0, Qt::AlignVCenter);
    QLabel* texte = textstyle::label(titre, 14, QFont::Bold, grisFonce(), parent);
    ligne->addWidget(texte, 1, Qt::AlignVCenter);
    colonne->addLayout(ligne);
    if (iconeCree)
        *iconeCree = icone;
    return texte;
}

QLabel* entete(QVBoxLayout* colonne, const QString& symbole, const QString& titre, QWidget* parent)
{
    return enteteAvecImage(colonne, symbols::image(symbole, 15, corail(), parent->devicePixelRatioF()), titre, parent,
                           nullptr);
}

// The currency's text cut out of a coral badge 15 points high, as the
// euro's drawing is cut out of its disc.
static QPixmap badgeDevise(const QString& devise, qreal ratio)
{
    const QFont police = textstyle::font(9, QFont::Bold);
    const QFontMetricsF fm(police);
    const double hauteur = 15;
    // The width follows the text, rounded up, plus 8 points of padding, but is at least the
    // height. A text 20.3 points wide gives 21 + 8 = 29; one of 6 points gives 14, raised to 15,
    // and the badge becomes a disc.
    const double largeur = std::max(hauteur, std::ceil(fm.horizontalAdvance(devise)) + 8);
    QPixmap image(QSize(qRound(largeur * ratio), qRound(hauteur * ratio)));
    // The pixmap is allocated in device pixels, 30 high at a ratio of 2. Setting the ratio before
    // the painter opens lets the drawing below stay in points.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(0, 0, largeur, hauteur), hauteur / 2, hauteur / 2);
    p.fillPath(forme, corail());
    // In this mode the text's opacity erases the coral beneath it, so the pen has to be opaque but
    // its colour does not show.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.setFont(police);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, largeur, hauteur), Qt::AlignCenter, devise);
    return image;
}

QLabel* enteteDevise(QVBoxLayout* colonne, const QString& devise, const QString& titre, QWidget* parent, QLabel** icone)
{
    QLabel* symbole = nullptr;
    const qreal ratio = parent->devicePixelRatioF();
    const QPixmap image = devise == QStringLiteral("€")
                              ? symbols::image(QStringLiteral("eurosign.circle.fill"), 15, corail(), ratio)
                              : badgeDevise(devise, ratio);
    QLabel* texte = enteteAvecImage(colonne, image, titre, parent, &symbole);
    symbole->setAccessibleName(devise);
    if (icone)
        *icone = symbole;
    return texte;
}

static QHBoxLayout* nouvelleLigne(const QString& libelle, QWidget* parent, QLabel** labelCree)
{
    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(8);
    QLabel* label = textstyle::label(libelle, 13, QFont::Normal, textstyle::primaire(), parent);
    label->setFixedWidth(kLargeurLibelle);
    ligne->addWidget(label, 0, Qt::AlignVCenter);
    if (labelCree)
        *labelCree = label;
    return ligne;
}

QHBoxLayout* ligneLibellee(const QString& libelle, QWidget* controle, QWidget* parent, QLabel** labelCree)
{
    QHBoxLayout* ligne = nouvelleLigne(libelle, parent, labelCree);
    // The size policy decides: Expanding and MinimumExpanding carry the flag, and the control then
    // takes the spare width. Otherwise a spacer takes it and the control stays against its label.
    const bool extensible = controle->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    ligne->addWidget(controle, extensible ? 1 : 0, Qt::AlignVCenter);
    if (!extensible)
        ligne->addStretch(1);
    return ligne;
}

QHBoxLayout* ligneLibellee(const QString& libelle, QHBoxLayout* controles, QWidget* parent, QLabel** labelCree)
{
    QHBoxLayout* ligne = nouvelleLigne(libelle, parent, labelCree);
    ligne->addLayout(controles);
    ligne->addStretch(1);
    return ligne;
}

QLabel* texteSecondaire(const QString& texte, int taille, QWidget* parent)
{
    QLabel* label = textstyle::label(texte, taille, QFont::Normal, textstyle::secondaire(), parent);
    label->setWordWrap(true);
    return label;
}

QHBoxLayout* segments(QHBoxLayout* rangee, QWidget* parent)
{
    // The segments touch each other in a widget of their own.
    auto* conteneur = new QWidget(parent);
    auto* segments = new QHBoxLayout(conteneur);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    rangee->addWidget(conteneur);
    return segments;
}

QPushButton* ajouterSegment(const QString& texte, QButtonGroup* groupe, QHBoxLayout* segments)
{
    auto* segment = new BoutonSegment(texte, segments->parentWidget());
    segment->setFont(textstyle::font(12));
    segment->setCursor(Qt::PointingHandCursor);
    groupe->addButton(segment);
    segments->addWidget(segment);
    return segment;
}

QWidget* separateur(QWidget* parent)
{
    return separateur::creer(parent);
}

void montrer(QWidget* partie, bool visible)
{
    // isHidden() tells whether the part itself was hidden, whereas isVisible() would also be false
    // while its card is not on screen.
    if (visible == !partie->isHidden())
        return;
    partie->setVisible(visible);
}

QList<QWidget*> controlesTab(QWidget* partie)
{
    QList<QWidget*> controles;
    for (QWidget* w : partie->findChildren<QWidget*>()) {
        // findChildren() lists a parent before its descendants, so a compound control is already
        // in the list when its inner parts come up. A spin box is kept and its line edit skipped.
        const bool dansUnControle =
            std::any_of(controles.begin(), controles.end(), [&](QWidget* c) { return c->isAncestorOf(w); });
        if ((w->focusPolicy() & Qt::TabFocus) && !dansUnControle)
            controles.append(w);
    }
    return controles;
}

void remettreDansLOrdre(QWidget* ancre, const QList<QWidget*>& controles)
{
    // Each control is placed after the one before it: with an anchor A and controls x, y the calls
    // are (A, x) then (x, y). An empty list changes nothing.
    QWidget* precedent = ancre;
    for (QWidget* w : controles) {
        QWidget::setTabOrder(precedent, w);
        precedent = w;
    }
}

} // namespace stylecarte
