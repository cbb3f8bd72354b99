#pragma once

#include <QString>

// What a one-line field of a card does on each event, whatever it holds (an
// amount or a text): the widget forwards, the state decides what is shown and
// when the attribute is written.
class EtatChampLigne
{
public:
    virtual ~EtatChampLigne() = default;

    virtual const QString& texte() const = 0;
    virtual bool enEdition() const = 0;
    virtual void prendreFocus() = 0;
    virtual void modifierTexte(const QString& texte) = 0;
    virtual void retour() = 0;
    virtual void echap() = 0;
    virtual void perdreFocus() = 0;
    virtual void disparaitre() = 0;
    virtual void valeurStockeeChangee() = 0;
};
