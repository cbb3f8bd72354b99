/*
 * Draws a footer button by blending two looks, normal and hovered, both computed by
 * apparenceBoutonPied. Entering or leaving the button starts an animation whose value is kept in
 * m_progresSurvol, and each new value asks for a repaint. Painting then uses that progress as the
 * weight of the hovered colours, so m_survole is only the target while m_progresSurvol is what
 * shows.
 */
#include "ui/BoutonPied.h"

#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
constexpr double kHauteur = 30;
constexpr double kMarge = 14;
constexpr double kRayon = 7;
constexpr int kDureeSurvolMs = 120;

QColor melange(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont policeLibelle(bool principal)
{
    return fonts::systeme(13, principal ? QFont::DemiBold : QFont::Normal);
}
} // namespace

ApparenceBoutonPied apparenceBoutonPied(bool principal, bool survole, bool actif, bool presse)
{
    const Rgb coral = Palette::coral();
    ApparenceBoutonPied a;
    if (principal) {
        a.poids = QFont::DemiBold;
        a.texte = Qt::white;
        a.fond = colors::toQColor(coral, survole ? 0.85 : 1.0);
        a.bordure = colors::toQColor(coral);
    } else {
        a.poids = QFont::Normal;
        a.texte = colors::toQColor(Rgb{0.12, 0.12, 0.12});
        a.fond = colors::toQColor(survole ? Rgb{0.925, 0.91, 0.89} : Rgb{0.969, 0.961, 0.949});
        a.bordure = survole ? colors::toQColor(coral, 0.7) : colors::toQColor(Rgb{0.851, 0.835, 0.812});
    }
    // Pressed is tested first, so it wins over disabled: 0.75 whatever `actif` says.
    a.opacite = presse ? 0.75 : (actif ? 1.0 : 0.45);
    return a;
}

BoutonPied::BoutonPied(const QString& texte, bool principal, QWidget* parent)
    : QPushButton(texte, parent), m_principal(principal)
{
    setCursor(Qt::ArrowCursor);
    setFont(policeLibelle(principal));
    // Fixed both ways, the layout gives the button exactly its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kDureeSurvolMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progresSurvol = v.toDouble();
        update();
    });
}

void BoutonPied::setPrincipal(bool principal)
{
    m_principal = principal;
    setFont(policeLibelle(principal));
    // The semibold label is measured with another font, so the width may change with the role.
    updateGeometry();
    update();
}

QSize BoutonPied::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up so that the label is not cut: 61.3 + 28 = 89.3 gives 90.
    return QSize(qCeil(metrics.horizontalAdvance(text()) + 2 * kMarge), int(kHauteur));
}

void BoutonPied::changerSurvol(bool survole)
{
    if (survole == m_survole)
        return;
    m_survole = survole;
    // start() does nothing on a running animation, so a fade under way has to be stopped first.
    m_animation->stop();
    // Starting from the current progress avoids a jump: a pointer that leaves at 0.4 fades from
    // 0.4 back to 0, still over the full duration.
    m_animation->setStartValue(m_progresSurvol);
    m_animation->setEndValue(survole ? 1.0 : 0.0);
    m_animation->start();
}

void BoutonPied::enterEvent(QEnterEvent* event)
{
    changerSurvol(survolApresEntree(isEnabled()));
    QPushButton::enterEvent(event);
}

void BoutonPied::leaveEvent(QEvent* event)
{
    changerSurvol(survolApresSortie());
    QPushButton::leaveEvent(event);
}

void BoutonPied::paintEvent(QPaintEvent*)
{
    const bool actif = isEnabled();
    const ApparenceBoutonPied normal = apparenceBoutonPied(m_principal, false, actif, isDown());
    const ApparenceBoutonPied survol = apparenceBoutonPied(m_principal, true, actif, isDown());
    const double t = m_progresSurvol;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacity and text colour do not depend on the hover, so they are taken from the normal look
    // without blending.
    painter.setOpacity(normal.opacite);
    // Half a pixel inwards, the 1-wide outline falls on whole pixels and stays inside the widget.
    const QRectF cadre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forme;
    forme.addRoundedRect(cadre, kRayon, kRayon);
    painter.fillPath(forme, melange(normal.fond, survol.fond, t));
    painter.setPen(QPen(melange(normal.bordure, survol.bordure, t), 1));
    painter.drawPath(forme);
    painter.setPen(normal.texte);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
