#pragma once

#include "accommodations/cards/SaisieCarte.h"

#include <QComboBox>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class Settings;

// A drop-down menu of the cards, in its own font from the start. QComboBox
// builds its list of choices at once for a new font, whether it ever opens or
// not: made in its font, it builds the list only when it first opens.
class MenuCarte : public QComboBox
{
    Q_OBJECT
public:
    explicit MenuCarte(const QFont& police, QWidget* parent = nullptr);

    // The sizes a combo box measures, found again for a menu alike measured
    // before (the page is built anew at each visit, with the same menus).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QSize mesure(bool minimum) const;

    bool m_construction = false;
};

// A menu of fixed option texts, shown verbatim, following a text of the
// record: `lire` gives the option to show, `choisir` stores the option picked
// (also when it was already shown), then `onChange` runs.
class MenuOptions : public MenuCarte, public SaisieCarte
{
    Q_OBJECT
public:
    MenuOptions(const QStringList& options, std::function<QString()> lire, std::function<void(const QString&)> choisir,
                std::function<void()> onChange, int largeur, QWidget* parent = nullptr);

    void actualiser() override;
    void terminerSaisie() override {}

private:
    std::function<QString()> m_lire;
};

// The classement menu of the Informations card (200 points wide).
MenuOptions* creerClassementPicker(Settings& gite, std::function<void()> onChange, QWidget* parent);

// Two small arrows that move a whole number by one between two bounds, with
// no text of their own: the value is shown beside them.
class Stepper : public QWidget
{
    Q_OBJECT
public:
    Stepper(int minimum, int maximum, QWidget* parent = nullptr);

    int valeur() const { return m_valeur; }
    // Shows a value (brought within the bounds) without announcing it.
    void setValeur(int valeur);
    QToolButton* boutonPlus() const { return m_plus; }
    QToolButton* boutonMoins() const { return m_moins; }

Q_SIGNALS:
    // The owner moved the value.
    void valeurChoisie(int valeur);

private:
    void pas(int delta);

    int m_minimum;
    int m_maximum;
    int m_valeur;
    QToolButton* m_plus = nullptr;
    QToolButton* m_moins = nullptr;
};

// The minus / count / plus control of the maximum capacity.
class CapacityStepper : public QWidget, public SaisieCarte
{
    Q_OBJECT
public:
    CapacityStepper(Settings& gite, std::function<void()> onChange, const QColor& grisFonce, QWidget* parent = nullptr);

    QToolButton* boutonMoins() const { return m_moins; }
    QToolButton* boutonPlus() const { return m_plus; }
    QString texte() const;

    void actualiser() override;
    void terminerSaisie() override {}

private:
    Settings& m_gite;
    std::function<void()> m_onChange;
    QColor m_grisFonce;
    QToolButton* m_moins = nullptr;
    QToolButton* m_plus = nullptr;
    QLabel* m_compte = nullptr;
};
