#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The frame of the Séjour card's warnings (capacity, overlapping stays): a
// coral triangle beside its texts, on a light coral rounded background.
class EncadreAvertissement : public QWidget
{
    Q_OBJECT
public:
    explicit EncadreAvertissement(QWidget* parent = nullptr);

    // The column beside the icon, for the warning's texts (`spacing` apart).
    QVBoxLayout* textes() const { return m_textes; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_textes = nullptr;
};

// The symbol as a small plain label, drawn in that colour at that size.
QLabel* labelSymbole(const QString& nom, const QColor& couleur, double taille, QWidget* parent);
