#pragma once

#include <QWidget>

class FormattedLabel;
class QPushButton;

// The banner above a filtered page whose accommodation has no stay at all:
// "Aucune réservation pour <name> : la page est filtrée sur cet
// hébergement." with the name in bold, and the button that shows every
// accommodation again.
class BanniereFiltre : public QWidget
{
    Q_OBJECT
public:
    explicit BanniereFiltre(QWidget* parent = nullptr);

    void setNom(const QString& nom);
    FormattedLabel* message() const { return m_message; }
    QPushButton* bouton() const { return m_bouton; }

Q_SIGNALS:
    void afficherTousDemande();

private:
    FormattedLabel* m_message = nullptr;
    QPushButton* m_bouton = nullptr;
};
