#pragma once

#include "app/EnvironnementPage.h"

#include <QWidget>

// A single top-level window of the application besides the main one: the
// settings window ("settings-window") and the help window ("help-window").
// Its content comes from its factory (Pages.h); an empty factory shows an
// empty page bearing the window's title.
class FenetreSecondaire : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kIdParametres = QStringLiteral("settings-window");
    static inline const QString kIdAide = QStringLiteral("help-window");

    static FenetreSecondaire* creerParametres(const EnvironnementPage& environnement);
    static FenetreSecondaire* creerAide(const EnvironnementPage& environnement);

    QWidget* contenu() const { return m_contenu; }

private:
    FenetreSecondaire(const QString& identifiant, const QString& titre, const FabriquePage& fabrique,
                      const EnvironnementPage& environnement);

    QWidget* m_contenu = nullptr;
};
