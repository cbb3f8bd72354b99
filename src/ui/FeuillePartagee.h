#pragma once

#include <QFrame>
#include <QPushButton>
#include <QString>

class QStyleOptionButton;

// Controls drawn as a style sheet draws them, without a sheet of their own.
// A sheet set on a control is parsed for it, and its rules computed for it, at
// every build of the page that holds it; here the sheet is set once, on a
// hidden control of the same class, whose style draws and measures every
// control that borrows it.
namespace feuillepartagee {

// The hidden control of class `classe` (made by `fabrique`) holding `feuille`,
// made at the first call for that class and sheet, kept until the application
// ends.
QWidget* hote(const char* classe, const QString& feuille, QWidget* (*fabrique)());

// Paints `widget`'s background as its host paints its own (the sheet's
// background and border).
void peindreFond(QWidget& widget, const QWidget& hote);

} // namespace feuillepartagee

// A push button drawn by the style of a sheet it does not hold.
class BoutonFeuille : public QPushButton
{
    Q_OBJECT
public:
    explicit BoutonFeuille(QWidget* parent = nullptr);

    // The sheet it is drawn with, as setStyleSheet would take it.
    void setFeuille(const QString& feuille);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_hote = nullptr;
};

// A frame drawn on the background (and border) of a sheet it does not hold:
// its children keep the application's own style.
class CadreFeuille : public QFrame
{
    Q_OBJECT
public:
    // `hote` from feuillepartagee::hote, a QFrame.
    explicit CadreFeuille(const QWidget* hote, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QWidget* m_hote;
};
