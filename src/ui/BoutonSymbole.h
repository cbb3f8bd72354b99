#pragma once

#include <QToolButton>

// A button that is only its symbol, drawn at its icon size with no frame in
// any state (the icon's own disabled look shows when it is disabled). It
// paints itself: no style sheet needed to take the tool button's frame away.
class BoutonSymbole : public QToolButton
{
    Q_OBJECT
public:
    explicit BoutonSymbole(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
