#pragma once

#include "ui/EntreesChoix.h"

#include <QColor>
#include <QComboBox>
#include <QList>
#include <QVariant>

#include <optional>

// The flat look of the form's pickers, widget-free so that each state can be
// checked: white with dark text when enabled, light grey with greyed text
// and chevron when disabled, always the same beige outline.
struct ApparenceMenuSobre
{
    QColor fond;
    QColor texte;
    QColor chevron;
    QColor bordure;
};
ApparenceMenuSobre apparenceMenuSobre(bool actif);

// A picker of the reservation form drawn as a flat label (a text and a
// chevron in a rounded frame) over a combo box that keeps its behaviour: a
// click or the keyboard opens its list, the current choice is ticked. The
// text shown is the caller's (the current choice in words), which may name
// no entry at all. Entries carry a value; the owner's choice is reported once
// the list has closed, so that the caller may rebuild the entries meanwhile.
// The list reads the entries where they are kept (no item per entry is
// made), so that a picker of the whole directory costs no more to fill than
// a list shared with it.
class MenuSobre : public QComboBox
{
    Q_OBJECT
public:
    using Entree = EntreeChoix;
    static Entree separateur() { return {QString(), QVariant(), true}; }
    // One entry per name, valued with the name; then, when given, a divider
    // and the entry "Autre…" valued with that tag.
    static QList<Entree> entreesNommees(const QStringList& noms, const QString& tagAutre = QString());

    static constexpr int kHauteurMinimum = 24;

    explicit MenuSobre(QWidget* parent = nullptr);

    QString texte() const { return m_texte; }
    void setTexte(const QString& texte);
    // Replaces the entries when they differ; reports nothing.
    void definirEntrees(const QList<Entree>& entrees);
    // Whether the ideal width leaves room for the longest entry (the
    // default), or follows the text shown alone: for a picker whose row
    // gives it its share whatever it asks, so that a long list is never
    // measured.
    void setTailleSelonEntrees(bool selonEntrees);
    const QList<Entree>& entrees() const { return m_entrees; }
    // Ticks the entry of that value, or none; reports nothing.
    void selectionnerValeur(const QVariant& valeur);
    // Ticks the entry of that value and shows that text.
    void afficher(const QVariant& valeur, const QString& texte);
    // Chooses the entry at that index as the owner would (tests, keyboard).
    void choisir(int index);

    QSize sizeHint() const override;
    // The width at which that text shows whole on the closed picker.
    int largeurPourTexte(const QString& texte) const;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valeurChoisie(const QVariant& valeur);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString m_texte;
    QList<Entree> m_entrees;
    ModeleEntrees* m_modele = nullptr;
    bool m_tailleSelonEntrees = true;
    // The size asked, kept until the text, the entries or the font change:
    // the guests' picker holds the whole directory.
    mutable std::optional<double> m_largeurEntrees;
    mutable std::optional<QSize> m_taille;
};
