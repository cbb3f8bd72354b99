#pragma once

#include "ui/CadreCarte.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QPainter;
class QRectF;

// The frame of the help's cards: a white rounded rectangle with a fine
// border. Its soft shadow falls outside the card, so the column that holds
// the cards draws it (peindreOmbre) before the cards paint over it.
class CadreCarteAide : public CadreCarte
{
    Q_OBJECT
public:
    explicit CadreCarteAide(QWidget* parent = nullptr);

    static void peindreOmbre(QPainter& painter, const QRectF& cadre);
};

// One card of the help: a head row (the symbol on its tinted tile, the title
// and the one-line description), a divider, then the card's own content.
class HelpSectionCard : public CadreCarteAide
{
    Q_OBJECT
public:
    // Takes ownership of contenu.
    HelpSectionCard(const QString& icon, const QColor& iconColor, const QString& title, const QString& description,
                    QWidget* contenu, QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    QColor iconColor() const { return m_iconColor; }
    QString title() const;
    QString description() const;
    QWidget* contenu() const { return m_contenu; }

private:
    QString m_icon;
    QColor m_iconColor;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QWidget* m_contenu = nullptr;
};

// The horizontal divider line of the help's cards.
class SeparateurAide : public QWidget
{
    Q_OBJECT
public:
    explicit SeparateurAide(QWidget* parent = nullptr);
};
