/*
 * Draws a text link that fades under the pointer and opens a mail address when clicked. Pointer
 * events go through changerSurvol(), which starts the animation; each animated value lands in
 * m_opacite and schedules a repaint that uses it. A click goes to ouvrir(), which checks the
 * address and hands the resulting URL to the replaceable opener.
 */
#include "app/EmailRolloverLink.h"

#include "ui/Fonts.h"

#include <QDesktopServices>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr double kOpaciteSurvol = 0.8;
constexpr int kDureeSurvolMs = 150;
const QString kPrefixe = QStringLiteral("Contact : ");
} // namespace

EmailRolloverLink::EmailRolloverLink(const QString& email, const QColor& coralColor, QWidget* parent)
    : QAbstractButton(parent), m_email(email), m_coralColor(coralColor),
      m_ouvreur([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setText(kPrefixe + email);
    setAccessibleName(text());
    setFont(fonts::systeme(14, QFont::Medium));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Qt shows the pointing hand while the pointer is over the link and
    // gives the previous pointer back when it leaves.
    setCursor(Qt::PointingHandCursor);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kDureeSurvolMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacite = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, &EmailRolloverLink::ouvrir);
}

std::optional<QUrl> EmailRolloverLink::adresseMailto(const QString& email)
{
    if (email.isEmpty())
        return std::nullopt;
    // One blank or control character anywhere refuses the whole address; nothing is trimmed or
    // repaired.
    for (const QChar c : email) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the text literally, so a "?" in the address is encoded as %3F and stays in
    // the path instead of starting a query with further mail fields.
    url.setPath(email, QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void EmailRolloverLink::ouvrir()
{
    // With a refused address the click does nothing, and the opener's result is not used.
    if (const std::optional<QUrl> url = adresseMailto(m_email))
        m_ouvreur(*url);
}

QSize EmailRolloverLink::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounds up, then leaves two spare pixels in width: an advance of 100.3 gives 103.
    return QSize(qCeil(metrics.horizontalAdvance(text())) + 2, qCeil(metrics.height()));
}

void EmailRolloverLink::changerSurvol(bool survole)
{
    if (survole == m_isHovered)
        return;
    m_isHovered = survole;
    m_animation->stop();
    // Starts from the opacity on screen, so a reversal halfway does not jump: leaving at 0.9 fades
    // from 0.9 back to 1.
    m_animation->setStartValue(m_opacite);
    m_animation->setEndValue(survole ? kOpaciteSurvol : 1.0);
    m_animation->start();
}

void EmailRolloverLink::enterEvent(QEnterEvent* event)
{
    changerSurvol(true);
    QAbstractButton::enterEvent(event);
}

void EmailRolloverLink::leaveEvent(QEvent* event)
{
    changerSurvol(false);
    QAbstractButton::leaveEvent(event);
}

void EmailRolloverLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_opacite);
    painter.setFont(font());
    painter.setPen(m_coralColor);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
