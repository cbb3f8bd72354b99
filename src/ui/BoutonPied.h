#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>

class QVariantAnimation;

// The look of the footer buttons (reservation form, reminders window,
// dashboard): a filled coral button for the main action, light buttons for
// the others. Widget-free, so that every state can be checked.
struct ApparenceBoutonPied
{
    QColor fond;
    QColor bordure;
    QColor texte;
    QFont::Weight poids = QFont::Normal;
    double opacite = 1.0; // of the whole button
};

// The look for a state: principal or not, under the pointer, enabled, pressed.
ApparenceBoutonPied apparenceBoutonPied(bool principal, bool survole, bool actif, bool presse);

// The hover state after the pointer enters (only an enabled button shows it)
// or leaves the button. A button disabled while under the pointer keeps its
// state until the pointer next enters or leaves.
inline bool survolApresEntree(bool actif)
{
    return actif;
}
inline bool survolApresSortie()
{
    return false;
}

// A footer button: 30 points high, 14 points of space each side of its label,
// rounded corners of 7 points; the hover colours fade in and out over 0.12 s.
//     auto* fermer = new BoutonPied(QStringLiteral("Fermer"), true, this);
//     connect(fermer, &QPushButton::clicked, …);
class BoutonPied : public QPushButton
{
    Q_OBJECT
public:
    explicit BoutonPied(const QString& texte, bool principal = false, QWidget* parent = nullptr);

    bool principal() const { return m_principal; }
    void setPrincipal(bool principal);
    bool survole() const { return m_survole; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void changerSurvol(bool survole);

    bool m_principal = false;
    bool m_survole = false;
    double m_progresSurvol = 0; // 0: normal colours, 1: hover colours
    QVariantAnimation* m_animation = nullptr;
};
