/*
 * Turns SVG resources into tinted drawings, pixmaps and icons through three static caches: the raw
 * bytes by name, a parsed renderer per name and RGB colour, and the finished pixmaps. dessiner
 * paints with a renderer directly, while icone and dessinerEnCache go through image, which calls
 * dessiner on a miss. The caches have no lock, so calls must not overlap between threads.
 */
#include "ui/Symbols.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <memory>

// Outside any namespace: it names the resource compiled from symbols.qrc, and
// calling it from this library keeps the resource linked in.
static void initialiserRessourcesSymboles()
{
    Q_INIT_RESOURCE(symbols);
}

Q_LOGGING_CATEGORY(categorieSymboles, "tavronik.symbols")

namespace symbols {
namespace {

QString chemin(const QString& nom)
{
    return QStringLiteral(":/symbols/") + nom + QStringLiteral(".svg");
}

// Reads the file at the first request only; a failed open is not remembered and is tried again
// next time. The pointer leads into the hash, where a later insertion may move the entries, so use
// it at once, as renderer does by copying the bytes.
const QByteArray* source(const QString& nom)
{
    static QHash<QString, QByteArray> cache;
    static bool initialise = false;
    if (!initialise) {
        initialiserRessourcesSymboles();
        initialise = true;
    }
    auto it = cache.find(nom);
    if (it == cache.end()) {
        QFile file(chemin(nom));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        it = cache.insert(nom, file.readAll());
    }
    return &it.value();
}

// The drawings paint with "currentColor": one renderer per symbol and colour.
QSvgRenderer* renderer(const QString& nom, const QColor& couleur)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    // Alpha stays out of the key, as dessiner applies it on the painter: black at any opacity
    // shares the entry "house|#000000".
    const QString cle = nom + QLatin1Char('|') + couleur.name(QColor::HexRgb);
    if (auto it = renderers.constFind(cle); it != renderers.constEnd())
        return it.value().get();
    const QByteArray* svg = source(nom);
    if (!svg) {
        signalerInconnu(nom);
        return nullptr;
    }
    // Works on a copy so that the cached source keeps its placeholder for the next colour.
    QByteArray colore = *svg;
    colore.replace("currentColor", couleur.name(QColor::HexRgb).toLatin1());
    auto r = std::make_shared<QSvgRenderer>(colore);
    if (!r->isValid())
        return nullptr;
    renderers.insert(cle, r);
    return r.get();
}

} // namespace

QStringList noms()
{
    initialiserRessourcesSymboles();
    QStringList result;
    QDirIterator it(QStringLiteral(":/symbols"));
    while (it.hasNext()) {
        it.next();
        // completeBaseName drops only the last suffix, so dots inside a name survive:
        // "calendar.badge.plus.svg" gives "calendar.badge.plus".
        result.append(it.fileInfo().completeBaseName());
    }
    result.sort();
    return result;
}

bool existe(const QString& nom)
{
    return !nom.isEmpty() && source(nom) != nullptr;
}

void signalerInconnu(const QString& nom)
{
    static QSet<QString> signales;
    if (nom.isEmpty() || signales.contains(nom))
        return;
    // The tests set the variable: there a missing symbol stops the run.
    if (qEnvironmentVariableIsSet("TAVRONIK_SYMBOLES_STRICTS"))
        qFatal("unknown symbol %s (not in src/ui/symbols.txt)", qPrintable(nom));
    signales.insert(nom);
    qCCritical(categorieSymboles).noquote() << "unknown symbol" << nom << "(not in src/ui/symbols.txt)";
}

void dessiner(QPainter& painter, const QString& nom, const QRectF& cadre, const QColor& couleur)
{
    if (nom.isEmpty())
        return;
    QSvgRenderer* r = renderer(nom, couleur);
    if (!r)
        return;
    QSizeF taille = r->viewBoxF().size();
    if (taille.isEmpty())
        taille = QSizeF(16, 16);
    // A 16 × 8 view box in a 32 × 32 rectangle becomes 32 × 16, drawn 8 below the top.
    taille.scale(cadre.size(), Qt::KeepAspectRatio);
    const QRectF cible(cadre.center() - QPointF(taille.width() / 2, taille.height() / 2), taille);
    painter.save();
    // The renderer knows only the RGB part, so alpha is multiplied into the opacity already set:
    // 0.5 on the painter and 0.5 in the colour give 0.25.
    painter.setOpacity(painter.opacity() * couleur.alphaF());
    r->render(&painter, cible);
    painter.restore();
}

QPixmap image(const QString& nom, double taille, const QColor& couleur, qreal devicePixelRatio)
{
    if (!existe(nom)) {
        signalerInconnu(nom);
        return {};
    }
    // Side in device pixels, at least 1 so that a tiny size still gives a valid pixmap: 16 at
    // ratio 1.25 gives 20.
    const int cote = qMax(1, qRound(taille * devicePixelRatio));
    // Pages built again ask for the same symbols: each is drawn once.
    static QHash<QString, QPixmap> dessinees;
    // The ratio is needed beside the side: size 32 at ratio 1 and size 16 at ratio 2 are both 32
    // pixels wide, but differ in logical size.
    const QString cle = nom + QLatin1Char('|') + QString::number(cote) + QLatin1Char('|') +
                        QString::number(couleur.rgba()) + QLatin1Char('|') + QString::number(devicePixelRatio);
    if (auto it = dessinees.constFind(cle); it != dessinees.constEnd())
        return it.value();
    QPixmap pixmap(cote, cote);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        dessiner(painter, nom, QRectF(0, 0, cote, cote), couleur);
    }
    // Set after painting, because the drawing above counts in device pixels; with a ratio of 2
    // already set, its rectangle would be twice as wide as the pixmap.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A full cache is emptied whole. Pixmaps are implicitly shared, so copies already handed out
    // stay valid.
    if (dessinees.size() >= 1024)
        dessinees.clear();
    dessinees.insert(cle, pixmap);
    return pixmap;
}

QIcon icone(const QString& nom, const QColor& couleur, double taille)
{
    QIcon icon;
    // QIcon picks between the two images by the screen's ratio. For an unknown name both are null
    // and the icon stays empty.
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(image(nom, taille, couleur, ratio));
    return icon;
}

void dessinerEnCache(QPainter& painter, const QString& nom, const QRectF& cadre, const QColor& couleur)
{
    // image() keeps what it drew.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(cadre.topLeft(), image(nom, cadre.width(), couleur, ratio));
}

} // namespace symbols
