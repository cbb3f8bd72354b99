#pragma once

#include <QAbstractButton>
#include <QColor>

// A plain button of the form, without border or background: an icon and its
// text, 5 pixels apart, in one colour ("Effacer les dates…" in red,
// "Rétablir les dates" in blue).
class BoutonLien : public QAbstractButton
{
    Q_OBJECT
public:
    explicit BoutonLien(QWidget* parent = nullptr);

    // The symbol name, the text and the colour together.
    void definir(const QString& symbole, const QString& texte, const QColor& couleur);
    QString symbole() const { return m_symbole; }
    QColor couleur() const { return m_couleur; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbole;
    QColor m_couleur;
};
