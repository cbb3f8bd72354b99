#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

class CadreCarte;
class QToolButton;
class QVBoxLayout;

// The storage card of the settings page: a title line with a help button
// above a plain white card. The help popover says where the data live; a
// second click on the button closes it, as does a click elsewhere.
class SettingsSectionHeaderWithHelp : public QWidget
{
    Q_OBJECT
public:
    SettingsSectionHeaderWithHelp(const QString& titre, const QString& symbole, QWidget* parent = nullptr);

    QVBoxLayout* contenu() const { return m_contenu; }
    QToolButton* boutonAide() const { return m_aide; }
    // The popover while it is shown, else null.
    QFrame* aide() const { return m_popover; }
    bool aideVisible() const;

    // The texts of the popover, first the title.
    static QStringList textesAide();

private:
    void basculerAide();

    QToolButton* m_aide = nullptr;
    // Gone with the popover, which deletes itself on close.
    QPointer<QFrame> m_popover;
    QVBoxLayout* m_contenu = nullptr;
};
