/*
 * Shows the palette as round buttons and keeps one key as the current choice. Clicks and outside
 * calls both go through setColorKey, which moves the ring and then reports a change. Swatches and
 * palette entries are matched by index, so paletteSources() must keep its order and length while a
 * row exists.
 */
#include "ui/ColorPickerRow.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/TextStyle.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kDiametre = 24;
constexpr double kOpacite = 0.35;
constexpr int kEspacement = 8;

class Swatch : public QAbstractButton
{
public:
    Swatch(const PaletteEntry& entry, int diametre, double opacite, QWidget* parent)
        : QAbstractButton(parent), m_colour(entry.colour), m_opacite(opacite)
    {
        setFixedSize(diametre, diametre);
        setToolTip(entry.label);
        setAccessibleName(entry.label);
        setCursor(Qt::PointingHandCursor);
        // A click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colors::toQColor(m_colour, m_opacite));
        p.drawEllipse(QRectF(rect()));
        if (m_selected) {
            // The ring lies on the circle's outline, inside the swatch.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(textstyle::primaire(), 2));
            // A pen 2 wide reaches 1 to each side of its path: on a swatch of 24 the path is 22
            // across and the stroke ends exactly at the edge.
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    Rgb m_colour;
    double m_opacite;
    bool m_selected = false;
};

} // namespace

ColorPickerRow::ColorPickerRow(const QString& colorKey, QWidget* parent)
    : ColorPickerRow(colorKey, kDiametre, kOpacite, kEspacement, parent)
{}

ColorPickerRow::ColorPickerRow(const QString& colorKey, int diametre, double opacite, int espacement, QWidget* parent)
    : QWidget(parent), m_colorKey(colorKey)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(espacement);
    for (const PaletteEntry& entry : Palette::paletteSources()) {
        auto* swatch = new Swatch(entry, diametre, opacite, this);
        // The lambda runs long after the loop, so it holds its own copy of the key.
        const QString key = entry.key;
        connect(swatch, &QAbstractButton::clicked, this, [this, key] { setColorKey(key); });
        layout->addWidget(swatch, 0, Qt::AlignVCenter);
        m_swatches.append(swatch);
    }
    layout->addStretch(1);
    // The key is already stored, so this draws the first ring without emitting the signal.
    setColorKey(colorKey);
}

void ColorPickerRow::setColorKey(const QString& key)
{
    const bool changed = key != m_colorKey;
    m_colorKey = key;
    const QList<PaletteEntry>& entries = Palette::paletteSources();
    for (int i = 0; i < m_swatches.size(); ++i)
        static_cast<Swatch*>(m_swatches[i])->setSelected(entries[i].key == key);
    // Emitted last: a slot that reads the row finds the new key and ring. A key outside the
    // palette is reported too, with no ring.
    if (changed)
        Q_EMIT colorKeyChanged(key);
}

QString ColorPickerRow::cleEntouree() const
{
    const QList<PaletteEntry>& entries = Palette::paletteSources();
    for (int i = 0; i < m_swatches.size(); ++i) {
        if (static_cast<const Swatch*>(m_swatches[i])->isSelected())
            return entries[i].key;
    }
    return QString();
}
