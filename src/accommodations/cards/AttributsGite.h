#pragma once

#include "model/Settings.h"

#include <QString>

// The attribute of an accommodation that a card field reads and writes, as
// the pair of its typed getter and setter:
//     AttributMontant{&Settings::cleaningFee, &Settings::setCleaningFee}
struct AttributMontant
{
    double (Settings::*lire)() const;
    void (Settings::*ecrire)(const double&);
};

struct AttributTexte
{
    QString (Settings::*lire)() const;
    void (Settings::*ecrire)(const QString&);
};
