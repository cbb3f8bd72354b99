#pragma once

#include <QLabel>

// A one-line title that, when its place is too narrow, draws its text
// smaller, down to 80 % of its size (then it is cut).
class LibelleReductible : public QLabel
{
    Q_OBJECT
public:
    LibelleReductible(const QFont& police, QWidget* parent = nullptr);

    static constexpr double kReductionMinimum = 0.8;

    // The scale the text is drawn at (1 when it fits).
    double echelle() const;
    // Whether the text is drawn whole at the current width.
    bool texteEntier() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont policeA(double echelle) const;

    QFont m_police;
};
