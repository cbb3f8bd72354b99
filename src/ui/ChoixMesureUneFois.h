#pragma once

#include <QComboBox>

#include <optional>
#include <utility>

// A combo box as wide as its longest entry (QComboBox::AdjustToContents)
// whose width is measured once per list of entries, font and style, and
// remembered for the next box showing the same list: a directory of every
// guest is laid out at the first opening of its form, not at each one.
// Call entreesChangees() after changing the entries.
class ChoixMesureUneFois : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoixMesureUneFois(QWidget* parent = nullptr);

    void entreesChangees();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    const std::pair<QSize, QSize>& mesures() const;

    mutable std::optional<std::pair<QSize, QSize>> m_mesures;
};
