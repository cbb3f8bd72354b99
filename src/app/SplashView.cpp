/*
 * Paints the launch overlay and drives it from its first frame to its deletion. Growth starts
 * once, from showEvent() or contenuPret(), whichever comes when the overlay is both visible and
 * free to begin. startAnimation() then sets the timer that calls hideSplash(), which a click can
 * also reach earlier. The animations only move the displayed scale and opacities, and paintEvent()
 * draws from these.
 */
#include "app/SplashView.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TavronikLogo.h"
#include "ui/TextStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <utility>

namespace {
constexpr double kLargeurLogo = 220;
constexpr double kEspacement = 16;
const QString kSlogan = QStringLiteral("Gestion de locations saisonnières");
} // namespace

SplashView::SplashView(UserDefaults& defaults, QWidget* parent) : QWidget(parent), m_etat(defaults)
{
    setAccessibleName(QStringLiteral("Tavronik"));
    setGeometry(parent->rect());
    // No layout holds the overlay, so it watches its parent's resizes in eventFilter() to keep
    // covering it.
    parent->installEventFilter(this);
    raise();
    setOpaciteAffichee(m_opaciteAffichee);
}

void SplashView::setOpaciteAffichee(double opacite)
{
    m_opaciteAffichee = opacite;
    // Fully opaque, it covers its parent's whole content: Qt then leaves the
    // views under it unpainted (they would be painted over anyway) until
    // the fade-out lets them show through.
    setAttribute(Qt::WA_OpaquePaintEvent, m_opaciteAffichee >= 1.0);
}

bool SplashView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void SplashView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // After attendreContenu() the start is left to contenuPret(). m_demarre keeps a second show
    // from replaying the growth.
    if (!m_demarre && !m_attenteContenu) {
        m_demarre = true;
        startAnimation();
    }
}

void SplashView::contenuPret()
{
    m_attenteContenu = false;
    // If the overlay is not visible yet, clearing the flag is enough: the next showEvent() starts
    // the growth.
    if (isVisible() && !m_demarre) {
        m_demarre = true;
        startAnimation();
    }
}

void SplashView::startAnimation()
{
    m_etat.demarrer();
    auto* apparition = new QVariantAnimation(this);
    apparition->setDuration(m_etat.dureeApparitionMs());
    apparition->setEasingCurve(QEasingCurve::OutCubic);
    apparition->setStartValue(0.0);
    apparition->setEndValue(1.0);
    connect(apparition, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double t = v.toDouble();
        // Runs from 0.75 to the state's scale: were that 1, t = 0.5 would give 0.875.
        m_scaleAffichee = 0.75 + (m_etat.scale() - 0.75) * t;
        m_contenuAffiche = m_etat.contentOpacity() * t;
        update();
    });
    apparition->start(QAbstractAnimation::DeleteWhenStopped);
    // The delay counts from the start of the growth, not from the moment the overlay is shown.
    QTimer::singleShot(m_etat.delaiMasquageMs(), this, &SplashView::hideSplash);
}

void SplashView::hideSplash()
{
    // After a click the timer is still pending; its later call stops here, so one fade-out runs.
    if (!m_etat.masquer())
        return;
    auto* disparition = new QVariantAnimation(this);
    disparition->setDuration(EtatSplash::kDureeDisparitionMs);
    disparition->setEasingCurve(QEasingCurve::InOutQuad);
    disparition->setStartValue(m_opaciteAffichee);
    disparition->setEndValue(m_etat.splashOpacity());
    connect(disparition, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        setOpaciteAffichee(v.toDouble());
        update();
    });
    disparition->start(QAbstractAnimation::DeleteWhenStopped);
    // Lasts as long as the fade. termine() goes out while the overlay still exists, and deletion
    // waits for the event loop.
    QTimer::singleShot(EtatSplash::kDureeDisparitionMs, this, [this] {
        m_etat.terminer();
        hide();
        Q_EMIT termine();
        deleteLater();
    });
}

void SplashView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    hideSplash();
}

void SplashView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opaciteAffichee);
    painter.fillRect(rect(), colors::toQColor(Palette::windowBackground()));
    // Emitted once, and ahead of the return below: the content opacity starts at 0, so the first
    // frame usually leaves there.
    if (!std::exchange(m_peinte, true))
        Q_EMIT premiereImage();
    // Before the fade-in moves, the logo and the line are not seen.
    if (m_opaciteAffichee * m_contenuAffiche <= 0)
        return;

    const QFont police = fonts::systeme(15, QFont::Medium);
    const QFontMetricsF metrics(police);
    const double hauteurLogo = kLargeurLogo * TavronikLogo::proportion();
    const double hauteur = hauteurLogo + kEspacement + metrics.height();
    const QPointF centre = QRectF(rect()).center();

    painter.setOpacity(m_opaciteAffichee * m_contenuAffiche);
    // With the origin at the centre, the scale grows the block around its middle instead of from a
    // corner.
    painter.translate(centre);
    painter.scale(m_scaleAffichee, m_scaleAffichee);
    TavronikLogo::dessiner(painter, QRectF(-kLargeurLogo / 2, -hauteur / 2, kLargeurLogo, hauteurLogo));
    painter.setFont(police);
    painter.setPen(textstyle::secondaire());
    // Starts 16 units under the logo and takes the widget's full width, so the text centres under
    // it.
    const QRectF ligne(-width() / 2.0, -hauteur / 2 + hauteurLogo + kEspacement, width(), metrics.height());
    painter.drawText(ligne, Qt::AlignCenter, kSlogan);
}
