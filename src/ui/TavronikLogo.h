#pragma once

#include <QWidget>

class QPainter;
class QRectF;

// The product logo ("HeaderLogo"), drawn at a given width with its own
// proportions: the launch overlay and the about card of the help window.
class TavronikLogo : public QWidget
{
    Q_OBJECT
public:
    explicit TavronikLogo(double width, QWidget* parent = nullptr);

    // Height over width of the drawing.
    static double proportion();
    // Draws the logo fitted in the rectangle, centred, never stretched.
    static void dessiner(QPainter& painter, const QRectF& cadre);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_width;
};
