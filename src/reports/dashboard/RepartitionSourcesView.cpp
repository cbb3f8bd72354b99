/*
 * Paints one row per booking source, with the geometry worked out again from the current width at
 * each call. setRepartition stores the rows and measures the widest count once; the name and count
 * columns then take their widths and the track gets what remains. The frame methods and paintEvent
 * place row i at i times the line height plus the gap, so a change to that step has to be made in
 * all of them.
 */
#include "reports/dashboard/RepartitionSourcesView.h"

#include "model/SourcesReservation.h"
#include "reports/dashboard/LignesTableauDeBord.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"
#include "ui/TexteDispose.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kEcartLignes = 5;
constexpr int kEcart = 10;
constexpr int kPoint = 10;
// The name's frame: 80 points, wider for a longer name while the bar keeps
// at least 40.
constexpr int kNom = 80;
constexpr int kNomMaximum = 160;
constexpr int kBarreMinimum = 40;
// The count's frame: 24 points, wider for a count that needs it (a number
// cut at its start would read as another one).
constexpr int kCompte = 24;
constexpr double kHauteurBarre = 8;

} // namespace

RepartitionSourcesView::RepartitionSourcesView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RepartitionSourcesView::setRepartition(const QList<CompteSource>& sources, int total)
{
    m_sources = sources;
    m_total = total;
    // Counts are measured in the DemiBold font that paintEvent draws them with; measuring in a
    // lighter one could give too narrow a frame.
    const QFontMetrics fm(fonts::systeme(13, QFont::DemiBold));
    m_largeurCompte = kCompte;
    for (const CompteSource& s : m_sources)
        m_largeurCompte = std::max(m_largeurCompte, fm.horizontalAdvance(QString::number(s.count)) + 1);
    // The vertical policy is Fixed and the height follows the number of rows, so it is set again
    // for each list, after m_sources and m_largeurCompte, which sizeHint() reads.
    setFixedHeight(sizeHint().height());
    updateGeometry();
    update();
}

int RepartitionSourcesView::hauteurLigne() const
{
    return QFontMetrics(fonts::systeme(13)).height();
}

int RepartitionSourcesView::largeurNomVoulue() const
{
    const QFontMetrics fm(fonts::systeme(13));
    int voulue = kNom;
    for (const CompteSource& s : m_sources)
        voulue = std::max(voulue, fm.horizontalAdvance(s.source) + 1);
    return std::min(voulue, kNomMaximum);
}

int RepartitionSourcesView::largeurCompte() const
{
    // m_largeurCompte is 0 until setRepartition has run, so the floor is applied here as well.
    return std::max(kCompte, m_largeurCompte);
}

int RepartitionSourcesView::largeurNom() const
{
    // The three gaps lie between dot, name, track and count. With a count of 24, a width of 200
    // leaves 96 for the name. At 170 only 66 would be left, so the name keeps its 80 and the track
    // drops to 26, under its usual minimum.
    const int place = width() - kPoint - 3 * kEcart - largeurCompte() - kBarreMinimum;
    return std::max(kNom, std::min(largeurNomVoulue(), place));
}

QSize RepartitionSourcesView::sizeHint() const
{
    const int n = int(m_sources.size());
    // Without the test for 0, an empty list would ask for a height of -5, the gap of a row that
    // does not exist.
    return QSize(kPoint + largeurNomVoulue() + largeurCompte() + 3 * kEcart + 80,
                 n == 0 ? 0 : n * hauteurLigne() + (n - 1) * kEcartLignes);
}

QSize RepartitionSourcesView::minimumSizeHint() const
{
    return QSize(kPoint + kNom + largeurCompte() + 3 * kEcart + 20, sizeHint().height());
}

QRect RepartitionSourcesView::rectNom(int index) const
{
    return QRect(kPoint + kEcart, index * (hauteurLigne() + kEcartLignes), largeurNom(), hauteurLigne());
}

QRectF RepartitionSourcesView::rectPiste(int index) const
{
    const double x = kPoint + kEcart + largeurNom() + kEcart;
    // In a widget narrower than its fixed parts the difference is negative; the track then has
    // width 0 rather than an inverted rectangle.
    const double largeur = qMax(0.0, width() - x - kEcart - largeurCompte());
    const double centre = index * (hauteurLigne() + kEcartLignes) + hauteurLigne() / 2.0;
    return QRectF(x, centre - kHauteurBarre / 2, largeur, kHauteurBarre);
}

QRect RepartitionSourcesView::rectCompte(int index) const
{
    return QRect(width() - largeurCompte(), index * (hauteurLigne() + kEcartLignes), largeurCompte(), hauteurLigne());
}

QRectF RepartitionSourcesView::rectBarre(int index) const
{
    QRectF piste = rectPiste(index);
    // The bar keeps the track's left edge and height and only its width changes. value() gives a
    // default entry for an index out of range, where operator[] would not allow one.
    piste.setWidth(lignestableaudebord::largeurBarre(piste.width(), m_sources.value(index).count, m_total));
    return piste;
}

void RepartitionSourcesView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont nom = fonts::systeme(13);
    const QFont compte = fonts::systeme(13, QFont::DemiBold);
    const int h = hauteurLigne();
    const int largeur = largeurNom();
    for (int i = 0; i < m_sources.size(); ++i) {
        const CompteSource& s = m_sources[i];
        const int haut = i * (h + kEcartLignes);
        const QColor couleur = colors::toQColor(sourcesreservation::couleurSource(s.source));
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawEllipse(QRectF(0, haut + (h - kPoint) / 2.0, kPoint, kPoint));
        p.setFont(nom);
        p.setPen(textstyle::primaire());
        textedispose::dessiner(p, rectNom(i), Qt::AlignLeft | Qt::AlignVCenter,
                               textedispose::elide(nom, s.source, Qt::ElideRight, largeur));
        QPainterPath piste;
        // The track is filled before the bar, which covers its left part; in the other order the
        // white would hide the bar.
        piste.addRoundedRect(rectPiste(i), 4, 4);
        // The platform's control background: white in the light appearance.
        p.fillPath(piste, Qt::white);
        QPainterPath barre;
        barre.addRoundedRect(rectBarre(i), 4, 4);
        p.fillPath(barre, couleur);
        p.setFont(compte);
        p.setPen(textstyle::secondaire());
        textedispose::dessiner(p, rectCompte(i), Qt::AlignRight | Qt::AlignVCenter, QString::number(s.count));
    }
}
