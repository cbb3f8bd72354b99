/*
 * Paints one tab from three flags and takes in drags of files. The selected flag is fixed at
 * construction, while pointer and drag events flip the hovered and targeted ones and ask for a
 * repaint. A drop is accepted at once, but its paths reach the callback on a later turn of the
 * event loop, one call per path.
 */
#include "documents/DocumentTabButton.h"

#include "documents/FichiersDeposes.h"
#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kMargeH = 16;
constexpr int kMargeV = 6;
constexpr double kRayon = 8;

QColor coral(double opacite = 1.0)
{
    return colors::toQColor(Palette::coral(), opacite);
}

} // namespace

DocumentTabButton::DocumentTabButton(const QString& label, bool isSelected,
                                     std::function<void(const QString&)> onDropFile, QWidget* parent)
    : QAbstractButton(parent), m_isSelected(isSelected), m_onDropFile(std::move(onDropFile))
{
    setText(label);
    setAccessibleName(label);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    setFont(fonts::systeme(13, QFont::Medium));
}

QSize DocumentTabButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(kMargeH + fm.horizontalAdvance(text()) + kMargeH, kMargeV + fm.height() + kMargeV);
}

void DocumentTabButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the 2-pixel outline, centred on this edge, is not cut by the
    // widget's bounds.
    const QRectF forme = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath chemin;
    chemin.addRoundedRect(forme, kRayon, kRayon);
    QColor fond = Qt::white;
    // Selection outranks a drag and a drag outranks hover: a selected tab keeps its full coral
    // under a drag.
    if (m_isSelected)
        fond = coral();
    else if (m_isTargeted)
        fond = coral(0.20);
    else if (m_isHovered)
        fond = coral(0.08);
    p.fillPath(chemin, fond);
    p.setFont(font());
    p.setPen(m_isSelected ? QColor(Qt::white) : textstyle::primaire());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (m_isTargeted) {
        p.setPen(QPen(coral(), 2));
        p.drawPath(chemin);
    } else if (!m_isSelected) {
        p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.08f), 1));
        p.drawPath(chemin);
    }
}

void DocumentTabButton::enterEvent(QEnterEvent* event)
{
    m_isHovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DocumentTabButton::leaveEvent(QEvent* event)
{
    m_isHovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DocumentTabButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (!fichiersdeposes::porteDesFichiers(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_isTargeted = true;
    update();
}

void DocumentTabButton::dragLeaveEvent(QDragLeaveEvent*)
{
    m_isTargeted = false;
    update();
}

void DocumentTabButton::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight is cleared here as well.
    m_isTargeted = false;
    update();
    const QStringList chemins = fichiersdeposes::chemins(event->mimeData());
    event->acceptProposedAction();
    // Once the drag is over: the page moves the files and rebuilds its tabs,
    // this one included.
    const auto remise = m_onDropFile;
    // The callback and the paths are captured by copy, as this tab may be gone by then. The parent
    // is the timer's context: if it is destroyed first, nothing is delivered.
    QTimer::singleShot(0, parentWidget(), [remise, chemins] {
        for (const QString& chemin : chemins)
            remise(chemin);
    });
}
