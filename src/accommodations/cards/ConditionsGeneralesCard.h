#pragma once

#include "accommodations/cards/StyleCarte.h"

#include <functional>

class QCheckBox;
class QLabel;
class Settings;
class TexteEditeur;

// The general conditions of the accommodation's contracts: the common ones
// (shown, not editable here) or a text of its own, started from a copy of the
// common ones.
class ConditionsGeneralesCard : public CarteWidget
{
    Q_OBJECT
public:
    ConditionsGeneralesCard(Settings& gite, std::function<void()> onChange, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    QCheckBox* caseCommunes() const { return m_communes; }
    TexteEditeur* editeur() const { return m_editeur; }
    QLabel* texteCommun() const { return m_texteCommun; }

protected:
    void actualiserCarte() override;

private:
    Settings& m_gite;
    QLabel* m_titre = nullptr;
    QCheckBox* m_communes = nullptr;
    QWidget* m_propres = nullptr;
    TexteEditeur* m_editeur = nullptr;
    QWidget* m_partagees = nullptr;
    QLabel* m_texteCommun = nullptr;
};
