#pragma once

#include "accommodations/cards/ReglagesTVA.h"
#include "accommodations/cards/StyleCarte.h"

#include <QList>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class Settings;

// "Pays, facturation & TVA": the accommodation's country (and so its
// currency), its VAT liability and rate (TPS and TVQ in Québec, the regime in
// Belgium), the tax numbers, the mention of invoices without VAT and who
// receives the tourist tax. Everything is written to the user defaults at
// once; the page builds its cards again after a change of country.
class TVASettingsCard : public CarteWidget
{
    Q_OBJECT
public:
    TVASettingsCard(Settings& gite, const QString& cle, std::function<void()> onChange,
                    std::function<void()> onPaysChange, QWidget* parent = nullptr);

    reglagestva::ReglagesTVACarte& reglages() { return m_reglages; }

    QComboBox* menuPays() const { return m_menuPays; }
    QLabel* resume() const { return m_resume; }
    QCheckBox* caseAssujetti() const { return m_assujetti; }
    QList<QAbstractButton*> boutonsRegime() const { return m_regimes; }
    QComboBox* menuTaux() const { return m_menuTaux; }
    QLineEdit* champTaux() const { return m_champTaux; }
    QLabel* erreurTaux() const { return m_erreurTaux; }
    QLabel* taxesQuebec() const { return m_taxesQuebec; }
    QLineEdit* champNumero() const { return m_numero; }
    QLineEdit* champTvq() const { return m_tvq; }
    QLineEdit* champMention() const { return m_mention; }
    QLineEdit* champBeneficiaire() const { return m_beneficiaire; }
    QLabel* aide() const { return m_aide; }

    void recommencer() override;

protected:
    void actualiserCarte() override;

private:
    QWidget* rangee(QHBoxLayout** ligne);
    void choisirPays(int index);
    void remplirMenuTaux();

    reglagestva::ReglagesTVACarte m_reglages;
    PaysHébergement m_pays;
    bool m_ligneTauxAffichee = false;

    QComboBox* m_menuPays = nullptr;
    QLabel* m_resume = nullptr;
    QCheckBox* m_assujetti = nullptr;
    QList<QAbstractButton*> m_regimes;
    QWidget* m_blocTaux = nullptr;
    QComboBox* m_menuTaux = nullptr;
    QLineEdit* m_champTaux = nullptr;
    QLabel* m_pourcent = nullptr;
    QLabel* m_erreurTaux = nullptr;
    QLabel* m_taxesQuebec = nullptr;
    QWidget* m_ligneNumero = nullptr;
    QLineEdit* m_numero = nullptr;
    QWidget* m_ligneTvq = nullptr;
    QLineEdit* m_tvq = nullptr;
    QWidget* m_ligneMention = nullptr;
    QLineEdit* m_mention = nullptr;
    QLineEdit* m_beneficiaire = nullptr;
    QLabel* m_aide = nullptr;
};
