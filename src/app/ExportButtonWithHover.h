#pragma once

#include <QAbstractButton>

class QGraphicsDropShadowEffect;

// The button at the foot of the sidebar, "Exporter les arrivées (.ics)", on a
// light coral fill that dims and casts a soft shadow under the pointer.
class ExportButtonWithHover : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ExportButtonWithHover(QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    QRectF zoneTexte(double largeur) const;

    bool m_hovered = false;
    QGraphicsDropShadowEffect* m_ombre = nullptr;
};
