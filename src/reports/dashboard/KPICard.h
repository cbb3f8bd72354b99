#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// One key figure of the dashboard: its name in capitals at 11 points (down to
// 9 before it is cut), then its value in the display font at 21 points, which
// shrinks down to half that size before it is cut with "…"; a bar of the
// accent colour along the top edge of a white card with rounded corners.
class KPICard : public QWidget
{
    Q_OBJECT
public:
    KPICard(const QString& label, const QString& value, const QColor& accent, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor accent() const { return m_accent; }
    void setContenu(const QString& label, const QString& value, const QColor& accent);

    // The size in points at which the value is drawn in that width: 21 when
    // it fits, else the largest size down to 10.5 at which it fits, else
    // 10.5 (and the text is then cut).
    static double tailleValeur(const QString& value, double largeur);
    double tailleValeurAffichee() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_accent;
};
