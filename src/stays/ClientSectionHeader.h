#pragma once

#include <QPainterPath>
#include <QWidget>

class QPainter;

// The letter that opens a section of the directory. The list draws it for
// its header rows; this widget is the copy pinned over the top of the list
// while its section scrolls.
class ClientSectionHeader : public QWidget
{
    Q_OBJECT
public:
    explicit ClientSectionHeader(QWidget* parent = nullptr);

    QString letter() const { return m_letter; }
    void setLetter(const QString& letter);
    // The shape the header is clipped to, in its own coordinates (the
    // rounded corners of the list it covers); empty for none.
    void setForme(const QPainterPath& forme);

    // 14 points above the letter, 6 below, then the divider.
    static int hauteur();
    // Draws the header in the rectangle, its background limited to the shape
    // (the list's rounded corners) when one is given.
    static void peindre(QPainter& painter, const QRect& rect, const QString& letter, const QPainterPath* forme);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
    QPainterPath m_forme;
};
