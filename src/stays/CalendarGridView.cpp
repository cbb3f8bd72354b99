/*
 * Shows a month of stays as rows of seven day cells under a weekday header. Every change of month,
 * filter or stored data ends in suivre(), which refreshes the stays reaching the weeks shown,
 * filters them, rebuilds the cells and drops the cached sizes. Layout is then done on demand:
 * disposer() sets cells and rows for the current width, and painting, hit testing and the geometry
 * accessors call it first. heightForWidth() works out the same total for other widths without
 * disturbing that layout. The stays are held as plain pointers to the context's records.
 */
#include "stays/CalendarGridView.h"

#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Clock.h"
#include "platform/ObjectContext.h"
#include "ui/Fonts.h"
#include "ui/OuvertureSejour.h"
#include "ui/TexteDispose.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QStringList& joursSemaine()
{
    static const QStringList jours = {QStringLiteral("Lundi"),   QStringLiteral("Mardi"),    QStringLiteral("Mercredi"),
                                      QStringLiteral("Jeudi"),   QStringLiteral("Vendredi"), QStringLiteral("Samedi"),
                                      QStringLiteral("Dimanche")};
    return jours;
}

QFont policeEntete()
{
    return fonts::systeme(13, QFont::Bold);
}

// The label colour at 85 %.
QColor couleurEntete()
{
    // 0.85 × 0.85 × 255 = 184.2, cut to an alpha of 184.
    return QColor(0, 0, 0, int(0.85 * 0.85 * 255));
}

} // namespace

CalendarGridView::CalendarGridView(ObjectContext& context, QWidget* parent)
    : CalendarGridView(context, appclock::now().toLocalTime().date(), {}, parent)
{}

CalendarGridView::CalendarGridView(ObjectContext& context, const QDate& month,
                                   std::function<bool(const Reservation&)> filtre, QWidget* parent)
    : QWidget(parent), m_context(context), m_mois(month), m_filtre(std::move(filtre))
{
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
    m_onSelect = [this](Reservation* r) {
        if (r)
            ouverturesejour::ouvreur().appeler(*r, this);
    };
    // The context as receiver's counterpart: passing this as the receiver ends the connection with
    // the widget, so the lambda never runs on a destroyed grid.
    connect(&m_context, &ObjectContext::changed, this, [this] { suivre(m_context.currentSave()); });
    recharger();
}

void CalendarGridView::setMonth(const QDate& month)
{
    m_mois = month;
    recharger();
}

void CalendarGridView::setFiltre(std::function<bool(const Reservation&)> filtre)
{
    m_filtre = std::move(filtre);
    recharger();
}

void CalendarGridView::setOnSelectReservation(std::function<void(Reservation*)> action)
{
    m_onSelect = std::move(action);
}

void CalendarGridView::recharger()
{
    // A null save forces both the accommodations and the stays to be read again.
    suivre(nullptr);
}

// Refreshes in order: accommodations if the save affects them, the tracked stays of the weeks, the
// filtered list, then the cells, which need both lists. A save that m_touchees can follow avoids a
// new fetch.
void CalendarGridView::suivre(const SaveNotification* save)
{
    if (!save || save->affects(Settings::entityName()))
        m_gites = m_context.fetch<Settings>(
            {.lessThan = [](const Settings& a, const Settings& b) { return a.sortOrder() < b.sortOrder(); }});
    const QList<QDate> jours = grillemois::joursDuMois(m_mois);
    m_reservations.clear();
    if (!jours.isEmpty()) {
        const QDate premier = jours.first();
        const QDate dernier = jours.last();
        // The end is the local midnight after the last day, so the pair spans whole local days and
        // identifies the weeks shown.
        const std::pair<qint64, qint64> semaines{premier.startOfDay().toMSecsSinceEpoch(),
                                                 dernier.addDays(1).startOfDay().toMSecsSinceEpoch()};
        // The order of the tests matters: m_touchees is asked to follow the save only when there
        // is one and the weeks are unchanged. When it returns false, the stays are read afresh.
        if (!save || semaines != m_semaines || !m_touchees.suivre(m_context, *save)) {
            // No zone is a day or more away from UTC: a stay that arrives a
            // day after the last day shown begins in UTC, or leaves a day
            // before the first, cannot reach the weeks shown, whatever the
            // local days of its dates. Its instants say so without working
            // out those days.
            constexpr qint64 kJourMs = 24 * 3600 * 1000;
            // For weeks from 29 April to 2 June, a stay starting at or after 4 June 00:00 UTC or
            // ending before 28 April 00:00 UTC is dropped at once; the others go through the exact
            // test on local days.
            const qint64 apres = dernier.addDays(1).startOfDay(Qt::UTC).toMSecsSinceEpoch() + kJourMs;
            const qint64 avant = premier.startOfDay(Qt::UTC).toMSecsSinceEpoch() - kJourMs;
            // The bounds are captured by value, because the predicate is also handed to m_touchees
            // and must not refer to these locals.
            const auto touche = [apres, avant, premier, dernier](const Reservation& r) {
                if (r.startInstant() >= apres || r.endInstant() < avant)
                    return false;
                return grillemois::toucheLesJours(r, premier, dernier);
            };
            m_touchees = SejoursSuivis({}, touche);
            // A grid made again over the same records and weeks reads them
            // once.
            static GenerationCache<std::pair<qint64, qint64>, QList<Reservation*>> cache;
            const QList<Reservation*>& touchees =
                cache.get(m_context, semaines, [&] { return m_context.fetch<Reservation>({.predicate = touche}); });
            m_touchees.lire(m_context, &touchees);
            m_semaines = semaines;
        }
        for (Reservation* r : m_touchees.sejours()) {
            if (!m_filtre || m_filtre(*r))
                m_reservations.append(r);
        }
    } else {
        m_touchees.oublier();
    }
    const QDate aujourdhui = appclock::now().toLocalTime().date();
    m_cellules.clear();
    for (const grillemois::ContenuJour& c : grillemois::cellules(m_mois, m_reservations, aujourdhui))
        m_cellules.append(CalendarDayCell(c, m_gites));
    // No real width equals -1, so the next disposer() lays out the new cells. Both caches must be
    // reset before updateGeometry(), which leads the parent layout to ask for heights again.
    m_largeurDisposee = -1;
    m_hauteursPourLargeur.clear();
    updateGeometry();
    update();
}

double CalendarGridView::largeurColonne(int largeur) const
{
    // Seven columns share what six gaps leave: at 748 wide, (748 - 48) / 7 = 100. Below 118 the
    // columns stay at 10 and run past the right edge.
    return qMax(10.0, (largeur - 6.0 * kEspacementColonnes) / 7.0);
}

double CalendarGridView::hauteurEntete() const
{
    return std::ceil(QFontMetricsF(policeEntete()).height());
}

// Const because it only fills the mutable layout members, which lets painting and the const
// accessors call it. Repeated calls at one width return at once.
void CalendarGridView::disposer(int largeur) const
{
    if (largeur == m_largeurDisposee)
        return;
    m_largeurDisposee = largeur;
    const double colonne = largeurColonne(largeur);
    m_hautLignes.clear();
    m_hauteurLignes.clear();
    double y = hauteurEntete() + 4;
    for (int debut = 0; debut < m_cellules.size(); debut += 7) {
        double hauteur = CalendarDayCell::kHauteurMinimum;
        for (int i = debut; i < qMin(debut + 7, int(m_cellules.size())); ++i) {
            m_cellules[i].disposer(colonne);
            // The tallest cell sets the height of its whole row.
            hauteur = qMax(hauteur, m_cellules[i].hauteur());
        }
        if (debut > 0)
            y += kEspacementLignes;
        m_hautLignes.append(y);
        m_hauteurLignes.append(hauteur);
        y += hauteur;
    }
}

const QList<CalendarDayCell>& CalendarGridView::cellules() const
{
    disposer(width());
    return m_cellules;
}

QRectF CalendarGridView::rectCellule(int i) const
{
    // Must come before m_hautLignes and m_hauteurLignes are read, as it fills them. Cell 9 then
    // lies in row 1, column 2.
    disposer(width());
    if (i < 0 || i >= m_cellules.size())
        return {};
    const double colonne = largeurColonne(width());
    const int ligne = i / 7;
    return QRectF((i % 7) * (colonne + kEspacementColonnes), m_hautLignes[ligne], colonne, m_hauteurLignes[ligne]);
}

Reservation* CalendarGridView::reservationA(const QPoint& point) const
{
    for (int i = 0; i < m_cellules.size(); ++i) {
        const QRectF r = rectCellule(i);
        // Points in the header or in the gaps between cells fall in no rectangle and give null.
        // Inside a cell, the point is shifted to the cell's own coordinates.
        if (r.contains(point))
            return m_cellules[i].reservationA(QPointF(point) - r.topLeft());
    }
    return nullptr;
}

// Follows the same sums as disposer(), and the two must change together, or the widget would be
// given a height that its rows do not fit. It uses hauteurPour(), so the cells keep their current
// layout.
int CalendarGridView::heightForWidth(int width) const
{
    // Layouts ask it many times over for the same few widths.
    if (const auto connue = m_hauteursPourLargeur.constFind(width); connue != m_hauteursPourLargeur.cend())
        return *connue;
    const double colonne = largeurColonne(width);
    double hauteur = hauteurEntete();
    for (int debut = 0; debut < m_cellules.size(); debut += 7) {
        double ligne = CalendarDayCell::kHauteurMinimum;
        for (int i = debut; i < qMin(debut + 7, int(m_cellules.size())); ++i)
            ligne = qMax(ligne, m_cellules[i].hauteurPour(colonne));
        // Five rows at the minimum of 45 give the header plus 4 + 5 × 45 + 4 × 4 = 245.
        hauteur += (debut == 0 ? 4 : kEspacementLignes) + ligne;
    }
    const int resultat = int(std::ceil(hauteur));
    m_hauteursPourLargeur.insert(width, resultat);
    return resultat;
}

QSize CalendarGridView::sizeHint() const
{
    return QSize(700, heightForWidth(700));
}

QSize CalendarGridView::minimumSizeHint() const
{
    // The width at which largeurColonne() reaches its floor of 10: 70 + 48 = 118.
    const int largeur = 7 * 10 + 6 * kEspacementColonnes;
    return QSize(largeur, heightForWidth(largeur));
}

void CalendarGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    disposer(width());
}

void CalendarGridView::paintEvent(QPaintEvent*)
{
    // Needed although resizeEvent() lays out too: a data change discards the layout without any
    // resize.
    disposer(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Weekday names, shrunk down to 75 % when a column is too narrow.
    const double colonne = largeurColonne(width());
    const QFont police = policeEntete();
    for (int j = 0; j < 7; ++j) {
        const QString& jour = joursSemaine().at(j);
        QFont f = police;
        const double largeurTexte = QFontMetricsF(police).horizontalAdvance(jour);
        // A name 75 wide in a column of 60 is drawn at 80 %; one 100 wide stops at 75 % and is
        // then elided, with the metrics of the reduced font.
        if (largeurTexte > colonne)
            f.setPointSizeF(police.pointSizeF() * qMax(0.75, colonne / largeurTexte));
        const QFontMetricsF fm(f);
        painter.setFont(f);
        painter.setPen(couleurEntete());
        const QRectF cadre(j * (colonne + kEspacementColonnes), 0, colonne, hauteurEntete());
        textedispose::dessiner(painter, cadre, Qt::AlignCenter | Qt::TextSingleLine,
                               fm.elidedText(jour, Qt::ElideRight, colonne));
    }
    // The rectangle has the row's height, not the cell's own, so the backgrounds of a row line up.
    for (int i = 0; i < m_cellules.size(); ++i)
        m_cellules[i].peindre(painter, rectCellule(i));
}

void CalendarGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Reservation* r = reservationA(event->position().toPoint());
    if (r && m_onSelect)
        m_onSelect(r);
}
