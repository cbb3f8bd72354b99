#pragma once

#include <QColor>
#include <QPushButton>

// A flat button: its symbol and text in one colour, 2 points from its edges,
// with no frame or background in any state; the style draws the keyboard
// focus. It paints itself, so a page can show it without a style sheet.
//     auto* supprimer = new BoutonPlat(QStringLiteral("Supprimer"), rouge, this);
//     supprimer->setIcon(symbols::icone(QStringLiteral("trash"), rouge, 12));
class BoutonPlat : public QPushButton
{
    Q_OBJECT
public:
    BoutonPlat(const QString& texte, const QColor& couleur, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_couleur;
};
