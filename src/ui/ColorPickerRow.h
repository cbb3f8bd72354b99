#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;

// A row of the twelve palette swatches; the one whose key is the current key
// wears a ring. Clicking a swatch makes its key the current one.
class ColorPickerRow : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPickerRow(const QString& colorKey, QWidget* parent = nullptr);
    // Swatches of that diameter and opacity, `espacement` points apart.
    ColorPickerRow(const QString& colorKey, int diametre, double opacite, int espacement, QWidget* parent = nullptr);

    QString colorKey() const { return m_colorKey; }
    void setColorKey(const QString& key);

    // The swatches, in palette order, and the key of the one drawn with the
    // ring (empty when the key is not in the palette).
    QList<QAbstractButton*> swatches() const { return m_swatches; }
    QString cleEntouree() const;

Q_SIGNALS:
    void colorKeyChanged(const QString& key);

private:
    QString m_colorKey;
    QList<QAbstractButton*> m_swatches;
};
