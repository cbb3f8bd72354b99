#pragma once

#include <QAbstractButton>

// One entry of the dark sidebar: its symbol and title on a light rounded fill
// when selected, a faint white fill under the pointer otherwise.
class DarkSidebarNavItem : public QAbstractButton
{
    Q_OBJECT
public:
    DarkSidebarNavItem(const QString& title, const QString& icon, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }

    // The padding above and below the title: 10 as drawn, less in a low window.
    static constexpr int kMargeVerticale = 10;
    int margeVerticale() const { return m_margeVerticale; }
    void setMargeVerticale(int marge);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    bool m_selected = false;
    bool m_hovered = false;
    int m_margeVerticale = kMargeVerticale;
};
