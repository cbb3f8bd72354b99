#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// The title of a section of stays or documents: a platform symbol in the
// accent colour, 6 points, then the title, both in the system font at 14
// points, bold, vertically centred. A widget for the pages that lay out their
// sections with widgets; peindre() for the lists that draw their rows.
//     new ReservationSectionHeader(QStringLiteral("À venir"), QStringLiteral("calendar.badge.clock"), coral, this);
class ReservationSectionHeader : public QWidget
{
    Q_OBJECT
public:
    ReservationSectionHeader(const QString& title, const QString& icon, const QColor& coralColor,
                             QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString icon() const { return m_icon; }

    // Width and height of the symbol and the title together.
    static QSize taille(const QString& title);
    // Draws them at the leading edge of the rectangle, vertically centred;
    // returns the x just after the title.
    static int peindre(QPainter& painter, const QRect& rect, const QString& title, const QString& icon,
                       const QColor& coralColor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_icon;
    QColor m_coral;
};
