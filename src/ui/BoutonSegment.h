#pragma once

#include <QPushButton>

// One segment of a segmented control: a checkable button with a thin grey
// outline on white, filled in coral once chosen, its text 10 points from each
// side and 3 from the top and bottom. It paints itself: a page of segments
// shows without a style sheet to match.
class BoutonSegment : public QPushButton
{
    Q_OBJECT
public:
    explicit BoutonSegment(const QString& texte, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    mutable QString m_texteMesure;
    mutable QSize m_taille;
};
