/*
 * Shows the year tabs in one row that scrolls sideways, with an arrow at each end when the row is
 * wider than the strip. New years, a resize, a layout change in the row and scroll bar movements
 * all lead to the same step, which shows or hides the arrows and enables them. That step reads the
 * row's current width, so the row must be resized before it runs. The selected tab is brought into
 * view last, once the geometry is settled.
 */
#include "ui/BandeauAnnees.h"

#include "ui/BoutonSymbole.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int kEcart = 8;
} // namespace

BandeauAnnees::BandeauAnnees(const QColor& corail, QWidget* parent) : QWidget(parent), m_corail(corail)
{
    // The height stays at the size hint; only the width gives way, down to the minimum hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(4);
    const auto fleche = [this](const QString& symbole, const QString& aide) {
        auto* bouton = new BoutonSymbole(this);
        bouton->setIcon(symbols::icone(symbole, textstyle::primaire(), 14));
        bouton->setIconSize(QSize(14, 14));
        bouton->setToolTip(aide);
        bouton->setAccessibleName(aide);
        bouton->setCursor(Qt::PointingHandCursor);
        // The keyboard goes from tab to tab, and the strip follows it.
        bouton->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow down repeats its click, so the strip keeps scrolling.
        bouton->setAutoRepeat(true);
        bouton->hide();
        return bouton;
    };
    m_recentes = fleche(QStringLiteral("chevron.left"), QStringLiteral("Années plus récentes"));
    m_anciennes = fleche(QStringLiteral("chevron.right"), QStringLiteral("Années plus anciennes"));
    connect(m_recentes, &QToolButton::clicked, this, [this] { defiler(-1); });
    connect(m_anciennes, &QToolButton::clicked, this, [this] { defiler(1); });

    m_vue = new QScrollArea(this);
    m_vue->setFrameShape(QFrame::NoFrame);
    // The hidden scroll bar still holds the position: the arrows move its value and their enabled
    // state is read from it.
    m_vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row keeps its natural width instead of being fitted to the view, which is why
    // adjustSize() is called by hand after changes.
    m_vue->setWidgetResizable(false);
    m_vue->setFocusPolicy(Qt::NoFocus);
    // The bar's own white shows through.
    m_vue->setAutoFillBackground(false);
    m_vue->viewport()->setAutoFillBackground(false);
    m_interieur = new QWidget(m_vue->viewport());
    m_interieur->setAutoFillBackground(false);
    m_rangee = new QHBoxLayout(m_interieur);
    m_rangee->setContentsMargins(0, 0, 0, 0);
    m_rangee->setSpacing(kEcart);
    m_vue->setWidget(m_interieur);
    m_interieur->installEventFilter(this);
    connect(m_vue->horizontalScrollBar(), &QScrollBar::valueChanged, this, &BandeauAnnees::disposer);
    // The range can change without the value moving, for instance when the view widens, and the
    // arrows depend on both.
    connect(m_vue->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &BandeauAnnees::disposer);

    ligne->addWidget(m_recentes);
    ligne->addWidget(m_vue, 1);
    ligne->addWidget(m_anciennes);
}

void BandeauAnnees::actualiser(const QList<int>& annees, std::optional<int> choisie,
                               const std::function<void(std::optional<int>)>& choisir)
{
    m_onglets.actualiser(m_rangee, m_interieur, m_corail, annees, choisie, choisir);
    m_interieur->adjustSize();
    updateGeometry();
    disposer();
    montrerChoisi();
}

bool BandeauAnnees::ongletEnVue(const YearTabButton* onglet) const
{
    // Visibility is asked relative to the strip, so the answer does not depend on the window being
    // shown.
    if (!onglet || !onglet->isVisibleTo(this))
        return false;
    const QRect dansLaVue(onglet->mapTo(m_vue->viewport(), QPoint(0, 0)), onglet->size());
    // A tab cut off at an edge does not count as in view.
    return m_vue->viewport()->rect().contains(dansLaVue);
}

QSize BandeauAnnees::sizeHint() const
{
    const QSize rangee = m_interieur->sizeHint();
    // The arrows' height counts even while they are hidden, so the strip does not grow when they
    // appear.
    return {rangee.width(), std::max(rangee.height(), m_anciennes->sizeHint().height())};
}

QSize BandeauAnnees::minimumSizeHint() const
{
    // The arrows and the first tab, whatever the number of years.
    const int premier = onglets().isEmpty() ? 0 : onglets().first()->sizeHint().width();
    // Two spacings, one on each side of the view. Arrows of 24 and a first tab of 60 give 48 + 8 +
    // 60 = 116.
    const int fleches = m_recentes->sizeHint().width() + m_anciennes->sizeHint().width() + 2 * layout()->spacing();
    return {fleches + premier, sizeHint().height()};
}

void BandeauAnnees::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    disposer();
    // A narrower view may have pushed the selected tab out of sight.
    montrerChoisi();
}

bool BandeauAnnees::eventFilter(QObject* objet, QEvent* event)
{
    // A tab's text or font changed: the row takes its new size.
    if (objet == m_interieur && event->type() == QEvent::LayoutRequest) {
        m_interieur->adjustSize();
        updateGeometry();
        disposer();
    }
    // The event is only observed and still reaches the row.
    return QWidget::eventFilter(objet, event);
}

void BandeauAnnees::disposer()
{
    // Decided on the strip's own width, so that showing the arrows (which
    // narrows the view) never takes them away again.
    const bool deborde = m_interieur->width() > width();
    m_recentes->setVisible(deborde);
    m_anciennes->setVisible(deborde);
    m_vue->setFixedHeight(m_interieur->height());
    const QScrollBar* barre = m_vue->horizontalScrollBar();
    m_recentes->setEnabled(barre->value() > barre->minimum());
    m_anciennes->setEnabled(barre->value() < barre->maximum());
}

void BandeauAnnees::defiler(int sens)
{
    // Most of a view at a time, the last tab seen staying in sight.
    QScrollBar* barre = m_vue->horizontalScrollBar();
    // A view 400 wide moves by 300. The minimum of 1 keeps the arrows working on a very narrow
    // view, and the scroll bar itself stops at its ends.
    const int pas = std::max(1, m_vue->viewport()->width() * 3 / 4);
    barre->setValue(barre->value() + sens * pas);
}

void BandeauAnnees::montrerChoisi()
{
    for (YearTabButton* onglet : onglets()) {
        if (onglet->isSelected()) {
            // Without margins, a tab already in full view causes no scrolling. When no tab is
            // selected, the position stays as it was.
            m_vue->ensureWidgetVisible(onglet, 0, 0);
            return;
        }
    }
}
