#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QUrl>

#include <functional>
#include <optional>

class QVariantAnimation;

// The About card's mail link: "Contact : " and the address, in the accent
// colour, dimmed while the pointer is over it; a click asks the desktop to
// compose a message to that address.
class EmailRolloverLink : public QAbstractButton
{
    Q_OBJECT
public:
    using Ouvreur = std::function<bool(const QUrl&)>;

    EmailRolloverLink(const QString& email, const QColor& coralColor, QWidget* parent = nullptr);

    // The mailto: address, built from its parts so that nothing in the
    // address can reach beyond it; none for an address that cannot be one
    // (empty, or holding spaces or control characters).
    static std::optional<QUrl> adresseMailto(const QString& email);

    QString email() const { return m_email; }
    bool isHovered() const { return m_isHovered; }
    // The opacity drawn now: 1, or 0.8 under the pointer (animated between).
    double opacite() const { return m_opacite; }
    // How the address is opened: QDesktopServices::openUrl unless replaced (tests).
    void setOuvreur(Ouvreur ouvreur) { m_ouvreur = std::move(ouvreur); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ouvrir();
    void changerSurvol(bool survole);

    QString m_email;
    QColor m_coralColor;
    bool m_isHovered = false;
    double m_opacite = 1.0;
    QVariantAnimation* m_animation = nullptr;
    Ouvreur m_ouvreur;
};
