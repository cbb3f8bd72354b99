/*
 * Paints a tab by hand and keeps a row of such tabs in step with a list of years. Pointer entry
 * and exit run one animation whose value lands in m_progress; fill() turns it into the tint, and
 * each step asks for a repaint. A click does not change the selection here: it reaches the
 * callback given to OngletsAnnees::actualiser, and the marks move when actualiser is called again
 * with the new choice.
 */
#include "ui/YearTabButton.h"

#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
constexpr int kMargeVerticale = 8;
constexpr int kMargeMinimale = 10;
constexpr double kRayon = 8;
constexpr int kDureeSurvolMs = 120;
} // namespace

YearTabButton::YearTabButton(const QString& label, bool isSelected, const QColor& coralColor, QWidget* parent)
    : QAbstractButton(parent), m_selected(isSelected), m_coral(coralColor)
{
    setText(label);
    setFont(fonts::systeme(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kDureeSurvolMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
}

void YearTabButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QColor YearTabButton::fill() const
{
    if (m_selected)
        return m_coral;
    QColor teinte = m_coral;
    // With an opaque accent the tint goes from alpha 0 at rest to 0.08 at full hover.
    teinte.setAlphaF(float(m_coral.alphaF() * 0.08 * m_progress));
    return teinte;
}

QColor YearTabButton::labelColor() const
{
    return m_selected ? QColor(Qt::white) : textstyle::primaire();
}

QSize YearTabButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 2 * kMargeMinimale, fm.height() + 2 * kMargeVerticale);
}

QSize YearTabButton::minimumSizeHint() const
{
    return sizeHint();
}

void YearTabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()), kRayon, kRayon);
    painter.fillPath(forme, fill());
    if (isDown() && !m_selected)
        painter.fillPath(forme, QColor(0, 0, 0, 10));
    painter.setFont(font());
    painter.setPen(labelColor());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QPen pen(m_coral, 1.5);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inset by 1, the 1.5 wide line reaches 0.75 outwards and so stays 0.25 inside the widget
        // instead of being clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRayon - 1, kRayon - 1);
    }
}

void YearTabButton::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    m_animation->stop();
    // Starts from the tint now shown: a pointer leaving at 0.4 fades back from 0.4, without a
    // jump.
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(hovered ? 1.0 : 0.0);
    m_animation->start();
}

void YearTabButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    setHovered(true);
}

void YearTabButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

bool YearTabButton::hitButton(const QPoint& pos) const
{
    // Same outline as in paintEvent, so the cut corners do not take clicks.
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()), kRayon, kRayon);
    return forme.contains(QPointF(pos));
}

void OngletsAnnees::actualiser(QBoxLayout* rangee, QWidget* parent, const QColor& corail, const QList<int>& annees,
                               std::optional<int> choisie, const std::function<void(std::optional<int>)>& choisir,
                               int elementsApres)
{
    // The second test covers a first call without years: both lists are then empty and equal, yet
    // first() below needs the "Toutes" tab.
    if (annees != m_annees || m_onglets.isEmpty()) {
        // Later: a tab may be the one whose click brought us here.
        for (YearTabButton* o : std::as_const(m_onglets)) {
            rangee->removeWidget(o);
            // Hidden at once, since the deletion waits for the event loop and a tab out of the
            // layout would still be drawn.
            o->hide();
            o->deleteLater();
        }
        m_onglets.clear();
        m_annees = annees;
        auto ajouter = [&](const QString& libelle, std::optional<int> annee) {
            auto* onglet = new YearTabButton(libelle, false, corail, parent);
            // Captured by copy, since the tab outlives this call. With unchanged years the tabs
            // keep the callback, colour and parent they were built with.
            QObject::connect(onglet, &QAbstractButton::clicked, onglet, [choisir, annee] { choisir(annee); });
            // count() grows with each insertion, so the order holds: with 5 items and 1 after, the
            // tabs go to 4, then 5.
            rangee->insertWidget(rangee->count() - elementsApres, onglet);
            m_onglets.append(onglet);
        };
        ajouter(QStringLiteral("Toutes"), std::nullopt);
        for (const int annee : annees)
            ajouter(QString::number(annee), annee);
    }
    m_onglets.first()->setSelected(!choisie);
    // Tab 0 is "Toutes", so year i is at i + 1. An empty choice equals no year.
    for (qsizetype i = 0; i < m_annees.size(); ++i)
        m_onglets[i + 1]->setSelected(choisie == m_annees[i]);
}
