#pragma once

#include <QLabel>

// A path on one line, cut in its middle when too long (plain text).
class CheminElide : public QLabel
{
    Q_OBJECT
public:
    explicit CheminElide(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
